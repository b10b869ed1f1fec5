#pragma once

#include "localplatform/server/http_message.h"

#include <stdexcept>
#include <string>

namespace korvel::localplatform {

// A refusal in PostgREST's form: HTTP status plus {code, message, details, hint}.
class RestError : public std::runtime_error {
public:
    RestError(int status, std::string code, std::string message, std::string details = {}, std::string hint = {});

    int status() const { return _status; }
    HttpResponse toResponse() const;

private:
    int _status;
    std::string _code;
    std::string _message;
    std::string _details;
    std::string _hint;
};

// The HTTP status PostgREST gives a database error with this SQLSTATE.
int statusForSqlState(const std::string& sqlState, bool anonymous);

} // namespace korvel::localplatform
