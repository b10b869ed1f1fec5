#pragma once

#include "app/domain/entities/erp/erp_transaccion.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The ledger's figures over lists of entries, summed in whole centavos. Pure: the same lists give the same
// figures, whoever computes them and however often.
namespace korvel::domain::erp {

// What an entry counts in the view of `idGrupo`: its amount, or, for a split while a group is selected, the
// amount of the first share of that group (0 without one).
std::int64_t centavosContados(const ErpTransaccion& transaccion, const std::optional<QString>& idGrupo);

// Cash-drawer outflows (and expenses with a grouping concept) by concept, largest total first.
struct SalidaPorConcepto {
    int cantidad = 0;
    // As first written.
    QString concepto;
    double total = 0.0;
};
std::vector<SalidaPorConcepto> salidasCajaPorConcepto(const std::vector<ErpTransaccion>& gastos,
                                                      const std::optional<QString>& idGrupo);

// The balance by payment method over all `transacciones`, whatever the period: exactly "efectivo",
// "transferencia" and "tarjeta", in that order. Consolidated (no group): incomes add, expenses subtract,
// transfers are left out. For a group: its own entries, its incoming transfers adding and outgoing ones
// subtracting, and its shares of other entries' splits (percentage × amount).
std::vector<std::pair<QString, double>> desglosePorMetodoPago(const std::vector<ErpTransaccion>& transacciones,
                                                              const std::optional<QString>& idGrupo);

} // namespace korvel::domain::erp
