#pragma once

#include "app/core/errors/korvel_exception.h"

namespace korvel::platform {

// Base of every failure the platform layers report, so a caller can treat "the platform failed" as one case
// and still catch the kinds below where it must tell them apart.
class PlatformException : public core::KorvelException {
public:
    using core::KorvelException::KorvelException;
};

// The platform answered with success, but the answer cannot be read (not JSON, cut short, wrong shape).
class ResponseFormatException : public PlatformException {
public:
    using PlatformException::PlatformException;
};

} // namespace korvel::platform
