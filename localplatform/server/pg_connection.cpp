/*
 * Wraps one libpq connection: statements go out singly, as a script or as a pipeline, and failures
 * come back as PgError. Every call first makes sure there is a connection. libpq notices a lost
 * one only on use, so the call that meets the break throws and the next one reconnects. The map of
 * prepared statements mirrors what the server session holds, and the two must be emptied together.
 */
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
    // Null after a move, when another PgResult owns the result.
    if (_result != nullptr) {
        PQclear(_result);
    }
}

std::string_view PgResult::value(int row, int column) const {
    // The view points into the result and is valid only while this PgResult lives. SQL NULL reads
    // as empty text too; isNull tells them apart.
    return {PQgetvalue(_result, row, column), static_cast<size_t>(PQgetlength(_result, row, column))};
}

long long PgResult::affectedRows() const {
    const char* text = PQcmdTuples(_result);
    // Commands without a row count, such as "begin", give an empty string, which std::stoll would
    // reject.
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
    // Prepared statements belong to the old session, as do its settings and any open transaction;
    // the new one starts with none.
    _prepared.clear();
    _conn = PQconnectdb(_conninfo.c_str());
    if (PQstatus(_conn) != CONNECTION_OK) {
        // libpq returns a connection object even when connecting fails. Its message must be copied
        // before PQfinish frees it, and the pointer cleared so that it is not freed twice.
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
        // A null pointer sends SQL NULL. The pointers lead into params, which outlives the call.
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
    // Several statements can go in one string; PQexec stops at the first error and returns only
    // the last result.
    PGresult* result = PQexec(_conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY) {
        throwFrom(result);
    }
    PQclear(result);
}

std::string PgConnection::preparedName(const std::string& sql, bool& fresh) {
    const auto known = _prepared.find(sql);
    fresh = known == _prepared.end();
    if (!fresh) {
        return known->second;
    }
    // Names stay unique because entries are removed only all at once: with three known texts the
    // next is "lp3". The text is recorded before the server has prepared it, so a failure has to
    // clear the map.
    std::string name = "lp" + std::to_string(_prepared.size());
    _prepared.emplace(sql, name);
    return name;
}

std::vector<PgResult> PgConnection::pipeline(const std::vector<PgStatement>& statements) {
    ensureConnected();
    // Statement texts vary with the request; past a bound the connection starts over with none prepared.
    constexpr size_t kMaxPrepared = 256;
    // Counts all the statements as if they were new: 250 known and 10 to send make 260, so the
    // session is emptied. This must happen before pipeline mode, in which PQexec is not allowed.
    if (_prepare && _prepared.size() + statements.size() > kMaxPrepared) {
        execScript("deallocate all");
        _prepared.clear();
    }
    if (PQenterPipelineMode(_conn) != 1) {
        throw PgError("08006", PQerrorMessage(_conn), "", "");
    }
    // Each statement's results, preceded by those of its preparation when it is new (true in `preparing`).
    std::vector<bool> preparing;
    std::vector<std::string> preparedNow;
    // The message is read before the connection holding it is freed. A pipeline sent only in part
    // cannot be continued, so the connection goes with it.
    const auto sendFailed = [this] {
        const std::string message = PQerrorMessage(_conn);
        dropConnection();
        throw PgError("08006", message, "", "");
    };
    for (const PgStatement& statement : statements) {
        std::vector<const char*> values;
        values.reserve(statement.params.size());
        for (const auto& param : statement.params) {
            values.push_back(param ? param->c_str() : nullptr);
        }
        const int count = static_cast<int>(values.size());
        if (!_prepare) {
            if (PQsendQueryParams(_conn, statement.sql.c_str(), count, nullptr, values.data(), nullptr, nullptr, 0) !=
                1) {
                sendFailed();
            }
            preparing.push_back(false);
            continue;
        }
        bool fresh = false;
        const std::string name = preparedName(statement.sql, fresh);
        if (fresh) {
            if (PQsendPrepare(_conn, name.c_str(), statement.sql.c_str(), count, nullptr) != 1) {
                sendFailed();
            }
            // Two entries for a new text, one for a known one. Sending the same new text twice
            // gives true, false, false, since the second finds the name already recorded.
            preparing.push_back(true);
            preparedNow.push_back(statement.sql);
        }
        if (PQsendQueryPrepared(_conn, name.c_str(), count, values.data(), nullptr, nullptr, 0) != 1) {
            sendFailed();
        }
        preparing.push_back(false);
    }
    // Marks the end of the batch. Without an explicit "begin", the statements up to this point
    // form one implicit transaction.
    if (PQpipelineSync(_conn) != 1) {
        sendFailed();
    }
    std::vector<PgResult> results;
    std::optional<PgError> failure;
    for (const bool preparation : preparing) {
        PGresult* result = PQgetResult(_conn);
        if (result == nullptr) {
            const std::string message = PQerrorMessage(_conn);
            dropConnection();
            throw PgError("08006", "lost the database connection: " + message, "", "");
        }
        const ExecStatusType status = PQresultStatus(result);
        if ((status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) && !preparation) {
            results.emplace_back(result);
        } else {
            // Statements after the failing one come back as PGRES_PIPELINE_ABORTED, so the error
            // kept is the one that caused it. PGRES_COMMAND_OK here is a preparation that went
            // well.
            if (!failure && status != PGRES_PIPELINE_ABORTED && status != PGRES_COMMAND_OK) {
                failure = errorFrom(result);
            }
            PQclear(result);
        }
        // The null that ends these results must be read too, or the next turn would take it for a
        // lost connection.
        while (PGresult* extra = PQgetResult(_conn)) { // the end of this statement's results
            PQclear(extra);
        }
    }
    // The sync point yields a result of its own, which must be read before pipeline mode can be
    // left.
    PGresult* sync = PQgetResult(_conn);
    if (sync != nullptr) {
        PQclear(sync);
    }
    if (PQexitPipelineMode(_conn) != 1) {
        dropConnection();
    }
    if (failure) {
        try {
            // Comes first, because an aborted transaction would refuse the "deallocate all" below.
            execScript("rollback");
            if (!preparedNow.empty() || failure->sqlState() == "0A000") {
                // A preparation the failure skipped, or a plan the schema outdated: none is trusted again.
                execScript("deallocate all");
                _prepared.clear();
            }
        } catch (const PgError&) {
            // nothing to roll back, or the connection went away: the next call reconnects
        }
        throw *failure;
    }
    return results;
}

void PgConnection::dropConnection() {
    _prepared.clear();
    if (_conn != nullptr) {
        PQfinish(_conn);
        _conn = nullptr;
    }
}

PgError PgConnection::errorFrom(const PGresult* result) const {
    std::string state = field(result, PG_DIAG_SQLSTATE);
    std::string message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    // Errors raised by libpq itself carry no server fields, so the text comes from the connection.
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
    // The fields are copied out before the result that holds them is cleared.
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
    // The parser lists all the keywords libpq knows, with a null value where none was given. Those
    // stay out unless changes names them. From "host=db user=a", changing user to b gives
    // host='db' and user='b'. A keyword unknown to libpq has no effect, and the last of two
    // changes to the same one wins.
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
