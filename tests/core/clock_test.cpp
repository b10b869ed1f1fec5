/*
 * Pins the clock to a past instant within a scope, then checks that real time returns, which needs
 * a machine date after 2026-03-01.
 */
#include "app/core/utils/clock.h"

#include <gtest/gtest.h>

namespace korvel::core {
namespace {

TEST(ClockTest, FixedClockOverridesAndRestores) {
    const QDateTime pinned(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC);
    {
        ScopedFixedClock fixed(pinned);
        EXPECT_EQ(Clock::now(), pinned);
        // QDateTime equality compares instants, so the zone needs its own check.
        EXPECT_EQ(Clock::now().timeSpec(), Qt::LocalTime);
        EXPECT_EQ(Clock::nowUtc().timeSpec(), Qt::UTC);
    }
    EXPECT_GT(Clock::now(), pinned.addYears(1));
}

} // namespace
} // namespace korvel::core
