/*
 * Builds the tail of an SQL statement from filters and sorts. Each filter call stores a condition
 * holding one `?` along with its value; clauses() writes the conditions and bind() supplies the
 * values, both in the order the filters were added. A statement must therefore be prepared from
 * the same, unchanged query that is then bound to it.
 */
#include "app/platform/local_store/local_query.h"

#include "app/platform/local_store/sqlite_statement.h"

namespace korvel::platform {

namespace {

std::string quotedName(const std::string& column) {
    return "\"" + column + "\"";
}

} // namespace

// A missing boolean or date-time reads as false or the epoch, so filters compare it as 0.
std::string zeroIfMissing(const std::string& column) {
    return "IFNULL(" + quotedName(column) + ", 0)";
}

LocalQuery& LocalQuery::equalTo(std::string column, const QString& value) {
    _filters.push_back({quotedName(column) + " = ?", value});
    return *this;
}

LocalQuery& LocalQuery::equalTo(std::string column, bool value) {
    // NULL never equals 1, so a true filter can compare the bare column; a false one needs the
    // IFNULL form, or rows with a missing value would be left out.
    _filters.push_back(
        {value ? quotedName(column) + " = ?" : zeroIfMissing(column) + " = ?", std::int64_t{value ? 1 : 0}});
    return *this;
}

LocalQuery& LocalQuery::greaterThan(std::string column, const QDateTime& value) {
    _filters.push_back({zeroIfMissing(column) + " > ?", toStoreMicros(value)});
    return *this;
}

LocalQuery& LocalQuery::lessThan(std::string column, const QDateTime& value) {
    // A row with no date-time counts as 0 here, so it matches when the limit is after the epoch.
    _filters.push_back({zeroIfMissing(column) + " < ?", toStoreMicros(value)});
    return *this;
}

LocalQuery& LocalQuery::sortBy(std::string column, SortOrder order) {
    _sorts.push_back({std::move(column), order});
    return *this;
}

std::string LocalQuery::clauses() const {
    std::string sql;
    for (std::size_t i = 0; i < _filters.size(); ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") + _filters[i].condition;
    }
    for (std::size_t i = 0; i < _sorts.size(); ++i) {
        sql += (i == 0 ? " ORDER BY " : ", ") + quotedName(_sorts[i].column) +
               (_sorts[i].order == SortOrder::ascending ? " ASC" : " DESC");
    }
    return sql;
}

void LocalQuery::bind(SqliteStatement& statement, int firstIndex) const {
    int index = firstIndex;
    for (const Filter& filter : _filters) {
        std::visit([&](const auto& value) { statement.bind(index, value); }, filter.value);
        ++index;
    }
}

} // namespace korvel::platform
