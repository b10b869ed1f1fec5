#pragma once

#include "app/platform/platform_exception.h"

namespace korvel::platform {

// The sign-in service refused: `code()` is its error name ("INVALID_CODE", "SESSION_EXPIRED",
// "INVALID_REFRESH_TOKEN", "TOO_MANY_ATTEMPTS_TRY_LATER", ...), without any explanation it appends.
class AuthException : public PlatformException {
public:
    AuthException(std::string code, int httpStatus)
        : PlatformException(code + " (HTTP " + std::to_string(httpStatus) + ")"), _code(std::move(code)),
          _httpStatus(httpStatus) {}

    const std::string& code() const { return _code; }
    int httpStatus() const { return _httpStatus; }

private:
    std::string _code;
    int _httpStatus;
};

} // namespace korvel::platform
