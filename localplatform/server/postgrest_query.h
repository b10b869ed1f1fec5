#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvel::localplatform {

// One entry of `select=`: `*`, a column (optionally `alias:column`), or an embedded resource
// (`alias:table!hint!inner(...)`).
struct SelectItem {
    enum class Kind {
        Star,
        Column,
        Embed,
    };
    Kind kind = Kind::Column;
    std::string alias;
    std::string name; // column or relation
    std::string hint;
    bool inner = false;
    std::vector<SelectItem> children;
};

// A filter tree: leaves compare one column, inner nodes combine with and/or.
struct Condition {
    bool negated = false;
    std::string logic; // "and" / "or" for inner nodes, empty for leaves
    std::vector<Condition> children;
    std::string column;
    std::string op;
    std::string value;
    std::vector<std::string> list; // the items of in.(...)
};

struct OrderTerm {
    std::string column;
    bool descending = false;
    std::optional<bool> nullsFirst;
};

// Parsers of the PostgREST query forms; they throw RestError (PGRST100) on malformed text.
std::vector<SelectItem> parseSelect(const std::string& text);
Condition parseFilter(const std::string& column, const std::string& text);
Condition parseLogic(const std::string& logic, bool negated, const std::string& text);
std::vector<OrderTerm> parseOrder(const std::string& text);
std::vector<std::string> parseColumnList(const std::string& text);

} // namespace korvel::localplatform
