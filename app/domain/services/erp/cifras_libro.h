#pragma once

#include "app/domain/entities/erp/erp_transaccion.h"

#include <QString>

#include <array>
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

// The balance by payment method over all entries, whatever the period, in centavos: efectivo, transferencia,
// tarjeta. Consolidated (no group): incomes add, expenses subtract, transfers are left out. For a group: its own
// entries, its incoming transfers adding and outgoing ones subtracting, and its shares of other entries' splits
// (percentage × amount, to the centavo). Added one entry at a time; the sums do not depend on the order.
using SumasPorMetodo = std::array<std::int64_t, 3>;
void sumarAlDesglose(SumasPorMetodo& sumas, const ErpTransaccion& transaccion, const std::optional<QString>& idGrupo);
// Exactly "efectivo", "transferencia" and "tarjeta", in that order, in pesos.
std::vector<std::pair<QString, double>> desgloseEnPesos(const SumasPorMetodo& sumas);

} // namespace korvel::domain::erp
