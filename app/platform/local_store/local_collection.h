#pragma once

#include "app/platform/local_store/local_query.h"
#include "app/platform/local_store/local_store.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace korvel::platform {

// Typed access to one collection. A row type provides:
//   static const LocalTable& table();                         its table, columns in binding order
//   std::int64_t isarId() const;                              fastHash of its business key
//   void bindTo(SqliteStatement&, int firstIndex) const;      one parameter per column, in order
//   static Row readFrom(const SqliteStatement&);              columns 0.. in order
// Writes join the caller's write transaction or run in one of their own.
template <class Row>
class LocalCollection {
public:
    explicit LocalCollection(LocalStore& store) : _store(store) {}

    // Insert or replace by record id.
    void put(const Row& row) { putAll(std::span<const Row>(&row, 1)); }

    void putAll(std::span<const Row> rows) {
        _store.write([&] {
            SqliteStatement statement = _store.prepare(upsertSql());
            for (const Row& row : rows) {
                statement.bind(1, row.isarId());
                row.bindTo(statement, 2);
                statement.step();
                statement.reset();
            }
        });
    }

    void deleteById(std::int64_t id) { deleteAll(std::span<const std::int64_t>(&id, 1)); }

    void deleteAll(std::span<const std::int64_t> ids) {
        _store.write([&] {
            SqliteStatement statement = _store.prepare("DELETE FROM \"" + Row::table().name + "\" WHERE isarId = ?");
            for (const std::int64_t id : ids) {
                statement.bind(1, id);
                statement.step();
                statement.reset();
            }
        });
    }

    // Replaces the set of rows in `scope` (a business's rows) by `rows`, in one write transaction: stored
    // rows of the scope whose id is not among the new ones are deleted, then all new rows are written.
    // Rows outside the scope are never deleted (a new row may still replace one by its key).
    void replaceWhere(const LocalQuery& scope, std::span<const Row> rows) {
        std::unordered_set<std::int64_t> keep;
        for (const Row& row : rows) {
            keep.insert(row.isarId());
        }
        _store.write([&] {
            std::vector<std::int64_t> stale;
            for (const std::int64_t id : idsWhere(scope)) {
                if (!keep.contains(id)) {
                    stale.push_back(id);
                }
            }
            deleteAll(stale);
            putAll(rows);
        });
    }

    // Deletes the rows the query selects, in one write transaction (none opened when nothing matches);
    // returns how many.
    int deleteWhere(const LocalQuery& query) {
        const std::vector<std::int64_t> ids = idsWhere(query);
        if (!ids.empty()) {
            deleteAll(ids);
        }
        return static_cast<int>(ids.size());
    }

    std::vector<std::int64_t> idsWhere(const LocalQuery& query = {}) const {
        return _store.read([&] {
            SqliteStatement statement =
                _store.prepare("SELECT isarId FROM \"" + Row::table().name + "\"" + query.clauses());
            query.bind(statement);
            std::vector<std::int64_t> ids;
            while (statement.step()) {
                ids.push_back(statement.integer(0));
            }
            return ids;
        });
    }

    std::vector<Row> where(const LocalQuery& query = {}) const {
        return _store.read([&] {
            SqliteStatement statement = _store.prepare(selectSql() + query.clauses());
            query.bind(statement);
            std::vector<Row> rows;
            while (statement.step()) {
                rows.push_back(Row::readFrom(statement));
            }
            return rows;
        });
    }

    // Hands rows of a partial shape to `visit` one by one, for a large read that needs only some columns
    // and works on them while the scan goes on: `Partial::columnas()` names them (SQL, quoted) and
    // `Partial::readFrom` reads them from column 0 on. The store is held until the scan ends.
    template <class Partial, class Visit>
    void forEach(const LocalQuery& query, Visit&& visit) const {
        _store.read([&] {
            SqliteStatement statement = _store.prepare("SELECT " + Partial::columnas() + " FROM \"" +
                                                       Row::table().name + "\"" + query.clauses());
            query.bind(statement);
            while (statement.step()) {
                visit(Partial::readFrom(statement));
            }
        });
    }

    std::optional<Row> first(const LocalQuery& query = {}) const {
        return _store.read([&]() -> std::optional<Row> {
            SqliteStatement statement = _store.prepare(selectSql() + query.clauses() + " LIMIT 1");
            query.bind(statement);
            if (!statement.step()) {
                return std::nullopt;
            }
            return Row::readFrom(statement);
        });
    }

    std::optional<Row> byId(std::int64_t id) const {
        return _store.read([&]() -> std::optional<Row> {
            SqliteStatement statement = _store.prepare(selectSql() + " WHERE isarId = ?");
            statement.bind(1, id);
            if (!statement.step()) {
                return std::nullopt;
            }
            return Row::readFrom(statement);
        });
    }

    std::int64_t count(const LocalQuery& query = {}) const {
        return _store.read([&] {
            SqliteStatement statement =
                _store.prepare("SELECT COUNT(*) FROM \"" + Row::table().name + "\"" + query.clauses());
            query.bind(statement);
            statement.step();
            return statement.integer(0);
        });
    }

    LocalStore& store() const { return _store; }

private:
    static const std::string& selectSql() {
        static const std::string sql = [] {
            const LocalTable& table = Row::table();
            std::string columns;
            for (const LocalColumn& column : table.columns) {
                columns += (columns.empty() ? "\"" : ", \"") + column.name + "\"";
            }
            return "SELECT " + columns + " FROM \"" + table.name + "\"";
        }();
        return sql;
    }

    static const std::string& upsertSql() {
        static const std::string sql = [] {
            const LocalTable& table = Row::table();
            std::string names = "\"isarId\"";
            std::string marks = "?";
            std::string updates;
            for (const LocalColumn& column : table.columns) {
                names += ", \"" + column.name + "\"";
                marks += ", ?";
                updates += (updates.empty() ? "\"" : ", \"") + column.name + "\" = excluded.\"" + column.name + "\"";
            }
            return "INSERT INTO \"" + table.name + "\" (" + names + ") VALUES (" + marks +
                   ") ON CONFLICT(\"isarId\") DO UPDATE SET " + updates;
        }();
        return sql;
    }

    LocalStore& _store;
};

} // namespace korvel::platform
