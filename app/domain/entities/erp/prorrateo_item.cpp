/*
 * Converts one share of a split to and from a JSON map with the same four keys. Reading puts an
 * empty text or 0 where a value is missing. The amount and the percentage travel independently:
 * neither direction derives one from the other.
 */
#include "app/domain/entities/erp/prorrateo_item.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::domain {

namespace json = core::json;

ProrrateoItem ProrrateoItem::fromMap(const nlohmann::ordered_json& map) {
    ProrrateoItem item;
    item.idGrupo = json::optTextForm(map, "id_grupo").value_or(QString());
    item.nombreGrupo = json::optTextForm(map, "nombre_grupo").value_or(QString());
    item.porcentaje = json::numberOr(map, "porcentaje", 0.0);
    item.monto = json::numberOr(map, "monto", 0.0);
    return item;
}

nlohmann::ordered_json ProrrateoItem::toMap() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["id_grupo"] = json::text(idGrupo);
    map["nombre_grupo"] = json::text(nombreGrupo);
    map["porcentaje"] = json::real(porcentaje);
    map["monto"] = json::real(monto);
    return map;
}

} // namespace korvel::domain
