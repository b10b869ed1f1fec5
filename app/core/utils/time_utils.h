#pragma once

#include <QString>
#include <QTime>

namespace korvel::core {

// A time of day as stored in settings and rows ("HH:mm", hour 0 to 23). Read leniently: the values are
// kept as given, not validated.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;

    static TimeOfDay fromQTime(const QTime& time) { return {time.hour(), time.minute()}; }
    // Invalid when the hour or minute is out of range.
    QTime toQTime() const { return QTime(hour, minute); }

    bool operator==(const TimeOfDay&) const = default;
};

// The one place where times of day are read from and written to text. Stored times are 24-hour texts;
// screens show them on a 12-hour clock with the es_MX markers "a. m." and "p. m.".
class TimeUtils {
public:
    // "HH:mm" or "HH:mm:ss" (seconds ignored, minute optional); anything unreadable gives 00:00.
    static TimeOfDay parseTime(const QString& text);
    // "01:30 p. m.": two-digit hour on the 12-hour dial, two-digit minute, then the marker; a time out
    // of range (25:70) gives an empty text.
    static QString format12Hour(const TimeOfDay& time);
    static QString format12HourFromString(const QString& text);
    // "08:05": the form the backend and the settings keep; seconds are never written.
    static QString to24HourString(const TimeOfDay& time);
};

} // namespace korvel::core
