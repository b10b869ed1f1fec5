#pragma once

#include "app/core/json/json.h"
#include "app/platform/platform_exception.h"

namespace korvel::platform {

// A cloud function answered with a non-2xx status (or a callable with an "error"). `status()` and
// `message()` come from its {"error":{"status","message","details"}} body when there is one; `body()` keeps
// the raw answer for callers that look for a code anywhere in it ("TERMINAL_REVOCADA").
class FunctionsException : public PlatformException {
public:
    FunctionsException(int httpStatus, QString status, const QString& message, core::json::Json details,
                       std::string body)
        : PlatformException(message), _httpStatus(httpStatus), _status(std::move(status)), _details(std::move(details)),
          _body(std::move(body)) {}

    int httpStatus() const { return _httpStatus; }
    const QString& status() const { return _status; }
    const core::json::Json& details() const { return _details; }
    const std::string& body() const { return _body; }
    QString text() const override;

private:
    int _httpStatus;
    QString _status;
    core::json::Json _details;
    std::string _body;
};

} // namespace korvel::platform
