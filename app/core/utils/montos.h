#pragma once

#include <cmath>
#include <cstdint>

namespace korvel::core {

// Money is summed in integer centavos and handed out as pesos that hold an exact centavo value, so that
// what a screen shows is what is charged, stored and compared.

namespace detalle {
// aCentavos of what its inline part does not take: not finite (0), or beyond exact millionths.
std::int64_t aCentavosFueraDeRango(double pesos);
} // namespace detalle

// The centavos of an amount in pesos, halves away from zero (roundMoney to two places); a non-finite
// amount is 0. Inline: a cart reprices every line through here on each change.
inline std::int64_t aCentavos(double pesos) {
    // roundMoney's two steps: the millionths rounded half away from zero (below 2^53 the part after the
    // truncation is exact, so no library call), then their centavos the same way.
    const double millonesimas = pesos * 1e6;
    if (!(std::fabs(millonesimas) <= 9.0e15)) {
        return detalle::aCentavosFueraDeRango(pesos);
    }
    auto m = static_cast<std::int64_t>(millonesimas);
    const double resto = millonesimas - static_cast<double>(m);
    m += static_cast<std::int64_t>(resto >= 0.5) - static_cast<std::int64_t>(resto <= -0.5);
    return m >= 0 ? (m + 5000) / 10000 : -((5000 - m) / 10000);
}

// Pesos of a count of centavos: the nearest double to the exact centavo value.
double desdeCentavos(std::int64_t centavos);

// An amount in pesos brought to its centavo (the same as desdeCentavos(aCentavos(pesos))).
double alCentavo(double pesos);

// The one comparison of two amounts: the centavos of each side, compared as integers. Negative when `a`
// is below `b`, 0 when both are the same centavo, positive when above. 145.60000000000002 equals 145.60;
// 10.004 equals 10.00 and 10.005 is above it.
int compararMontos(double a, double b);

} // namespace korvel::core
