#pragma once

#include "app/platform/platform_exception.h"

#include <string>

namespace korvel::platform {

// A failure of the embedded store itself (opening, a statement, a commit). The text carries SQLite's
// own message.
class LocalStoreError : public PlatformException {
public:
    explicit LocalStoreError(const std::string& message) : PlatformException(QString::fromStdString(message)) {}
};

} // namespace korvel::platform
