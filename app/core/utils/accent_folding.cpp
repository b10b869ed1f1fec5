/*
 * Folds one character through fixed switch tables, without Unicode decomposition. The narrow set
 * has a table of its own; the other two share one, and the wider of them goes on to a second.
 * Upper-case accented letters come back unchanged, so text has to be lower-cased before folding.
 */
#include "app/core/utils/accent_folding.h"

namespace korvel::core {

QChar foldAccent(QChar c, AccentSet set) {
    // Each branch returns, so this set never reaches the tables below: "ü" gives "u", while "ñ"
    // and "à" stay.
    if (set == AccentSet::AcuteVowelsAndUmlautU) {
        switch (c.unicode()) {
        case u'á':
            return u'a';
        case u'é':
            return u'e';
        case u'í':
            return u'i';
        case u'ó':
            return u'o';
        case u'ú':
        case u'ü':
            return u'u';
        default:
            return c;
        }
    }
    switch (c.unicode()) {
    case u'á':
    case u'à':
    case u'ä':
    case u'â':
        return u'a';
    case u'é':
    case u'è':
    case u'ë':
    case u'ê':
        return u'e';
    case u'í':
    case u'ì':
    case u'ï':
    case u'î':
        return u'i';
    case u'ó':
    case u'ò':
    case u'ö':
    case u'ô':
        return u'o';
    case u'ú':
    case u'ù':
    case u'ü':
    case u'û':
        return u'u';
    case u'ñ':
        return u'n';
    default:
        break;
    }
    // Letters the shared table matched have already returned; with Spanish, "ç" skips this and
    // stays.
    if (set == AccentSet::SpanishAndNeighbours) {
        switch (c.unicode()) {
        case u'ã':
        case u'å':
            return u'a';
        case u'õ':
            return u'o';
        case u'ç':
            return u'c';
        default:
            break;
        }
    }
    return c;
}

} // namespace korvel::core
