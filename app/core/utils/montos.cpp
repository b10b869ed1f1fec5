#include "app/core/utils/montos.h"

#include "app/core/utils/rounding.h"

#include <cmath>

namespace korvel::core {

std::int64_t aCentavos(double pesos) {
    const double redondeado = roundMoney(pesos, 2);
    if (!std::isfinite(redondeado)) {
        return 0;
    }
    return std::llround(redondeado * 100.0);
}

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
