#pragma once

#include "app/domain/errors/korvel_exception.h"

namespace korvel::core {

// A failed step of an update; the message is shown to the user.
class UpdaterException : public domain::KorvelException {
public:
    using KorvelException::KorvelException;
};

} // namespace korvel::core
