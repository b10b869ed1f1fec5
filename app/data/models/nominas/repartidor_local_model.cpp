/*
 * Maps a courier row onto the fields inherited from the domain entity and back, leaving type
 * checks to the shared JSON helpers.
 */
#include "app/data/models/nominas/repartidor_local_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::data {

using namespace core::json;

RepartidorLocalModel RepartidorLocalModel::fromJson(const Json& row) {
    RepartidorLocalModel r;
    r.id = requiredText(row, "id");
    r.idNegocio = requiredText(row, "id_negocio");
    r.nombre = requiredText(row, "nombre");
    r.telefono = optText(row, "telefono");
    r.activo = flagOr(row, "activo", true);
    // A row without a creation time takes the current clock, so its value changes from one read to
    // the next.
    r.createdAt = optLocalDateTime(row, "created_at").value_or(core::Clock::now());
    return r;
}

Json RepartidorLocalModel::toJson() const {
    Json out;
    out["id"] = text(id);
    out["id_negocio"] = text(idNegocio);
    out["nombre"] = text(nombre);
    if (telefono) {
        out["telefono"] = text(*telefono);
    }
    out["activo"] = activo;
    return out;
}

} // namespace korvel::data
