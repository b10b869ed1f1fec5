#pragma once

#include "app/platform/platform_exception.h"

namespace korvel::platform {

// The realtime database answered and refused (permission denied, bad path or data, expired token).
class RealtimeException : public PlatformException {
public:
    RealtimeException(int httpStatus, const QString& message) : PlatformException(message), _httpStatus(httpStatus) {}

    int httpStatus() const { return _httpStatus; }
    QString text() const override { return message() + QStringLiteral(" (HTTP %1)").arg(_httpStatus); }

private:
    int _httpStatus;
};

} // namespace korvel::platform
