#pragma once

#include "app/core/errors/korvel_exception.h"

namespace korvel::core {

// A failed step of an update; the message is shown to the user.
class UpdaterException : public core::KorvelException {
public:
    using KorvelException::KorvelException;
};

} // namespace korvel::core
