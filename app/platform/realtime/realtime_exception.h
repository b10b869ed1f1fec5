#pragma once

#include "app/platform/platform_exception.h"

namespace korvel::platform {

// The realtime database answered and refused (permission denied, bad path or data, expired token).
class RealtimeException : public PlatformException {
public:
    RealtimeException(int httpStatus, const std::string& message)
        : PlatformException(message + " (HTTP " + std::to_string(httpStatus) + ")"), _httpStatus(httpStatus) {}

    int httpStatus() const { return _httpStatus; }

private:
    int _httpStatus;
};

} // namespace korvel::platform
