#pragma once

#include <QString>

namespace korvel::core {

// The file-name slug of a text: trimmed, lower case, every run of characters other than "a"-"z" and "0"-"9"
// one "_" (so accented letters, "ñ", blanks, "/" and "." all become "_"). "Café Ñandú" gives "caf_and_".
QString formatFilename(const QString& texto);

} // namespace korvel::core
