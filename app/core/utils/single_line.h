#pragma once

#include <QString>

namespace korvel::core {

// Text for one diagnostic line: line breaks become spaces, the ends are trimmed, and it is cut to `limit`
// characters.
QString singleLine(QString text, int limit);

} // namespace korvel::core
