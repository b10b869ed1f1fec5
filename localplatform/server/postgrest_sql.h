#pragma once

#include "localplatform/server/pg_connection.h"
#include "localplatform/server/postgrest_query.h"
#include "localplatform/server/schema_catalog.h"

#include <string>
#include <vector>

namespace korvel::localplatform {

// Turns parsed PostgREST requests into one SQL statement. Identifiers are checked against the catalogue
// and quoted; every value the request carries becomes a bound parameter.
class PostgrestSql {
public:
    explicit PostgrestSql(const SchemaCatalog& catalog) : _catalog(catalog) {}

    // `coalesce(json_agg(...))` over the selected rows of `source` (a table or a CTE with the table's
    // columns), read under the alias t0. Returns "<select list> FROM ... WHERE ..." pieces assembled.
    std::string selectRows(const TableInfo& table, const std::string& source, const std::vector<SelectItem>& select,
                           const std::vector<Condition>& filters, const std::vector<OrderTerm>& order,
                           const std::string& limit, const std::string& offset);
    std::string where(const TableInfo& table, const std::string& alias, const std::vector<Condition>& filters);

    std::string addParam(std::string value);
    PgParams& params() { return _params; }

private:
    std::string selectList(const TableInfo& table, const std::string& alias, const std::vector<SelectItem>& items,
                           std::vector<std::string>& innerJoins);
    std::string condition(const TableInfo& table, const std::string& alias, const Condition& condition);
    std::string column(const TableInfo& table, const std::string& alias, const std::string& name) const;
    std::string nextAlias();

    const SchemaCatalog& _catalog;
    PgParams _params;
    int _aliasCount = 0;
};

// A PostgreSQL array literal ({"a","b"}) for bound `= any($n)` parameters.
std::string arrayLiteral(const std::vector<std::string>& items);

} // namespace korvel::localplatform
