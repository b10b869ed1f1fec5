#pragma once

namespace korvel::core {

// The one rounding rule for money: rounds to `decimals` places (0 to 6; every caller names them), halves
// away from zero: 22.5 -> 23, -2.5 -> -3. The value is first snapped to millionths, so a figure that is an
// exact decimal tie but held just below it in binary still rounds as the decimal does: 35 % of 90.00
// (31.4999... in binary) -> 32, 1.005 -> 1.01, 2.675 -> 2.68. Non-finite values pass unchanged; -0.004
// gives 0, never -0.
double roundMoney(double value, int decimals);

} // namespace korvel::core
