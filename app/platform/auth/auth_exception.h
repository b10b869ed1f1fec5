#pragma once

#include "app/platform/platform_exception.h"

namespace korvel::platform {

// The sign-in service refused: `code()` (also the message) is its error name ("INVALID_CODE",
// "SESSION_EXPIRED", "INVALID_REFRESH_TOKEN", "TOO_MANY_ATTEMPTS_TRY_LATER", ...), without the explanation
// it may append.
class AuthException : public PlatformException {
public:
    AuthException(const QString& code, int httpStatus) : PlatformException(code), _httpStatus(httpStatus) {}

    const QString& code() const { return message(); }
    int httpStatus() const { return _httpStatus; }
    QString text() const override { return message() + QStringLiteral(" (HTTP %1)").arg(_httpStatus); }

private:
    int _httpStatus;
};

} // namespace korvel::platform
