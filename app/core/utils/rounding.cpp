#include "app/core/utils/rounding.h"

#include <QString>

#include <cmath>

namespace korvel::core {

double roundHalfAwayFromZero(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0.0 ? 0.0 : rounded;
}

double roundTripTwoDecimals(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    // Qt's fixed formatting rounds exact ties away from zero, unlike printf.
    const double result = QString::number(value, 'f', 2).toDouble();
    return result == 0.0 ? 0.0 : result;
}

} // namespace korvel::core
