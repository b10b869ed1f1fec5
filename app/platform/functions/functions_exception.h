#pragma once

#include "app/platform/platform_exception.h"

#include <nlohmann/json.hpp>

namespace korvel::platform {

// A cloud function answered with a non-2xx status. `status()` and `message()` come from its
// {"error":{"status","message","details"}} body when there is one; `body()` keeps the raw answer for callers
// that look for a code anywhere in it ("TERMINAL_REVOCADA").
class FunctionsException : public PlatformException {
public:
    FunctionsException(int httpStatus, std::string status, std::string message, nlohmann::ordered_json details,
                       std::string body);

    int httpStatus() const { return _httpStatus; }
    const std::string& status() const { return _status; }
    const std::string& message() const { return _message; }
    const nlohmann::ordered_json& details() const { return _details; }
    const std::string& body() const { return _body; }

private:
    int _httpStatus;
    std::string _status;
    std::string _message;
    nlohmann::ordered_json _details;
    std::string _body;
};

} // namespace korvel::platform
