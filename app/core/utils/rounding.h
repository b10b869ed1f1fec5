#pragma once

#include <cstdint>
#include <vector>

namespace korvel::core {

// The one rounding rule for money: rounds to `decimals` places (0 to 6; every caller names them), halves
// away from zero: 22.5 -> 23, -2.5 -> -3. The value is first snapped to millionths, so a figure that is an
// exact decimal tie but held just below it in binary still rounds as the decimal does: 35 % of 90.00
// (31.4999... in binary) -> 32, 1.005 -> 1.01, 2.675 -> 2.68. Non-finite values pass unchanged; -0.004
// gives 0, never -0.
double roundMoney(double value, int decimals);

// Splits `total` whole centavos in proportion to `pesos` (weights of any one unit: centavos, hundredths of a
// percent) so that the parts add up to `total` exactly: each part gets its floor, and the centavos left over go
// one each to the largest remainders, a tie to the earlier part. Negative weights count as 0; with no positive
// weight every part is 0 (nothing can be placed). A negative total splits as its opposite, negated.
std::vector<std::int64_t> repartirCentavos(std::int64_t total, const std::vector<std::int64_t>& pesos);

} // namespace korvel::core
