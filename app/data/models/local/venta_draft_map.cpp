#include "app/data/models/local/venta_draft_map.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <cmath>

namespace korvel::data {

namespace json = core::json;
using json::Json;

namespace {

// The queue's own rules on top of the draft reader: a line needs its product and its amounts, its
// quantity is truncated, and an option that is not a map reads as an empty one.
Json lineaNormalizada(const Json& linea) {
    json::requiredText(linea, "idProducto");
    const double cantidad = json::requiredNumber(linea, "cantidad");
    json::requiredNumber(linea, "precioUnitario");
    json::requiredNumber(linea, "subtotal");
    Json copia = linea;
    copia["cantidad"] = static_cast<qint64>(std::trunc(cantidad));
    if (const Json* opciones = json::optArray(linea, "opciones")) {
        Json lista = Json::array();
        for (const Json& opcion : *opciones) {
            lista.push_back(opcion.is_object() ? opcion : Json::object());
        }
        copia["opciones"] = std::move(lista);
    }
    return copia;
}

} // namespace

Json draftToMap(const domain::VentaDraft& draft) {
    // The draft's own map, but the scheduled time as an instant: a queue replayed after a change of time
    // zone must still book the same moment.
    Json map = draft.toJson();
    map["agendadoPara"] = json::utcOrNull(draft.agendadoPara);
    return map;
}

domain::VentaDraft draftFromMap(const Json& map) {
    Json normalizado = map;
    if (const Json* detalles = json::optArray(map, "detalles")) {
        Json lineas = Json::array();
        for (const Json& linea : *detalles) {
            lineas.push_back(lineaNormalizada(linea));
        }
        normalizado["detalles"] = std::move(lineas);
    }
    json::requiredText(map, "idNegocio");
    json::requiredText(map, "idUsuario");
    json::requiredText(map, "tipoEntrega");
    return domain::VentaDraft::fromJson(normalizado);
}

} // namespace korvel::data
