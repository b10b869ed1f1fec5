/*
 * Carries an error to the client as a JSON body and chooses the HTTP status that fits a database
 * error's SQLSTATE.
 */
#include "localplatform/server/rest_error.h"

#include <nlohmann/json.hpp>

namespace korvel::localplatform {

// The base class is initialised first, so its text is built before `code` and `message` are moved
// into the members.
RestError::RestError(int status, std::string code, std::string message, std::string details, std::string hint)
    : std::runtime_error(code + ": " + message), _status(status), _code(std::move(code)), _message(std::move(message)),
      _details(std::move(details)), _hint(std::move(hint)) {}

HttpResponse RestError::toResponse() const {
    nlohmann::ordered_json body;
    body["code"] = _code;
    body["message"] = _message;
    // Empty details and hint go out as null, so the body has the same four keys each time.
    body["details"] = _details.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(_details);
    body["hint"] = _hint.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(_hint);
    return HttpResponse::json(_status, QByteArray::fromStdString(body.dump(
                                           -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
}

int statusForSqlState(const std::string& state, bool anonymous) {
    const std::string group = state.substr(0, 2);
    // Exact codes must be tested before their group: 23505 gives 409 here, while 23502 falls
    // through to group "23" and gives 400.
    if (state == "23503" || state == "23505") {
        return 409;
    }
    if (state == "42501") {
        // An anonymous caller gets 401, as signing in may help; a known one gets 403.
        return anonymous ? 401 : 403;
    }
    if (state == "42883" || state == "42P01") {
        return 404;
    }
    if (state == "25006") {
        return 405;
    }
    if (state == "P0001" || group == "22" || group == "23" || group == "42" || state == "P0002" || state == "21000") {
        return 400;
    }
    if (group == "08" || group == "53" || group == "57") {
        return 503;
    }
    if (state == "40001" || state == "40P01") {
        return 409;
    }
    return 500;
}

} // namespace korvel::localplatform
