/*
 * Brings amounts to whole centavos to round or compare them, and back to pesos.
 */
#include "app/core/utils/montos.h"

#include "app/core/utils/rounding.h"

#include <cmath>

namespace korvel::core {

namespace detalle {

// aCentavos comes here for NaN, infinities and amounts beyond nine thousand million pesos, where
// its millionths would pass 9.0e15.
std::int64_t aCentavosFueraDeRango(double pesos) {
    return std::isfinite(pesos) ? std::llround(roundMoney(pesos, 2) * 100.0) : 0;
}

} // namespace detalle

double desdeCentavos(std::int64_t centavos) {
    return static_cast<double>(centavos) / 100.0;
}

double alCentavo(double pesos) {
    return desdeCentavos(aCentavos(pesos));
}

int compararMontos(double a, double b) {
    const std::int64_t ca = aCentavos(a);
    const std::int64_t cb = aCentavos(b);
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

} // namespace korvel::core
