#pragma once

#include <stdexcept>
#include <string>

namespace korvel::platform {

// A failure of the embedded store itself (opening, a statement, a commit). The text carries SQLite's
// own message.
class LocalStoreError : public std::runtime_error {
public:
    explicit LocalStoreError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace korvel::platform
