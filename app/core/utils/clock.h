#pragma once

#include <QDateTime>

#include <functional>

namespace korvel::core {

// The one source of "now" for logic code, so tests can pin time. Thread-safe.
class Clock {
public:
    // The current local date-time (or the override's value).
    static QDateTime now();
    static QDateTime nowUtc() { return now().toUTC(); }
    // The current instant without the local-time conversion (cheap enough for a per-item check).
    static qint64 nowMSecsSinceEpoch();

    // Replaces "now" until reset; an empty function restores the system clock.
    static void setOverride(std::function<QDateTime()> source);
    static void reset() { setOverride({}); }
};

// Pins Clock::now() to a fixed instant for the lifetime of the object (tests).
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(const QDateTime& instant);
    ~ScopedFixedClock();
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
};

} // namespace korvel::core
