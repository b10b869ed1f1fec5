#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/pg_connection.h"
#include "localplatform/server/postgrest_query.h"
#include "localplatform/server/request_auth.h"
#include "localplatform/server/schema_catalog.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <unordered_map>

namespace korvel::localplatform {

// The PostgREST dialect under /rest/v1: table reads and writes, and /rpc/<fn>. Each request runs in one
// transaction with the caller's token claims visible to SQL as request settings.
class RestGateway {
public:
    // Takes the doorbells a committed write rang, as a JSON object of realtime paths and their values.
    using DoorbellSink = std::function<void(const std::string& doorbells)>;

    RestGateway(PgConnection& connection, SchemaCatalog& catalog, const Jwt& jwt, DoorbellSink doorbells = {});

    HttpResponse handle(const HttpRequest& request, const QByteArray& path);

private:
    struct Query {
        std::vector<SelectItem> select;
        std::vector<Condition> filters;
        std::vector<OrderTerm> order;
        std::string limit;
        std::string offset;
        std::vector<std::string> onConflict;
        std::vector<std::string> columns;
    };
    struct Prefer {
        bool representation = false;
        bool mergeDuplicates = false;
        bool ignoreDuplicates = false;
        bool rollback = false; // tx=rollback: answer as if done, keep nothing
    };

    // A read's statement, built once per request shape and kept until the catalogue reloads.
    struct Read {
        std::string path;
        std::string sql;
        PgParams params;
        bool object = false;
        std::string offset;
    };

    HttpResponse handleTable(const HttpRequest& request, const std::string& tableName, const BackendCaller& caller);
    HttpResponse handleRead(const HttpRequest& request, const std::string& tableName, const BackendCaller& caller);
    // The statement of a read of this method, Accept form, table and query, built the first time it is asked.
    const Read& readStatement(const HttpRequest& request, const std::string& tableName);
    HttpResponse handleRpc(const HttpRequest& request, const std::string& name, const BackendCaller& caller);
    const TableInfo& requireTable(const std::string& name);
    Query parseQuery(const HttpRequest& request, bool allowColumns) const;
    static Prefer parsePrefer(const HttpRequest& request);
    static bool wantsObject(const HttpRequest& request);
    // `sql` after `withClause`, checked to give exactly one row when an object is asked for.
    static std::string requestSql(const std::string& withClause, std::string sql, bool exactlyOneRow);
    // Runs the statement in a transaction that carries the caller's claims as request settings.
    PgResult runInTransaction(const BackendCaller& caller, const HttpRequest& request, const std::string& path,
                              std::string sql, PgParams params);
    static HttpResponse respond(const PgResult& result, int status, bool object, bool representation,
                                const std::string& offset = {});
    void reloadCatalog();
    bool missingFromDatabase(const char* sql, const std::string& name);
    void rollbackQuietly();

    PgConnection& _connection;
    SchemaCatalog& _catalog;
    const Jwt& _jwt;
    DoorbellSink _doorbells;
    std::unordered_map<std::string, Read> _reads; // by method, Accept form, table and query
};

nlohmann::ordered_json parseJsonBody(const QByteArray& body);

// The statement that makes the caller's role and claims (and the request time-outs) those of the transaction.
PgStatement callerSettings(const BackendCaller& caller, const std::string& method, const std::string& path);

// A transaction under the caller's role and claims, which end with it; rolled back unless committed.
class CallerTransaction {
public:
    CallerTransaction(PgConnection& connection, const BackendCaller& caller, const std::string& method,
                      const std::string& path);
    ~CallerTransaction();
    CallerTransaction(const CallerTransaction&) = delete;
    CallerTransaction& operator=(const CallerTransaction&) = delete;

    void commit();

private:
    PgConnection& _connection;
    bool _open = false;
};

} // namespace korvel::localplatform
