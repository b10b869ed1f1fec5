#pragma once

#include "app/platform/platform_exception.h"

namespace korvel::platform {

// The platform could not be reached or did not finish answering: the call may or may not have taken
// effect, so writes that matter are retried with their idempotency key.
class NetworkException : public PlatformException {
public:
    enum class Kind {
        Timeout,
        Connection,
        Dropped,
        Cancelled,
        TooLarge
    };

    NetworkException(Kind kind, const QString& detail);

    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

} // namespace korvel::platform
