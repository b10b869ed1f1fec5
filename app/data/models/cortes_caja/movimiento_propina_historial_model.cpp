/*
 * Reads one tip jar history entry leniently and writes it back: absent values get defaults, so a
 * sparse row still gives a usable entry.
 */
#include "app/data/models/cortes_caja/movimiento_propina_historial_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::data {

namespace json = core::json;

MovimientoPropinaHistorialModel MovimientoPropinaHistorialModel::fromJson(const json::Json& row) {
    MovimientoPropinaHistorialModel model;
    // `true` asks for local time, and toJson turns it back to UTC. The fallback is the moment of
    // reading, so the same undated row read twice gets two different dates.
    model.fecha = json::lenientDateTime(row, "fecha", true).value_or(core::Clock::now());
    model.id = json::optTextForm(row, "id").value_or(QString());
    // A row without these keys reads as an "abono_propina" of 0.0 paid in "efectivo".
    model.tipo = json::optTextForm(row, "tipo").value_or(QStringLiteral("abono_propina"));
    model.monto = json::numberOr(row, "monto", 0.0);
    model.concepto = json::optTextForm(row, "concepto").value_or(QString());
    model.metodoPago = json::optTextForm(row, "metodo_pago").value_or(QStringLiteral("efectivo"));
    return model;
}

json::Json MovimientoPropinaHistorialModel::toJson() const {
    json::Json row = json::Json::object();
    row["id"] = json::text(id);
    row["tipo"] = json::text(tipo);
    row["monto"] = json::real(monto);
    row["concepto"] = json::text(concepto);
    row["metodo_pago"] = json::text(metodoPago);
    row["fecha"] = json::text(json::utcIso(fecha));
    return row;
}

} // namespace korvel::data
