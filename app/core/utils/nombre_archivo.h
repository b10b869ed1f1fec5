#pragma once

#include <QString>

namespace korvel::core {

// The file-name slug of a text: trimmed, lower case, every run of characters other than "a"-"z" and "0"-"9"
// one "_" (so accented letters, "ñ", blanks, "/" and "." all become "_"). "Café Ñandú" gives "caf_and_".
QString formatFilename(const QString& texto);
// A name a person gave, made safe as a file name in the program's own folder: `/ \ : * ? " < > |` and control
// characters become "_" and leading dots are dropped, so "../x" cannot leave the folder; spaces, accents and
// "ñ" stay as typed.
QString nombreArchivoSeguro(const QString& texto);

} // namespace korvel::core
