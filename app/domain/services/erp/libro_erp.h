#pragma once

#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/grupo_negocio.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Rules of the ledger that the backend procedure, its fallback and the state holder share.
namespace korvel::domain::erp {

// The business group that stands for the whole business: the default group's name, and the name written where
// a row's group cannot be named.
inline const QString kNombreGrupoFijo = QStringLiteral("Matriz");
// The tag of every row the system books by itself.
inline const QString kEtiquetaAutomatica = QStringLiteral("pos_auto");

// The default group among `grupos` (active ones by orden): the configured id when it is among them, else the
// first whose name contains the fixed name (any case), else the first taking the whole catalogue, else the
// first; none without groups.
std::optional<QString> grupoPredeterminado(const std::vector<GrupoNegocio>& grupos,
                                           const std::optional<QString>& idConfigurado);

// A cash-out concept trimmed, every run of blanks as one space.
QString limpiarConcepto(const QString& concepto);

// "efectivo", "tarjeta" or "transferencia" for any method text; none or an unknown one is "efectivo".
QString normalizarMetodoPago(const std::optional<QString>& metodo);
// "Tarjeta", "Transferencia" or "Efectivo".
QString labelMetodoPago(const QString& metodoNormalizado);

// What an entry does to the group balances, in centavos per group id, in the order the groups first appear: an
// expense lowers its group ("especifico") or each share's group ("prorrateo", by the share's amount); an income
// raises its group whatever the allocation; anything else moves nothing.
std::vector<std::pair<QString, std::int64_t>> efectoEnBalances(const ErpTransaccion& transaccion);
// The change an edit makes, `antes` to `despues`, without the groups whose balance stays.
std::vector<std::pair<QString, std::int64_t>> cambioDeEfecto(const std::optional<ErpTransaccion>& antes,
                                                             const ErpTransaccion& despues);

// The entry with its amount at the centavo and, for a split, each share's amount recomputed from the
// percentages so that the shares add up to the amount exactly.
ErpTransaccion conRepartoExacto(ErpTransaccion transaccion);

} // namespace korvel::domain::erp
