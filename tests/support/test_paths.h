#pragma once

#include <QString>

namespace korvel::test {

// The build's bin folder (korvel_quillmar and data/ with the app library), from ctest's environment.
QString binDir();
// The source tree, for test data under tests/data.
QString sourceDir();

} // namespace korvel::test
