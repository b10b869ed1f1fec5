#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/venta.h"

#include <QSet>
#include <QString>

namespace korvel::data {

// Combines two copies of one sale that terminals held apart while the internet was down, without losing
// work: lines united, progress never going back, amounts the larger or the newer non-empty, and an official
// folio never replaced by a provisional ("OFF-") one. Pure.
class LanOrderMergeEngine {
public:
    // `existente` is this device's copy, `entrante` the one received.
    static domain::Venta mergeVentas(const domain::Venta& existente, const domain::Venta& entrante,
                                     const QSet<QString>& cancelledDetailIds = {});
    // The sale without that line; subtotal and total follow the remaining lines.
    static domain::Venta cancelItem(const domain::Venta& venta, const QString& idDetalle);

    // Two copies of a kitchen ticket record: items united, prepared/cancelled/delivered never cleared, an
    // official folio never replaced by a provisional one. `existente` may be null (none held).
    static core::json::Json mergeKdsTicketRaw(const core::json::Json* existente, const core::json::Json& entrante);

    static bool esFolioProvisional(const QString& folio);
};

} // namespace korvel::data
