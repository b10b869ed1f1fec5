/*
 * Filters waste records for the list and works out the figures shown over them. The functions
 * share no state and leave the vectors they are given unchanged, so each result depends on its
 * arguments alone. Money is added as whole centavos and turned back into pesos once at the end,
 * while quantities are added as plain doubles.
 */
#include "app/presentation/providers/erp/erp_mermas_cifras.h"

#include "app/core/utils/montos.h"
#include "app/core/utils/texto_decimal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvel::ui {

using domain::ErpMerma;
using domain::ErpMotivoMerma;

namespace {

// Expects `buscado` already lower-cased, since only the record's text is folded here; an absent
// text never matches.
bool contiene(const std::optional<QString>& texto, const QString& buscado) {
    return texto && texto->toLower().contains(buscado);
}

} // namespace

std::vector<ErpMerma> filtrarMermas(const std::vector<ErpMerma>& mermas, const std::optional<ErpMotivoMerma>& filtro,
                                    const QString& busqueda) {
    const QString buscado = busqueda.toLower();
    // The six labels lower-cased once, not once per record.
    std::array<bool, 6> etiquetaCoincide{};
    // Relies on the reasons being numbered 0 to 5, because the value itself is the index; a
    // seventh reason needs larger arrays here and in motivoPrevalente.
    for (int i = 0; i < 6; ++i) {
        etiquetaCoincide[static_cast<std::size_t>(i)] =
            domain::displayText(static_cast<ErpMotivoMerma>(i)).toLower().contains(buscado);
    }
    std::vector<ErpMerma> filtradas;
    filtradas.reserve(mermas.size());
    for (const ErpMerma& m : mermas) {
        if (filtro && *filtro != m.motivo) {
            continue;
        }
        if (!buscado.isEmpty() && !etiquetaCoincide[static_cast<std::size_t>(m.motivo)] &&
            !contiene(m.nombreProducto, buscado) && !contiene(m.nombreVariante, buscado) &&
            !contiene(m.notas, buscado)) {
            continue;
        }
        filtradas.push_back(m);
    }
    return filtradas;
}

double totalPerdidaMermas(const std::vector<ErpMerma>& mermas) {
    std::int64_t centavos = 0;
    for (const ErpMerma& m : mermas) {
        centavos += core::aCentavos(m.totalPerdida);
    }
    return core::desdeCentavos(centavos);
}

double totalUnidadesMermadas(const std::vector<ErpMerma>& mermas) {
    double unidades = 0.0;
    for (const ErpMerma& m : mermas) {
        unidades += m.cantidad;
    }
    return unidades;
}

std::optional<ErpMotivoMerma> motivoPrevalente(const std::vector<ErpMerma>& mermas) {
    if (mermas.empty()) {
        return std::nullopt;
    }
    // Sums are indexed by reason, while `orden` remembers which reason came first, which the array
    // alone would lose.
    std::array<std::int64_t, 6> suma{};
    std::vector<ErpMotivoMerma> orden;
    for (const ErpMerma& m : mermas) {
        const auto i = static_cast<std::size_t>(m.motivo);
        if (std::find(orden.begin(), orden.end(), m.motivo) == orden.end()) {
            orden.push_back(m.motivo);
        }
        suma[i] += core::aCentavos(m.totalPerdida);
    }
    std::optional<ErpMotivoMerma> mejor;
    // Starting at -1 lets a sum of 0 win, and the strict comparison keeps the earlier reason on a
    // tie: losses A 5.00, B 8.00, A 3.00 give 800 centavos each, so A is returned.
    std::int64_t mejorSuma = -1;
    for (const ErpMotivoMerma motivo : orden) {
        const std::int64_t valor = suma[static_cast<std::size_t>(motivo)];
        if (valor > mejorSuma) {
            mejorSuma = valor;
            mejor = motivo;
        }
    }
    return mejor;
}

// For example, 0.335 × 12.50 is 0.335 × 1250 = 418.75 centavos, rounded to 419, so 4.19.
double perdidaDe(double cantidad, double costoUnitario) {
    // The cost is a centavo amount; the quantity may have any decimals, so the product is rounded once.
    return core::desdeCentavos(std::llround(cantidad * static_cast<double>(core::aCentavos(costoUnitario))));
}

double numeroTecleado(const QString& texto) {
    return core::leerDecimalConComa(texto).value_or(0.0);
}

// Tells a typed "0" from unreadable text, which numeroTecleado cannot, as it gives 0 for both.
bool esNumeroTecleado(const QString& texto) {
    return core::leerDecimalConComa(texto).has_value();
}

} // namespace korvel::ui
