/*
 * Parses the text of PostgREST-style query parameters (select, filters, logic trees, order, column
 * lists) into plain structures; it builds no SQL. Lists are first cut by splitTopLevel, which
 * leaves groups and quoted text whole, and each part then goes to a parser for one item. Nesting
 * is handled by recursion: parseSelect and parseSelectItem call each other for embedded resources,
 * parseLogic and parseLogicItem for and/or groups. Nothing is shared between calls, and bad input
 * ends in fail(), which throws a RestError with status 400.
 */
#include "localplatform/server/postgrest_query.h"

#include "localplatform/server/rest_error.h"

#include <algorithm>
#include <set>

namespace korvel::localplatform {

namespace {

// Marked noreturn because callers go on as if the tested condition holds, with no return after the
// call.
[[noreturn]] void fail(const std::string& what, const std::string& text) {
    throw RestError(400, "PGRST100", "\"failed to parse " + what + "\" (" + text + ")", "unexpected input");
}

std::string trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Splits at top-level commas, keeping parenthesised groups and double-quoted text whole.
std::vector<std::string> splitTopLevel(const std::string& text, const std::string& what) {
    // "a,b(c,d)" gives "a" and "b(c,d)". Empty text gives one empty part, never an empty list, so
    // callers have to deal with empty parts themselves.
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            current += c;
            // Takes the escaped character along with its backslash, so that \" does not end the
            // quoted text. Both stay in the part; unquote removes the backslash later.
            if (c == '\\' && i + 1 < text.size()) {
                current += text[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // Caught at once, because a total of zero at the end would also accept ")(".
            if (--depth < 0) {
                fail(what, text);
            }
        } else if (c == ',' && depth == 0) {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    if (depth != 0 || quoted) {
        fail(what, text);
    }
    parts.push_back(current);
    return parts;
}

// Text without quotes at both ends comes back unchanged. Otherwise the outer quotes go and each
// backslash gives way to the character after it: "a\"b" becomes a"b.
std::string unquote(const std::string& text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return text;
    }
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        // The limit of i + 2 keeps a backslash just before the closing quote from taking that
        // quote into the result.
        if (text[i] == '\\' && i + 2 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

// Bytes from 0x80 up are let through so that UTF-8 names work. Dots, commas, parentheses and
// double quotes are refused, as is the empty name. The unsigned char parameter matters: isalnum is
// undefined for negative values.
bool isIdentifier(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c >= 0x80 || c == '-' || c == ' ';
    });
}

const std::set<std::string>& knownOperators() {
    static const std::set<std::string> ops = {"eq", "neq", "gt", "gte", "lt", "lte",   "like",  "ilike",
                                              "in", "is",  "cs", "cd",  "ov", "match", "imatch"};
    return ops;
}

SelectItem parseSelectItem(const std::string& raw) {
    std::string text = trim(raw);
    SelectItem item;
    if (text == "*") {
        item.kind = SelectItem::Kind::Star;
        return item;
    }
    // The head before the first '(' holds alias, name and modifiers.
    // "boss:people!fk!inner(id,name)" gives alias boss, name people, hint fk, inner set, and the
    // children id and name.
    const size_t paren = text.find('(');
    std::string head = paren == std::string::npos ? text : text.substr(0, paren);
    // An alias comes before a single ':' (a '::' would be a cast, which this gateway does not take).
    const size_t colon = head.find(':');
    if (colon != std::string::npos) {
        if (head.compare(colon, 2, "::") == 0) {
            fail("select", text);
        }
        item.alias = trim(head.substr(0, colon));
        head = trim(head.substr(colon + 1));
    }
    if (paren == std::string::npos) {
        item.kind = SelectItem::Kind::Column;
        item.name = trim(head);
        if (!isIdentifier(item.name)) {
            fail("select", text);
        }
        return item;
    }
    // Text after the closing parenthesis, as in "a(b)c", is an error. "a(b)(c)" gets past this
    // test but fails in splitTopLevel, where "b)(c" closes a group it never opened.
    if (text.back() != ')') {
        fail("select", text);
    }
    item.kind = SelectItem::Kind::Embed;
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t bang = head.find('!', start);
        pieces.push_back(trim(head.substr(start, bang == std::string::npos ? std::string::npos : bang - start)));
        if (bang == std::string::npos) {
            break;
        }
        start = bang + 1;
    }
    item.name = pieces.front();
    // "inner" and "left" are join words, so neither can serve as a hint. One other word is taken
    // as the hint; a second one is an error.
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i] == "inner") {
            item.inner = true;
        } else if (pieces[i] == "left") {
            item.inner = false;
        } else if (item.hint.empty()) {
            item.hint = pieces[i];
        } else {
            fail("select", text);
        }
    }
    if (!isIdentifier(item.name)) {
        fail("select", text);
    }
    // Strips the outer parentheses and starts again one level down. An empty pair, as in
    // "people()", selects everything, because parseSelect turns blank text into a star.
    item.children = parseSelect(text.substr(paren + 1, text.size() - paren - 2));
    return item;
}

// "op.value" or "not.op.value" after the column. Inside a logic tree double quotes delimit a value; in a
// plain query parameter they are part of it, as PostgREST takes them.
Condition parseOperation(const std::string& column, const std::string& text, bool insideLogic) {
    Condition condition;
    condition.column = column;
    std::string rest = text;
    if (rest.rfind("not.", 0) == 0) {
        condition.negated = true;
        rest = rest.substr(4);
    }
    // Only the first dot separates, so "eq.1.5" keeps "1.5" as its value. With "not.eq.5" the
    // prefix is already gone and "5" is left.
    const size_t dot = rest.find('.');
    if (dot == std::string::npos) {
        fail("filter", text);
    }
    condition.op = rest.substr(0, dot);
    condition.value = rest.substr(dot + 1);
    if (knownOperators().count(condition.op) == 0) {
        fail("filter", text);
    }
    if (condition.op == "in") {
        const std::string& value = condition.value;
        if (value.size() < 2 || value.front() != '(' || value.back() != ')') {
            fail("filter", text);
        }
        const std::string inside = value.substr(1, value.size() - 2);
        // "in.()" is valid and leaves the list empty; without this test, splitTopLevel would
        // return one empty part and the list would hold an empty string.
        if (!trim(inside).empty()) {
            for (const std::string& part : splitTopLevel(inside, "filter")) {
                // List items are unquoted in plain filters too, since a quoted item may hold a
                // comma: (a,"b,c") gives a and b,c. Trimming comes first, so spaces inside the
                // quotes survive.
                condition.list.push_back(unquote(trim(part)));
            }
        }
    } else if (condition.op == "is") {
        // The match is exact, including case, and quotes are not removed for this operator even
        // inside a logic tree.
        static const std::set<std::string> allowed = {"null", "not_null", "true", "false", "unknown"};
        if (allowed.count(condition.value) == 0) {
            fail("filter", text);
        }
    } else if (insideLogic) {
        condition.value = unquote(condition.value);
    }
    return condition;
}

Condition parseLogicItem(const std::string& raw) {
    const std::string text = trim(raw);
    // Groups are tried before plain conditions. rfind with position 0 is a starts-with test, and
    // it also shields back() from empty text.
    for (const bool negated : {false, true}) {
        for (const std::string logic : {"and", "or"}) {
            const std::string prefix = (negated ? "not." : "") + logic + "(";
            if (text.rfind(prefix, 0) == 0 && text.back() == ')') {
                // Cuts one character less than the prefix, because parseLogic expects the opening
                // parenthesis: "or(a.eq.1,b.eq.2)" passes on "(a.eq.1,b.eq.2)".
                return parseLogic(logic, negated, text.substr(prefix.size() - 1));
            }
        }
    }
    // In a single condition the negation follows the column: "age.not.eq.5" splits into age and
    // "not.eq.5". An empty item has no dot and fails here, which is how "()" is rejected.
    const size_t dot = text.find('.');
    if (dot == std::string::npos) {
        fail("logic tree", text);
    }
    return parseOperation(text.substr(0, dot), text.substr(dot + 1), true);
}

} // namespace

std::vector<SelectItem> parseSelect(const std::string& text) {
    std::vector<SelectItem> items;
    // A missing or blank select means all columns. A blank part between commas, as in "a,,b", is
    // an error instead.
    if (trim(text).empty()) {
        items.push_back(SelectItem{SelectItem::Kind::Star});
        return items;
    }
    for (const std::string& part : splitTopLevel(text, "select")) {
        if (trim(part).empty()) {
            fail("select", text);
        }
        items.push_back(parseSelectItem(part));
    }
    return items;
}

Condition parseFilter(const std::string& column, const std::string& text) {
    return parseOperation(column, text, false);
}

// The text includes its outer parentheses. "(a.eq.1,or(b.is.null,c.gt.3))" becomes a node with two
// children, the second being a node of its own with two more.
Condition parseLogic(const std::string& logic, bool negated, const std::string& text) {
    const std::string body = trim(text);
    if (body.size() < 2 || body.front() != '(' || body.back() != ')') {
        fail("logic tree", text);
    }
    Condition condition;
    condition.logic = logic;
    condition.negated = negated;
    for (const std::string& part : splitTopLevel(body.substr(1, body.size() - 2), "logic tree")) {
        condition.children.push_back(parseLogicItem(part));
    }
    return condition;
}

std::vector<OrderTerm> parseOrder(const std::string& text) {
    std::vector<OrderTerm> terms;
    for (const std::string& part : splitTopLevel(text, "order")) {
        std::vector<std::string> pieces;
        size_t start = 0;
        const std::string item = trim(part);
        while (true) {
            const size_t dot = item.find('.', start);
            pieces.push_back(item.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos) {
                break;
            }
            start = dot + 1;
        }
        OrderTerm term;
        term.column = pieces.front();
        // At most three pieces: the column, a direction and a place for nulls, as in
        // "age.desc.nullslast". Blank text also fails here, because its column name is empty.
        if (!isIdentifier(term.column) || pieces.size() > 3) {
            fail("order", text);
        }
        // The modifiers may come in either order, and one that is absent leaves the default of
        // OrderTerm.
        for (size_t i = 1; i < pieces.size(); ++i) {
            if (pieces[i] == "asc") {
                term.descending = false;
            } else if (pieces[i] == "desc") {
                term.descending = true;
            } else if (pieces[i] == "nullsfirst") {
                term.nullsFirst = true;
            } else if (pieces[i] == "nullslast") {
                term.nullsFirst = false;
            } else {
                fail("order", text);
            }
        }
        terms.push_back(term);
    }
    return terms;
}

std::vector<std::string> parseColumnList(const std::string& text) {
    std::vector<std::string> columns;
    for (const std::string& part : splitTopLevel(text, "columns")) {
        // Quotes come off before the check, so "first name" in quotes is accepted, while a quoted
        // comma gets through the split and is then refused by isIdentifier.
        const std::string column = unquote(trim(part));
        if (!isIdentifier(column)) {
            fail("columns", text);
        }
        columns.push_back(column);
    }
    return columns;
}

} // namespace korvel::localplatform
