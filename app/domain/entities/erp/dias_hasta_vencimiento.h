#pragma once

#include <QDate>
#include <QDateTime>

namespace korvel::domain {

// Whole calendar days from `hoy` to the calendar date `vencimiento` holds (its UTC date when it is a UTC
// value); negative once the date has passed. Counted on dates, so a 23- or 25-hour day is still one day.
inline int diasHastaVencimiento(const QDateTime& vencimiento, const QDate& hoy) {
    return static_cast<int>(hoy.daysTo(vencimiento.date()));
}

} // namespace korvel::domain
