#pragma once

namespace korvel::core {

// Rounds to `decimals` places (whole units by default), halves away from zero: 22.5 -> 23, -2.5 -> -3.
// Scales by 10^decimals first, so a value held just below a tie (1.005 is 1.00499...) rounds down.
// Non-finite values pass unchanged.
double roundHalfAwayFromZero(double value, int decimals = 0);

// The value formatted with exactly two decimals and read back ("reduced to two decimals"): follows the
// binary value (2.675 -> 2.67), exact binary ties go away from zero (0.125 -> 0.13), -0.004 gives 0.
double roundTripTwoDecimals(double value);

} // namespace korvel::core
