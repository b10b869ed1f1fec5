/*
 * Builds one parameterised select statement from parsed query parts. selectRows drives the work:
 * selectList renders the output columns and turns each embedded resource into a correlated
 * subquery, where renders the filter trees, and both check names through column. Embeds are
 * matched to foreign keys by resolve and nest by recursion, with inner embeds handing exists
 * conditions back to the level above. Filter values go into _params through addParam, so an
 * instance belongs to one statement: placeholder numbers and alias numbers keep counting up across
 * calls.
 */
#include "localplatform/server/postgrest_sql.h"

#include "localplatform/server/rest_error.h"

namespace korvel::localplatform {

namespace {

// The foreign key joining a parent table to an embedded one, and which side carries it. The
// pointer does not own the key, so the catalogue's entry has to outlive its use.
struct Relationship {
    const ForeignKey* key = nullptr;
    bool parentHoldsKey = false; // many-to-one: the parent's columns point at the embedded table
};

// Turns the query's * wildcard into SQL's, so *ana* becomes %ana%. A % or _ already in the value
// is left alone and still acts as a wildcard.
std::string likePattern(std::string value) {
    for (char& c : value) {
        if (c == '*') {
            c = '%';
        }
    }
    return value;
}

// An empty hint accepts any key. Otherwise the hint has to be the constraint's name or the key's
// one column; a composite key can be picked by constraint name only.
bool matchesHint(const ForeignKey& key, const std::string& hint) {
    return hint.empty() || key.name == hint || (key.columns.size() == 1 && key.columns.front() == hint);
}

// Finds the single foreign key linking parent to the embedded item and sets target to the table on
// the other side. Zero or several candidates throw RestError, so after a normal return target is
// not null.
Relationship resolve(const SchemaCatalog& catalog, const TableInfo& parent, const SelectItem& item,
                     const TableInfo*& target) {
    std::vector<Relationship> found;
    for (const ForeignKey& key : catalog.foreignKeys()) {
        // An embed may also be named after the parent's own key column: with a key on cliente_id,
        // the item cliente_id(...) reaches the table that column references. This works for
        // single-column keys only.
        const bool byColumn = key.table == parent.name && key.columns.size() == 1 && key.columns.front() == item.name;
        if ((key.table == parent.name && key.referencedTable == item.name) || byColumn) {
            if (matchesHint(key, item.hint)) {
                found.push_back({&key, true});
            }
        } else if (key.referencedTable == parent.name && key.table == item.name && matchesHint(key, item.hint)) {
            found.push_back({&key, false});
        }
    }
    if (found.empty()) {
        throw RestError(400, "PGRST200",
                        "Could not find a relationship between '" + parent.name + "' and '" + item.name +
                            "' in the schema cache",
                        "Searched for a foreign key relationship between '" + parent.name + "' and '" + item.name +
                            (item.hint.empty() ? "" : "' using the hint '" + item.hint) + "' in the schema 'public'");
    }
    // Picking one of several keys would silently join on the wrong columns, so the client is told
    // to repeat the request with a hint.
    if (found.size() > 1) {
        throw RestError(300, "PGRST201",
                        "Could not embed because more than one relationship was found for '" + parent.name + "' and '" +
                            item.name + "'",
                        "",
                        "Try changing '" + item.name + "' to one of the foreign key names, e.g. '" + item.name + "!" +
                            found.front().key->name + "'");
    }
    const Relationship relationship = found.front();
    // The embedded table is the referenced one when the parent holds the key, and the table that
    // owns the key otherwise.
    target = catalog.table(relationship.parentHoldsKey ? relationship.key->referencedTable : relationship.key->table);
    if (target == nullptr) {
        throw RestError(400, "PGRST200", "Could not find the embedded table '" + item.name + "'");
    }
    return relationship;
}

} // namespace

// Quoting each item keeps commas, braces, blanks and the word NULL as plain text. The items a and
// b"c give {"a","b\"c"}; no items give {}.
std::string arrayLiteral(const std::vector<std::string>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += '"';
        for (const char c : items[i]) {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

// Stores the value and returns its placeholder. The size is read after appending because
// PostgreSQL counts from $1: the third value added yields $3.
std::string PostgrestSql::addParam(std::string value) {
    _params.emplace_back(std::move(value));
    std::string placeholder = "$";
    placeholder += std::to_string(_params.size());
    return placeholder;
}

// The counter is raised before use, so the first alias is t1 and never collides with the t0 that
// selectRows gives the outer table.
std::string PostgrestSql::nextAlias() {
    std::string alias = "t";
    alias += std::to_string(++_aliasCount);
    return alias;
}

// Resolves a requested name to SQL and throws 42703 for one the table lacks. A stored column wins
// over a computed one of the same name; a computed one becomes a call to the public function with
// the row as argument.
std::string PostgrestSql::column(const TableInfo& table, const std::string& alias, const std::string& name) const {
    if (!table.hasColumn(name) && table.hasComputed(name)) {
        // Written rows come back as a record of the table's columns: read as the table's row.
        return "public." + quoteIdentifier(name) + "(" + alias + "::public." + quoteIdentifier(table.name) + ")";
    }
    if (!table.hasColumn(name)) {
        throw RestError(400, "42703", "column " + table.name + "." + name + " does not exist");
    }
    return alias + "." + quoteIdentifier(name);
}

std::string PostgrestSql::selectRows(const TableInfo& table, const std::string& source,
                                     const std::vector<SelectItem>& select, const std::vector<Condition>& filters,
                                     const std::vector<OrderTerm>& order, const std::string& limit,
                                     const std::string& offset) {
    std::vector<std::string> innerJoins;
    // The list has to be built before the where clause, since this call also fills innerJoins with
    // the conditions that drop parents lacking an inner embed.
    const std::string list = selectList(table, "t0", select, innerJoins);
    std::string sql = "select " + list + " from " + source + " as t0";
    std::string conditions = where(table, "t0", filters);
    for (const std::string& join : innerJoins) {
        // The separator is added only once something precedes it, so an inner embed without
        // filters still yields a valid where clause.
        conditions += (conditions.empty() ? "" : " and ") + join;
    }
    if (!conditions.empty()) {
        sql += " where " + conditions;
    }
    if (!order.empty()) {
        sql += " order by ";
        for (size_t i = 0; i < order.size(); ++i) {
            const OrderTerm& term = order[i];
            sql += (i > 0 ? ", " : "") + column(table, "t0", term.column) + (term.descending ? " desc" : " asc");
            // An unset nullsFirst adds nothing, which leaves PostgreSQL's default: nulls last for
            // asc, nulls first for desc.
            if (term.nullsFirst) {
                sql += *term.nullsFirst ? " nulls first" : " nulls last";
            }
        }
    }
    if (!limit.empty()) {
        sql += " limit " + limit;
    }
    if (!offset.empty()) {
        sql += " offset " + offset;
    }
    return sql;
}

// Renders the items of one nesting level. Conditions from inner embeds are appended to innerJoins
// rather than applied here, because they restrict the rows of alias, whose where clause the caller
// writes.
std::string PostgrestSql::selectList(const TableInfo& table, const std::string& alias,
                                     const std::vector<SelectItem>& items, std::vector<std::string>& innerJoins) {
    std::string list;
    for (const SelectItem& item : items) {
        if (!list.empty()) {
            list += ", ";
        }
        if (item.kind == SelectItem::Kind::Star) {
            list += table.starList(alias);
            continue;
        }
        if (item.kind == SelectItem::Kind::Column) {
            list +=
                column(table, alias, item.name) + " as " + quoteIdentifier(item.alias.empty() ? item.name : item.alias);
            continue;
        }
        const TableInfo* target = nullptr;
        const Relationship relationship = resolve(_catalog, table, item, target);
        const std::string child = nextAlias();
        std::string join;
        const ForeignKey& key = *relationship.key;
        // Composite keys are matched by position: columns[i] pairs with referencedColumns[i], and
        // parentHoldsKey decides which of the two belongs to the child.
        for (size_t i = 0; i < key.columns.size(); ++i) {
            const std::string& parentColumn = relationship.parentHoldsKey ? key.columns[i] : key.referencedColumns[i];
            const std::string& childColumn = relationship.parentHoldsKey ? key.referencedColumns[i] : key.columns[i];
            join += (i > 0 ? " and " : "") + child + "." + quoteIdentifier(childColumn) + " = " + alias + "." +
                    quoteIdentifier(parentColumn);
        }
        // Inner embeds one level down filter this child's rows. As they become part of rows, they
        // also reach this item's own exists test, so a chain of inner embeds must match all the
        // way down.
        std::vector<std::string> nestedInner;
        const std::string childList = selectList(*target, child, item.children, nestedInner);
        std::string childWhere = join;
        for (const std::string& nested : nestedInner) {
            childWhere += " and " + nested;
        }
        const std::string rows = "select " + childList + " from public." + quoteIdentifier(target->name) + " as " +
                                 child + " where " + childWhere;
        // The child is a single object when the parent's key points at it, or when the child's key
        // columns are unique (one-to-one). Otherwise it is an array.
        const bool toOne = relationship.parentHoldsKey || target->isUnique(key.columns);
        const std::string row = "_" + child;
        if (toOne) {
            // Without a matching row the scalar subquery gives null, so a missing to-one embed
            // appears as null.
            list += "(select row_to_json(" + row + ") from (" + rows + " limit 1) " + row + ")";
        } else {
            // Link tables with an `orden` column come back in the order they were written.
            const std::string ordered =
                target->hasColumn("orden") ? rows + " order by " + child + "." + quoteIdentifier("orden") : rows;
            // json_agg over no rows is null; coalesce turns that into an empty array.
            list += "(select coalesce(json_agg(" + row + "), '[]') from (" + ordered + ") " + row + ")";
        }
        list += " as " + quoteIdentifier(item.alias.empty() ? item.name : item.alias);
        if (item.inner) {
            // The same row query is reused, so the exists test and the embedded data agree on what
            // counts as a match.
            innerJoins.push_back("exists (" + rows + ")");
        }
    }
    return list;
}

// Joins the filters with and, without the where keyword; no filters give an empty string, which
// callers have to check for.
std::string PostgrestSql::where(const TableInfo& table, const std::string& alias,
                                const std::vector<Condition>& filters) {
    std::string sql;
    for (const Condition& filter : filters) {
        sql += (sql.empty() ? "" : " and ") + condition(table, alias, filter);
    }
    return sql;
}

// Renders one filter node and its children in parentheses, so nesting and a leading not keep their
// meaning. An or node over a = 1 and b = 2 becomes ((t0.a = $1) or (t0.b = $2)), with both values
// bound in that order.
std::string PostgrestSql::condition(const TableInfo& table, const std::string& alias, const Condition& node) {
    std::string sql;
    if (!node.logic.empty()) {
        const std::string joiner = node.logic == "or" ? " or " : " and ";
        for (const Condition& child : node.children) {
            sql += (sql.empty() ? "" : joiner) + condition(table, alias, child);
        }
        if (sql.empty()) {
            // A group without children restricts nothing; empty parentheses would be a syntax
            // error.
            sql = "true";
        }
        sql.insert(0, 1, '(');
        sql += ')';
    } else {
        const std::string target = column(table, alias, node.column);
        const std::string& op = node.op;
        if (op == "is") {
            static const std::map<std::string, std::string> keywords = {{"null", "null"},
                                                                        {"not_null", "not null"},
                                                                        {"true", "true"},
                                                                        {"false", "false"},
                                                                        {"unknown", "unknown"}};
            // These are SQL keywords and cannot be bound as parameters, so the text comes from the
            // fixed table. A value outside it makes at() throw std::out_of_range.
            sql = target + " is " + keywords.at(node.value);
        } else if (op == "in") {
            // An empty list matches no row, and its negation, not (false), matches every row.
            sql = node.list.empty() ? "false" : target + " = any(" + addParam(arrayLiteral(node.list)) + ")";
        } else if (op == "like" || op == "ilike") {
            // The cast lets patterns run against columns that are not text, such as numbers.
            sql = target + "::text " + (op == "like" ? "like " : "ilike ") + addParam(likePattern(node.value));
        } else if (op == "match" || op == "imatch") {
            sql = target + "::text " + (op == "match" ? "~ " : "~* ") + addParam(node.value);
        } else {
            static const std::map<std::string, std::string> symbols = {{"eq", "="},   {"neq", "<>"}, {"gt", ">"},
                                                                       {"gte", ">="}, {"lt", "<"},   {"lte", "<="},
                                                                       {"cs", "@>"},  {"cd", "<@"},  {"ov", "&&"}};
            // The operator text comes from the table, not the request. An operator added to the
            // parser needs an entry here too, or at() throws std::out_of_range.
            sql = target + " " + symbols.at(op) + " " + addParam(node.value);
        }
        sql.insert(0, 1, '(');
        sql += ')';
    }
    if (node.negated) {
        sql.insert(0, "not ");
    }
    return sql;
}

} // namespace korvel::localplatform
