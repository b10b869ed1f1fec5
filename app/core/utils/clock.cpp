/*
 * Answers "now" from the system clock or from one process-wide replacement function. Both readers
 * copy that function under the mutex and call it after unlocking, so a slow source holds up no
 * other thread.
 */
#include "app/core/utils/clock.h"

#include <mutex>
#include <utility>

namespace korvel::core {

namespace {
// Function-local statics are built on first use, so the clock also works during other units'
// static initialisation.
std::mutex& overrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<QDateTime()>& overrideSource() {
    static std::function<QDateTime()> source;
    return source;
}
} // namespace

QDateTime Clock::now() {
    std::function<QDateTime()> source;
    {
        std::lock_guard lock(overrideMutex());
        // Calling the source under the lock would deadlock if it used Clock itself, since the
        // mutex is not recursive.
        source = overrideSource();
    }
    return source ? source() : QDateTime::currentDateTime();
}

qint64 Clock::nowMSecsSinceEpoch() {
    std::function<QDateTime()> source;
    {
        std::lock_guard lock(overrideMutex());
        source = overrideSource();
    }
    return source ? source().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

void Clock::setOverride(std::function<QDateTime()> source) {
    std::lock_guard lock(overrideMutex());
    overrideSource() = std::move(source);
}

ScopedFixedClock::ScopedFixedClock(const QDateTime& instant) {
    Clock::setOverride([instant] { return instant.toLocalTime(); });
}

ScopedFixedClock::~ScopedFixedClock() {
    // This brings back the system clock, not an override set earlier, so these objects do not
    // nest.
    Clock::reset();
}

} // namespace korvel::core
