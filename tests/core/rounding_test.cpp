/*
 * Checks money rounding and the splitting of centavos against hand-written tables and an integer
 * calculation. The tables hold decimal ties, negatives and values that are not finite; the sweep
 * compares floating-point percentages with results worked out in whole numbers. Each test stands
 * alone and shares no state.
 */
#include "app/core/utils/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace korvel::core {
namespace {

TEST(RoundingTest, HalvesAwayFromZeroOnTheDecimalValue) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {22.5, 0, 23},
        {-2.5, 0, -3},
        {12.5, 0, 13},
        {14.985, 0, 15},
        {2.4999, 0, 2},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {-0.004, 2, 0.0},
        {99.9 + 0.55, 0, 100},
        // Decimal ties held just below themselves in binary.
        {0.35 * 90, 0, 32},
        {1.005, 2, 1.01},
        {2.675, 2, 2.68},
        {116.675 - 100, 2, 16.68},
        {-1.005, 2, -1.01},
        {1.10 / 0.10, 6, 11.0},
        {16.004999, 2, 16.0},
        {0.0049, 2, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundMoney(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    }
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the table cannot see a negative zero; the
    // sign bit is tested apart.
    EXPECT_FALSE(std::signbit(roundMoney(-0.4, 0)));
    EXPECT_FALSE(std::signbit(roundMoney(-0.004, 2)));
    EXPECT_TRUE(std::isnan(roundMoney(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_TRUE(std::isinf(roundMoney(std::numeric_limits<double>::infinity(), 2)));
}

// Every percentage 1-100 of every cent up to $100, against the exact result in integer cents: whole
// pesos and cents, the percentage written both ways round.
TEST(RoundingTest, PercentagesOfEveryCentMatchTheIntegerOracle) {
    int fallos = 0;
    // The limit is read only between prices, so a price already begun still runs through its 100
    // percentages.
    for (std::int64_t centavos = 1; centavos <= 10000 && fallos < 10; ++centavos) {
        for (std::int64_t pct = 1; pct <= 100; ++pct) {
            const std::int64_t exactoDiezmilesimos = centavos * pct; // of a cent: centavos * pct / 100
            // Adding half the divisor before the integer division rounds halves up. For 150
            // centavos at 35 % the product is 5250: (5250 + 5000) / 10000 gives 1 peso, and (5250
            // + 50) / 100 gives 53 centavos, or 0.53.
            const double esperadoPesos = static_cast<double>((exactoDiezmilesimos + 5000) / 10000);
            const double esperadoCentavos = static_cast<double>((exactoDiezmilesimos + 50) / 100) / 100.0;
            const double precio = static_cast<double>(centavos) / 100.0;
            const double a = static_cast<double>(pct) / 100.0 * precio;
            const double b = precio * (static_cast<double>(pct) / 100.0);
            // Exact comparison is intended: a rounded amount must be the same double as the
            // integer result divided by 100.
            if (roundMoney(a, 0) != esperadoPesos || roundMoney(b, 0) != esperadoPesos ||
                roundMoney(a, 2) != esperadoCentavos || roundMoney(b, 2) != esperadoCentavos) {
                ADD_FAILURE() << pct << " % of " << precio;
                ++fallos;
            }
        }
    }
}

// Each part gets its whole share and the centavos left over go to the largest remainders. For 700
// over 300 and 701 the shares are 209.79 and 490.21; the floors add up to 699, so the first part
// takes the last centavo. In the row of large amounts, total times weight is near 10^21, more than
// 64 bits hold.
TEST(RoundingTest, CentavosSplitByLargestRemainderAddUpToTheTotal) {
    const struct {
        const char* caso;
        std::int64_t total;
        std::vector<std::int64_t> pesos;
        std::vector<std::int64_t> partes;
    } cases[] = {
        {"halves, the odd centavo to the earlier part", 1001, {5000, 5000}, {501, 500}},
        {"thirds of 100.00", 10000, {1, 1, 1}, {3334, 3333, 3333}},
        {"a centavo over three", 1, {1, 1, 1}, {1, 0, 0}},
        {"the largest remainder wins over the earlier", 700, {300, 701}, {210, 490}},
        {"a zero weight takes nothing", 1001, {0, 300, 701}, {0, 300, 701}},
        {"a negative weight counts as zero", 500, {-5, 1}, {0, 500}},
        {"no positive weight: nothing placed", 500, {0, 0}, {0, 0}},
        {"a negative total splits as its opposite", -1001, {1, 1}, {-501, -500}},
        {"no parts", 99, {}, {}},
        {"large amounts and weights", 999999999999, {999999999, 1}, {999999998999, 1000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(repartirCentavos(c.total, c.pesos), c.partes) << c.caso;
    }
}

} // namespace
} // namespace korvel::core
