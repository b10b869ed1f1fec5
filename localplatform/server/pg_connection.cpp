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

std::vector<PgResult> PgConnection::pipeline(const std::vector<PgStatement>& statements) {
    ensureConnected();
    if (PQenterPipelineMode(_conn) != 1) {
        throw PgError("08006", PQerrorMessage(_conn), "", "");
    }
    for (const PgStatement& statement : statements) {
        std::vector<const char*> values;
        values.reserve(statement.params.size());
        for (const auto& param : statement.params) {
            values.push_back(param ? param->c_str() : nullptr);
        }
        if (PQsendQueryParams(_conn, statement.sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                              nullptr, nullptr, 0) != 1) {
            const std::string message = PQerrorMessage(_conn);
            dropConnection();
            throw PgError("08006", message, "", "");
        }
    }
    if (PQpipelineSync(_conn) != 1) {
        const std::string message = PQerrorMessage(_conn);
        dropConnection();
        throw PgError("08006", message, "", "");
    }
    std::vector<PgResult> results;
    std::optional<PgError> failure;
    for (size_t i = 0; i < statements.size(); ++i) {
        PGresult* result = PQgetResult(_conn);
        if (result == nullptr) {
            const std::string message = PQerrorMessage(_conn);
            dropConnection();
            throw PgError("08006", "lost the database connection: " + message, "", "");
        }
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            results.emplace_back(result);
        } else {
            if (!failure && status != PGRES_PIPELINE_ABORTED) {
                failure = errorFrom(result);
            }
            PQclear(result);
        }
        while (PGresult* extra = PQgetResult(_conn)) { // the end of this statement's results
            PQclear(extra);
        }
    }
    PGresult* sync = PQgetResult(_conn);
    if (sync != nullptr) {
        PQclear(sync);
    }
    if (PQexitPipelineMode(_conn) != 1) {
        dropConnection();
    }
    if (failure) {
        try {
            execScript("rollback");
        } catch (const PgError&) {
            // nothing to roll back, or the connection went away: the next call reconnects
        }
        throw *failure;
    }
    return results;
}

void PgConnection::dropConnection() {
    if (_conn != nullptr) {
        PQfinish(_conn);
        _conn = nullptr;
    }
}

PgError PgConnection::errorFrom(const PGresult* result) const {
    std::string state = field(result, PG_DIAG_SQLSTATE);
    std::string message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) {
        message = PQerrorMessage(_conn);
    }
    if (state.empty()) {
        state = "08006"; // the connection broke; the next call reconnects
    }
    return PgError(std::move(state), std::move(message), field(result, PG_DIAG_MESSAGE_DETAIL),
                   field(result, PG_DIAG_MESSAGE_HINT));
}

void PgConnection::throwFrom(PGresult* result) {
    PgError error = errorFrom(result);
    PQclear(result);
    throw error;
}

std::string conninfoWith(const std::string& conninfo, const std::vector<std::pair<std::string, std::string>>& changes) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (options == nullptr) {
        const std::string message = error == nullptr ? "out of memory" : error;
        PQfreemem(error);
        throw std::invalid_argument("bad database connection string: " + message);
    }
    const auto quoted = [](const std::string& value) {
        std::string out = "'";
        for (const char c : value) {
            if (c == '\\' || c == '\'') {
                out += '\\';
            }
            out += c;
        }
        return out + "'";
    };
    std::string result;
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        std::optional<std::string> value;
        if (option->val != nullptr) {
            value = option->val;
        }
        for (const auto& [keyword, replacement] : changes) {
            if (keyword == option->keyword) {
                value = replacement;
            }
        }
        if (value) {
            if (!result.empty()) {
                result += ' ';
            }
            result.append(option->keyword).append("=").append(quoted(*value));
        }
    }
    PQconninfoFree(options);
    return result;
}

} // namespace korvel::localplatform
