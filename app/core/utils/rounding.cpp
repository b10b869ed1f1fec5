#include "app/core/utils/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace korvel::core {

namespace {

constexpr int kSnapDecimals = 6;
// Wide enough for centavos times a weight.
__extension__ typedef __int128 Ancho;
// Beyond this many millionths a double no longer holds every integer.
constexpr double kMaxExactMicros = 9.0e15;
// Millionths in one unit of each place, and the places' powers of ten (exact in binary), by decimals.
constexpr std::int64_t kPasos[kSnapDecimals + 1] = {1000000, 100000, 10000, 1000, 100, 10, 1};
constexpr double kPotencias[kSnapDecimals + 1] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};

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
    const std::int64_t step = kPasos[decimals];
    std::int64_t units = m / step;
    if (2 * std::llabs(m % step) >= step) {
        units += m < 0 ? -1 : 1;
    }
    const double result = static_cast<double>(units) / kPotencias[decimals];
    return result == 0.0 ? 0.0 : result;
}

std::vector<std::int64_t> repartirCentavos(std::int64_t total, const std::vector<std::int64_t>& pesos) {
    std::vector<std::int64_t> partes(pesos.size(), 0);
    if (total < 0) {
        partes = repartirCentavos(-total, pesos);
        for (auto& parte : partes) {
            parte = -parte;
        }
        return partes;
    }
    Ancho suma = 0;
    for (const auto peso : pesos) {
        suma += std::max<std::int64_t>(peso, 0);
    }
    if (suma == 0 || total == 0) {
        return partes;
    }
    std::vector<Ancho> restos(pesos.size(), 0);
    std::int64_t repartido = 0;
    for (size_t i = 0; i < pesos.size(); ++i) {
        const Ancho producto = static_cast<Ancho>(total) * std::max<std::int64_t>(pesos[i], 0);
        partes[i] = static_cast<std::int64_t>(producto / suma);
        restos[i] = producto % suma;
        repartido += partes[i];
    }
    std::vector<size_t> orden(pesos.size());
    for (size_t i = 0; i < orden.size(); ++i) {
        orden[i] = i;
    }
    // Stable, so equal remainders keep their order and the earlier part wins the tie.
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return restos[a] > restos[b]; });
    for (size_t k = 0; repartido < total && k < orden.size(); ++k) {
        if (pesos[orden[k]] > 0) {
            ++partes[orden[k]];
            ++repartido;
        }
    }
    return partes;
}

} // namespace korvel::core
