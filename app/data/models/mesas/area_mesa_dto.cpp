/*
 * Carries a table area between its backend row and the domain entity, with the same four values on
 * each side. Reading fills gaps with defaults: an empty id and name, active, and order 0.
 */
#include "app/data/models/mesas/area_mesa_dto.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

AreaMesaDto AreaMesaDto::fromJson(const json::Json& row) {
    AreaMesaDto dto;
    // When "id_area" is there, "id" is not looked at.
    dto.id = (json::has(row, "id_area") ? json::optText(row, "id_area") : json::optText(row, "id")).value_or(QString());
    dto.nombre = json::textOr(row, "nombre");
    dto.activa = json::flagOr(row, "activa", true);
    dto.orden = json::intOr(row, "orden", 0);
    return dto;
}

AreaMesaDto AreaMesaDto::fromDomain(const domain::AreaMesa& area) {
    // Filled by position, so the order here must follow the declaration of the fields.
    return AreaMesaDto{area.id, area.nombre, area.activa, area.orden};
}

json::Json AreaMesaDto::toJson() const {
    json::Json row = json::Json::object();
    // An area without an id is written without the key, not with an empty one.
    if (!id.isEmpty()) {
        row["id_area"] = json::text(id);
    }
    row["nombre"] = json::text(nombre);
    row["activa"] = activa;
    row["orden"] = orden;
    return row;
}

domain::AreaMesa AreaMesaDto::toDomain() const {
    return domain::AreaMesa{id, nombre, activa, orden};
}

} // namespace korvel::data
