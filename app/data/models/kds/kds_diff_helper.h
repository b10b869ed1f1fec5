#pragma once

#include "app/core/json/json.h"
#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/estado_pedido.h"

#include <optional>
#include <vector>

namespace korvel::data {

// What an edited order's kitchen ticket is republished with.
struct KdsEditDiffResult {
    LineasKds items;
    MetaItemsKds estados;
    // The kitchen must look again (something cancelled or lowered, or added to a finished order).
    bool prioridad = false;
    // Something was added or increased.
    bool agregado = false;
};

// Compares an order before and after an edit with what the kitchen's ticket showed, so the kitchen keeps what
// it prepared, sees what is new ("_extra" parts, added lines) and what was cancelled ("canc_" parts). Pure.
class KdsDiffHelper {
public:
    // `anteriores`: the lines before the change by line id, in stored order; `editadas`: the lines sent;
    // `ticketAnterior`: the kitchen's previous record, when one was read; `guardada`: the order as stored
    // after the change, with its lines.
    static KdsEditDiffResult computeEditDiff(const LineasKds& anteriores,
                                             const std::vector<domain::DetalleVentaDraft>& editadas, bool modoImpresora,
                                             domain::EstadoPedido estadoAnterior,
                                             const std::optional<core::json::Json>& ticketAnterior,
                                             const domain::Venta& guardada);

    // "product|variant|option keys sorted by code unit|note|grams with 3 decimals|unit".
    static QString makeSig(const domain::DetalleVentaDraft& linea);
};

} // namespace korvel::data
