#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/detalle_venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

namespace korvel::data {

// Conversions of sale lines: `detalles_venta` rows and cache-form line maps in, cache-form maps and
// order-procedure line arguments out.
class DetalleVentaModel {
public:
    DetalleVentaModel() = delete;

    // "id_detalle" and "id_venta" are required texts; amounts and the quantity are tolerant (unreadable
    // gives 0, a real quantity is truncated); a weight not above 0 is no weight.
    static domain::DetalleVenta fromJson(const core::json::Json& row);
    // The cache form's line map (`subtotalPos` is not written).
    static core::json::Json toCacheJson(const domain::DetalleVenta& detalle);
    // One element of the procedure argument "p_detalles"; the note goes under "notas".
    static core::json::Json draftToJson(const domain::DetalleVentaDraft& detalle);
};

} // namespace korvel::data
