#pragma once

#include <QDate>
#include <QDateTime>

namespace korvel::core {

// The sales day: midnight to midnight on a fixed clock six hours behind UTC, with no daylight saving and
// no zone per business, so "today" is the same day on every device whatever its own zone.
namespace dia_negocio {

inline constexpr qint64 kDesfaseSegundos = 6 * 3600;

// The sales day an instant falls in.
QDate fechaDe(const QDateTime& instante);
// The UTC instant a sales day starts: 06:00 UTC of its date.
QDateTime inicioDe(const QDate& fecha);
// The UTC instant the sales day holding `instante` started (05:59 UTC gives the previous date's 06:00).
QDateTime inicioDelDia(const QDateTime& instante);
// The end of the sales day, exclusive: the next day's start.
QDateTime finDe(const QDate& fecha);

// Makes this clock the process's local time, so every paper and every screen shows times on it whatever the
// machine's own zone: a ticket's time and its sales day agree. Called once at start, before any window.
void usarComoHoraLocal();

} // namespace dia_negocio

} // namespace korvel::core
