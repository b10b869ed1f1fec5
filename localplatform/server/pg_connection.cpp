#include "localplatform/server/pg_connection.h"

namespace korvel::localplatform {

namespace {
std::string field(const PGresult* result, int code) {
    const char* value = PQresultErrorField(result, code);
    return value == nullptr ? std::string() : std::string(value);
}
} // namespace

PgError::PgError(std::string sqlState, std::string message, std::string detail, std::string hint)
    : std::runtime_error(sqlState + ": " + message), _sqlState(std::move(sqlState)), _message(std::move(message)),
      _detail(std::move(detail)), _hint(std::move(hint)) {}

PgResult::~PgResult() {
    if (_result != nullptr) {
        PQclear(_result);
    }
}

std::string_view PgResult::value(int row, int column) const {
    return {PQgetvalue(_result, row, column), static_cast<size_t>(PQgetlength(_result, row, column))};
}

long long PgResult::affectedRows() const {
    const char* text = PQcmdTuples(_result);
    return text == nullptr || *text == '\0' ? 0 : std::stoll(text);
}

PgConnection::PgConnection(std::string conninfo) : _conninfo(std::move(conninfo)) {
    ensureConnected();
}

PgConnection::~PgConnection() {
    if (_conn != nullptr) {
        PQfinish(_conn);
    }
}

void PgConnection::ensureConnected() {
    if (_conn != nullptr && PQstatus(_conn) == CONNECTION_OK) {
        return;
    }
    if (_conn != nullptr) {
        PQfinish(_conn);
    }
    _conn = PQconnectdb(_conninfo.c_str());
    if (PQstatus(_conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(_conn);
        PQfinish(_conn);
        _conn = nullptr;
        throw PgError("08006", "could not connect to the database: " + message, "", "");
    }
    // "there is no transaction in progress" and RAISE NOTICE lines are not the server's business.
    PQsetNoticeProcessor(
        _conn, [](void*, const char*) {}, nullptr);
}

PgResult PgConnection::exec(const std::string& sql, const PgParams& params) {
    ensureConnected();
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& param : params) {
        values.push_back(param ? param->c_str() : nullptr);
    }
    PGresult* result =
        PQexecParams(_conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        throwFrom(result);
    }
    return PgResult(result);
}

void PgConnection::execScript(const std::string& sql) {
    ensureConnected();
    PGresult* result = PQexec(_conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY) {
        throwFrom(result);
    }
    PQclear(result);
}

void PgConnection::throwFrom(PGresult* result) {
    std::string state = field(result, PG_DIAG_SQLSTATE);
    std::string message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) {
        message = PQerrorMessage(_conn);
    }
    std::string detail = field(result, PG_DIAG_MESSAGE_DETAIL);
    std::string hint = field(result, PG_DIAG_MESSAGE_HINT);
    PQclear(result);
    if (state.empty()) {
        state = "08006"; // the connection broke; the next call reconnects
    }
    throw PgError(std::move(state), std::move(message), std::move(detail), std::move(hint));
}

} // namespace korvel::localplatform
