#include "app/core/utils/rounding.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace korvel::core {

namespace {

constexpr int kSnapDecimals = 6;
// Beyond this many millionths a double no longer holds every integer.
constexpr double kMaxExactMicros = 9.0e15;

} // namespace

double roundMoney(double value, int decimals) {
    if (!std::isfinite(value) || decimals < 0 || decimals > kSnapDecimals) {
        return value;
    }
    const double micros = std::round(value * 1e6);
    if (std::fabs(micros) > kMaxExactMicros) {
        return value;
    }
    const auto m = static_cast<std::int64_t>(micros);
    std::int64_t step = 1;
    for (int i = decimals; i < kSnapDecimals; ++i) {
        step *= 10;
    }
    std::int64_t units = m / step;
    if (2 * std::llabs(m % step) >= step) {
        units += m < 0 ? -1 : 1;
    }
    const double result = static_cast<double>(units) / std::pow(10.0, decimals);
    return result == 0.0 ? 0.0 : result;
}

} // namespace korvel::core
