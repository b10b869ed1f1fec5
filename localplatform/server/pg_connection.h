#pragma once

#include <libpq-fe.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvel::localplatform {

// A database error with the fields PostgreSQL reports; the gateway passes them on to clients.
class PgError : public std::runtime_error {
public:
    PgError(std::string sqlState, std::string message, std::string detail, std::string hint);

    const std::string& sqlState() const { return _sqlState; }
    const std::string& message() const { return _message; }
    const std::string& detail() const { return _detail; }
    const std::string& hint() const { return _hint; }

private:
    std::string _sqlState;
    std::string _message;
    std::string _detail;
    std::string _hint;
};

class PgResult {
public:
    explicit PgResult(PGresult* result) : _result(result) {}
    PgResult(PgResult&& other) noexcept : _result(std::exchange(other._result, nullptr)) {}
    PgResult& operator=(PgResult&&) = delete;
    PgResult(const PgResult&) = delete;
    ~PgResult();

    int rows() const { return PQntuples(_result); }
    int columns() const { return PQnfields(_result); }
    bool isNull(int row, int column) const { return PQgetisnull(_result, row, column) != 0; }
    std::string_view value(int row, int column) const;
    std::string text(int row, int column) const { return std::string(value(row, column)); }
    long long affectedRows() const;

private:
    PGresult* _result;
};

using PgParams = std::vector<std::optional<std::string>>;

struct PgStatement {
    std::string sql;
    PgParams params;
};

// One libpq connection, used from one thread. Reconnects once when the server dropped it.
class PgConnection {
public:
    explicit PgConnection(std::string conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement with text parameters (types inferred by the server); throws PgError.
    PgResult exec(const std::string& sql, const PgParams& params = {});
    // Runs one or more statements without parameters.
    void execScript(const std::string& sql);
    // Sends the statements in one round trip (libpq pipeline mode) and returns their results in order.
    // The first failure is thrown after the rest were skipped; an open transaction is then rolled back.
    std::vector<PgResult> pipeline(const std::vector<PgStatement>& statements);
    // From now on pipeline() prepares each statement text once per connection and then only binds it, so
    // a statement sent again is neither parsed nor, once PostgreSQL settles on a generic plan, planned again.
    void preparePipelineStatements() { _prepare = true; }

    PGconn* handle() { return _conn; }

private:
    void ensureConnected();
    [[noreturn]] void throwFrom(PGresult* result);
    PgError errorFrom(const PGresult* result) const;
    void dropConnection();
    // The name `sql` is prepared under on this connection; `fresh` when it must be prepared first.
    std::string preparedName(const std::string& sql, bool& fresh);

    std::string _conninfo;
    PGconn* _conn = nullptr;
    bool _prepare = false;
    std::unordered_map<std::string, std::string> _prepared; // statement text -> name
};

// `conninfo` (keyword form or URI) with some keywords replaced, e.g. {{"user", "authenticator"}}; throws
// std::invalid_argument when it cannot be parsed.
std::string conninfoWith(const std::string& conninfo, const std::vector<std::pair<std::string, std::string>>& changes);

} // namespace korvel::localplatform
