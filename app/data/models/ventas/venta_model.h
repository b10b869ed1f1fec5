#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <optional>
#include <vector>

namespace korvel::data {

// Conversions of sales: `ventas` rows (with their joins) and the cache form in; the cache form and the
// arguments of the order-creation procedure out. Times are read into local time and written as UTC.
class VentaModel {
public:
    VentaModel() = delete;

    // Reads a backend row ("*, mesas(...), clientes(...), direcciones_cliente(...), detalles_venta(*)") or a
    // cache-form map. A non-empty `detalles` wins over the row's "detalles_venta". Throws TypeError,
    // FormatError or InvalidArgumentError when the row breaks a rule; nothing is returned then.
    static domain::Venta fromJson(const core::json::Json& row, std::vector<domain::DetalleVenta> detalles = {});

    // The cache form kept by the offline store and sent between terminals. `folioOffline`, when given and
    // not empty, replaces the sale's own provisional folio.
    static core::json::Json toCacheJson(const domain::Venta& venta,
                                        const std::optional<QString>& folioOffline = std::nullopt);

    // The named arguments of `fn_crear_pedido_pos` (the caller adds "p_id_venta"). Ids of backend records
    // and the counter name are trimmed, blank ones sent as null.
    static core::json::Json draftToRpcArgs(const domain::VentaDraft& draft);
    // The vehicle taken in with the order (a car wash's reception), as the order procedures name it.
    static void addRecepcionArgs(core::json::Json& args, const domain::VentaDraft& draft);
};

} // namespace korvel::data
