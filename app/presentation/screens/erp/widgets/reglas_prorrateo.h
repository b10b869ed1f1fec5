#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/domain/entities/erp/prorrateo_item.h"

#include <QString>

#include <map>
#include <vector>

namespace korvel::ui::erp {

// The split dialog's arithmetic: percentages by group id, their sum, and the shares made on confirming.
using PorcentajesReparto = std::map<QString, double>;

// The percentages to start from: the split's (a later line of one group replaces an earlier), else equal parts.
PorcentajesReparto porcentajesIniciales(const std::vector<domain::ProrrateoItem>& distribucionActual,
                                        const std::vector<domain::GrupoNegocio>& grupos);

// 100 ÷ n to two decimals for each group but the last, which takes what is left to 100, also to two decimals
// (three groups: 33.33, 33.33, 33.34). Empty with no groups.
PorcentajesReparto partesIguales(const std::vector<domain::GrupoNegocio>& grupos);

// Every value, also of groups that have no row.
double sumaPorcentajes(const PorcentajesReparto& porcentajes);
// Within 0.05 of 100 (99.96 and 100.04 pass, 99.94 and 100.06 do not).
bool esValido100(double suma);

// A typed percentage: the text read as a number (0 when it does not read as one), kept within 0 and 100.
double porcentajeDeTexto(const QString& texto);

// One line per group, in the groups' order, whose share is above 0: its percentage and its share of
// `montoTotal` to two decimals. Nothing corrects the cents the rounding leaves over; the ledger makes the
// shares add up when the entry is saved.
std::vector<domain::ProrrateoItem> lineasReparto(double montoTotal, const std::vector<domain::GrupoNegocio>& grupos,
                                                 const PorcentajesReparto& porcentajes);

} // namespace korvel::ui::erp
