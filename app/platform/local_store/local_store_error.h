#pragma once

#include "app/platform/platform_exception.h"

#include <string>

namespace korvel::platform {

// A failure of the embedded store itself (opening, a statement, a commit). The text carries SQLite's
// own message.
class LocalStoreError : public PlatformException {
public:
    // Why a store file could not be taken into use at open; `other` for every failure after it.
    enum class OpenProblem {
        other,
        cannotOpen,     // missing folder rights, not a database, locked, ...
        writeProtected, // the file, its folder or SQLite itself would only allow reading
        damaged,        // SQLite's quick integrity check found faults
    };

    explicit LocalStoreError(const std::string& message, OpenProblem problem = OpenProblem::other)
        : PlatformException(QString::fromStdString(message)), _problem(problem) {}

    OpenProblem problem() const { return _problem; }

private:
    OpenProblem _problem;
};

} // namespace korvel::platform
