/*
 * Works out a customer's voucher debt and how the consolidated debt stands against the credit
 * limit. The limit-based methods first pass the limit through the same check, so an absent, zero
 * or negative limit counts as no limit and blocks no sale.
 */
#include "app/domain/entities/creditos/credito_cliente.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"

#include <algorithm>

namespace korvel::domain {

namespace {
bool tieneLimite(double limite) {
    return core::compararMontos(limite, 0.0) > 0;
}
} // namespace

double CreditoCliente::totalValesAdeudado() const {
    // Adding whole centavos keeps the rounding errors of doubles from piling up; a voucher that is
    // not pending adds 0.
    std::int64_t centavos = 0;
    for (const auto& vale : vales) {
        centavos += core::aCentavos(vale.saldoPendiente());
    }
    return core::desdeCentavos(centavos);
}

double CreditoCliente::porcentajeUtilizado() const {
    const double limite = limiteCredito.value_or(0.0);
    if (!tieneLimite(limite)) {
        return 0.0;
    }
    // The check above also rules out dividing by zero; a debt of 1500 on a limit of 1000 gives
    // 1.0, not 1.5.
    return std::clamp(totalDeudaConsolidada() / limite, 0.0, 1.0);
}

double CreditoCliente::disponibleCredito() const {
    const double limite = limiteCredito.value_or(0.0);
    if (!tieneLimite(limite)) {
        return 0.0;
    }
    const std::int64_t disponible = core::aCentavos(limite) - core::aCentavos(totalDeudaConsolidada());
    return disponible > 0 ? core::desdeCentavos(disponible) : 0.0;
}

std::optional<QString> CreditoCliente::rechazoPorLimite(double montoVenta) const {
    const double limite = limiteCredito.value_or(0.0);
    // Reaching the limit exactly is allowed: with limit 500 and debt 450, a sale of 50 fits and
    // one of 50.01 is refused.
    if (!tieneLimite(limite) || core::compararMontos(totalDeudaConsolidada() + montoVenta, limite) <= 0) {
        return std::nullopt;
    }
    // One arg call with all four texts replaces the markers in a single pass, so a "%2" inside a
    // customer's name is left as it is.
    return QStringLiteral("Crédito insuficiente: %1 tiene %2 disponibles de su límite de %3 y esta venta es de %4.")
        .arg(clienteNombre, core::formatMoney(disponibleCredito()), core::formatMoney(limite),
             core::formatMoney(montoVenta));
}

} // namespace korvel::domain
