/*
 * Converts times of day between text and hour and minute numbers, leaving the range check to QTime
 * when a 12-hour text is made.
 */
#include "app/core/utils/time_utils.h"

#include "app/core/utils/formatters.h"

#include <QStringList>

namespace korvel::core {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

TimeOfDay TimeUtils::parseTime(const QString& text) {
    const QStringList parts = text.trimmed().split(u':');
    bool hourOk = false;
    const int hour = parts.value(0).toInt(&hourOk, 10);
    bool minuteOk = true;
    // A missing minute counts as 0, so "8" is 08:00, but "8:" has an empty minute, which fails and
    // gives 00:00.
    const int minute = parts.size() >= 2 ? parts.at(1).toInt(&minuteOk, 10) : 0;
    if (!hourOk || !minuteOk) {
        return {};
    }
    return {hour, minute};
}

QString TimeUtils::format12Hour(const TimeOfDay& time) {
    return formatTime12h(time.toQTime(), true, Meridiem::EsMx);
}

QString TimeUtils::format12HourFromString(const QString& text) {
    // Unreadable text therefore shows as midnight, not as an empty text.
    return format12Hour(parseTime(text));
}

QString TimeUtils::to24HourString(const TimeOfDay& time) {
    return twoDigits(time.hour) + u':' + twoDigits(time.minute);
}

} // namespace korvel::core
