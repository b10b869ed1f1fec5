#include "app/core/utils/montos.h"
#include "app/core/utils/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace korvel::core {
namespace {

TEST(MontosTest, ComparesTheCentavosOfEachSideAtTies) {
    const struct {
        double a;
        double b;
        int esperado;
    } casos[] = {
        // Binary residues are the same centavo.
        {99.90 + 45.70, 145.60, 0},
        {10.03 * 1.16, 11.63, 0},
        {0.1 + 0.2, 0.30, 0},
        {250 * 0.10, 25.00, 0},
        // Half a centavo rounds away from zero, on the decimal value.
        {10.005, 10.01, 0},
        {10.004999, 10.00, 0},
        {1.005, 1.01, 0},
        {2.675, 2.68, 0},
        {-0.005, -0.01, 0},
        {-0.004, 0.0, 0},
        // One centavo apart is apart.
        {11.62, 11.63, -1},
        {11.64, 11.63, 1},
        {0.01, 0.0, 1},
        {0.0, 0.01, -1},
        {-0.01, 0.0, -1},
        {145.595, 145.60, 0},
        {145.594, 145.60, -1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(compararMontos(c.a, c.b), c.esperado) << c.a << " vs " << c.b;
        EXPECT_EQ(compararMontos(c.b, c.a), -c.esperado) << c.b << " vs " << c.a;
    }
}

TEST(MontosTest, CentavosAndBackHoldExactCentavoValues) {
    EXPECT_EQ(aCentavos(11.634799999999998), 1163);
    EXPECT_EQ(aCentavos(145.60000000000002), 14560);
    EXPECT_EQ(aCentavos(-2.675), -268);
    EXPECT_EQ(aCentavos(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(aCentavos(std::numeric_limits<double>::infinity()), 0);
    EXPECT_DOUBLE_EQ(desdeCentavos(1163), 11.63);
    // Every centavo value up to $200.00 comes back as the double the literal would give.
    for (std::int64_t c = 0; c <= 20000; ++c) {
        const double pesos = desdeCentavos(c);
        ASSERT_EQ(aCentavos(pesos), c);
        ASSERT_EQ(alCentavo(pesos), pesos);
    }
}

// The centavos of an amount are roundMoney to two places, counted: ties on either side of a half, amounts a
// binary double holds just below or above their decimal, negatives, the edge where millionths stop being exact,
// and what is not a number.
TEST(MontosTest, CentavosAreTheAmountRoundedToTwoPlaces) {
    std::vector<double> montos = {
        0.0,  -0.0,  0.005, -0.005, 0.0049999, 1.005, 2.675, -1.005, 10.004, 10.005, 116.675 - 100, 145.60000000000002,
        0.01, 10.50, 8.9e9, 9.1e9,  -9.1e9,    1e15,  -1e15};
    for (std::int64_t milesimos = -200000; milesimos <= 200000; milesimos += 7) {
        montos.push_back(static_cast<double>(milesimos) / 1000.0);
        montos.push_back(static_cast<double>(milesimos) * 0.001 * 3.0);
    }
    for (const double m : montos) {
        const std::int64_t esperado = std::llround(roundMoney(m, 2) * 100.0);
        EXPECT_EQ(aCentavos(m), esperado) << m;
        EXPECT_EQ(alCentavo(m), desdeCentavos(esperado)) << m;
    }
    EXPECT_EQ(aCentavos(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(aCentavos(-std::numeric_limits<double>::infinity()), 0);
}

} // namespace
} // namespace korvel::core
