#pragma once

#include "app/domain/entities/erp/erp_merma.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// The waste screen's list and figures over the loaded records; plain functions, so they are tested and measured
// without an event loop.

// The records, in their order, whose reason is `filtro` (none: any) and, when `busqueda` is not empty, whose
// product, variant, notes or reason label contains it (both lower-cased, blanks kept).
std::vector<domain::ErpMerma> filtrarMermas(const std::vector<domain::ErpMerma>& mermas,
                                            const std::optional<domain::ErpMotivoMerma>& filtro,
                                            const QString& busqueda);
// The sum of the losses, made in centavos.
double totalPerdidaMermas(const std::vector<domain::ErpMerma>& mermas);
// The sum of the quantities, whatever their units.
double totalUnidadesMermadas(const std::vector<domain::ErpMerma>& mermas);
// The reason with the greatest summed loss; a tie goes to the reason that appears first in `mermas`, and when
// every loss is 0 the first record's reason. None without records.
std::optional<domain::ErpMotivoMerma> motivoPrevalente(const std::vector<domain::ErpMerma>& mermas);

// A record's loss, `cantidad` × `costoUnitario`, to the centavo.
double perdidaDe(double cantidad, double costoUnitario);
// A number as typed in the form: every "," read as "."; text that is not a number counts as 0.
double numeroTecleado(const QString& texto);
// Whether the typed text is a number at all ("1.000,5" is not).
bool esNumeroTecleado(const QString& texto);

} // namespace korvel::ui
