#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace korvel::platform {

class SqliteStatement;

// How filters compare a boolean or date-time column: a missing value as 0 (`IFNULL("col", 0)`). An index
// on this same expression serves those filters.
std::string zeroIfMissing(const std::string& column);

enum class SortOrder {
    ascending,
    descending,
};

// Filters that must all hold, and optional sorts, over one collection. Column names come from the
// collection's own constants; values are always bound, never spliced into the text.
class LocalQuery {
public:
    LocalQuery& equalTo(std::string column, const QString& value);
    LocalQuery& equalTo(std::string column, bool value);
    LocalQuery& greaterThan(std::string column, const QDateTime& value);
    LocalQuery& lessThan(std::string column, const QDateTime& value);
    LocalQuery& sortBy(std::string column, SortOrder order = SortOrder::ascending);

    // " WHERE ... ORDER BY ..." (empty when there is neither).
    std::string clauses() const;
    // Binds the filter values from the given parameter index on.
    void bind(SqliteStatement& statement, int firstIndex = 1) const;

private:
    struct Filter {
        std::string condition;
        std::variant<QString, std::int64_t> value;
    };
    struct Sort {
        std::string column;
        SortOrder order;
    };
    std::vector<Filter> _filters;
    std::vector<Sort> _sorts;
};

} // namespace korvel::platform
