#pragma once

#include <cstdint>

namespace korvel::core {

// Money is summed in integer centavos and handed out as pesos that hold an exact centavo value, so that
// what a screen shows is what is charged, stored and compared.

// The centavos of an amount in pesos, halves away from zero (roundMoney to two places); a non-finite
// amount is 0.
std::int64_t aCentavos(double pesos);

// Pesos of a count of centavos: the nearest double to the exact centavo value.
double desdeCentavos(std::int64_t centavos);

// An amount in pesos brought to its centavo (the same as desdeCentavos(aCentavos(pesos))).
double alCentavo(double pesos);

// The one comparison of two amounts: the centavos of each side, compared as integers. Negative when `a`
// is below `b`, 0 when both are the same centavo, positive when above. 145.60000000000002 equals 145.60;
// 10.004 equals 10.00 and 10.005 is above it.
int compararMontos(double a, double b);

} // namespace korvel::core
