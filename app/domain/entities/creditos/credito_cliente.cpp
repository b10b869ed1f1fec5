#include "app/domain/entities/creditos/credito_cliente.h"

#include "app/core/utils/formatters.h"

#include <algorithm>

namespace korvel::domain {

namespace {
constexpr double kTolerancia = 0.001;
}

double CreditoCliente::totalValesAdeudado() const {
    double total = 0.0;
    for (const auto& vale : vales) {
        total += vale.saldoPendiente();
    }
    return total;
}

double CreditoCliente::porcentajeUtilizado() const {
    const double limite = limiteCredito.value_or(0.0);
    if (!(limite > kTolerancia)) {
        return 0.0;
    }
    return std::clamp(totalDeudaConsolidada() / limite, 0.0, 1.0);
}

double CreditoCliente::disponibleCredito() const {
    const double limite = limiteCredito.value_or(0.0);
    if (!(limite > kTolerancia)) {
        return 0.0;
    }
    const double disponible = limite - totalDeudaConsolidada();
    return disponible > 0 ? disponible : 0.0;
}

std::optional<QString> CreditoCliente::rechazoPorLimite(double montoVenta) const {
    const double limite = limiteCredito.value_or(0.0);
    if (!(limite > kTolerancia) || totalDeudaConsolidada() + montoVenta <= limite + 0.01) {
        return std::nullopt;
    }
    return QStringLiteral("Crédito insuficiente: %1 tiene %2 disponibles de su límite de %3 y esta venta es de %4.")
        .arg(clienteNombre, core::formatMoney(disponibleCredito()), core::formatMoney(limite),
             core::formatMoney(montoVenta));
}

} // namespace korvel::domain
