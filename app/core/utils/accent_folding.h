#pragma once

#include <QChar>

namespace korvel::core {

enum class AccentSet {
    // The vowels with acute, grave, diaeresis and circumflex accents, and ñ.
    Spanish,
    // Spanish plus ã å õ (tilde and ring) and ç: what search folds.
    SpanishAndNeighbours,
    // Only the acute vowels and ü: "ñ" and every other letter stay (the product form's group search).
    AcuteVowelsAndUmlautU,
};

// The base letter of a lower-case accented letter of the set; any other character unchanged.
QChar foldAccent(QChar c, AccentSet set);

} // namespace korvel::core
