/*
 * Flattens a text to one line, trimming before the cut so that outer blanks use none of the limit.
 */
#include "app/core/utils/single_line.h"

namespace korvel::core {

QString singleLine(QString text, int limit) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text = text.trimmed();
    if (text.size() > limit) {
        text.truncate(limit);
    }
    return text;
}

} // namespace korvel::core
