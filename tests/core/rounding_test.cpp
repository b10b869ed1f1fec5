#include "app/core/utils/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvel::core {
namespace {

TEST(RoundingTest, HalvesAwayFromZero) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {{22.5, 0, 23},    {-2.5, 0, -3},      {12.5, 0, 13},   {14.985, 0, 15},  {2.4999, 0, 2},
                 {0.125, 2, 0.13}, {-0.125, 2, -0.13}, {1.005, 2, 1.0}, {-0.004, 2, 0.0}, {99.9 + 0.55, 0, 100}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.expected) << c.value;
    }
    EXPECT_FALSE(std::signbit(roundHalfAwayFromZero(-0.4)));
    EXPECT_TRUE(std::isnan(roundHalfAwayFromZero(std::numeric_limits<double>::quiet_NaN())));
}

TEST(RoundingTest, TwoDecimalRoundTrip) {
    const struct {
        double value;
        double expected;
    } cases[] = {{16.0, 16.0}, {2.675, 2.67},     {0.125, 0.13}, {-0.125, -0.13},
                 {1.005, 1.0}, {16.004999, 16.0}, {-0.004, 0.0}, {116.0 - 100.0, 16.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundTripTwoDecimals(c.value), c.expected) << c.value;
    }
    EXPECT_FALSE(std::signbit(roundTripTwoDecimals(-0.004)));
}

} // namespace
} // namespace korvel::core
