/*
 * Reads place-search replies into suggestions to list and into the details of the one chosen.
 */
#include "app/data/models/clientes/lugar_buscado.h"

#include "app/core/json/json_read.h"

#include <QStringList>

namespace korvel::data {

namespace json = core::json;

PrediccionLugar PrediccionLugar::fromJson(const json::Json& prediccion) {
    PrediccionLugar p;
    p.placeId = json::textOr(prediccion, "place_id");
    // "Museo, Calle 60, Mérida" splits into the title "Museo" and the subtitle "Calle 60, Mérida".
    // An empty description is harmless, as value(0) never reads out of range.
    const QStringList piezas = json::textOr(prediccion, "description").split(QStringLiteral(", "));
    p.titulo = piezas.value(0);
    if (piezas.size() >= 2) {
        p.subtitulo = piezas.mid(1).join(QStringLiteral(", "));
    } else if (const json::Json* formato = json::optObject(prediccion, "structured_formatting")) {
        p.subtitulo = json::textOr(*formato, "secondary_text");
    }
    p.establecimiento = json::textFormList(prediccion, "types").contains(u"establishment");
    return p;
}

std::optional<DetalleLugar> DetalleLugar::fromJson(const json::Json& detalle) {
    const json::Json* geometria = json::optObject(detalle, "geometry");
    const json::Json* ubicacion = geometria != nullptr ? json::optObject(*geometria, "location") : nullptr;
    // A place is of use only with a position, so this test comes before any other field is read.
    // Passing it also proves that `detalle` is an object, which the call to value() below
    // requires.
    if (ubicacion == nullptr) {
        return std::nullopt;
    }
    DetalleLugar d;
    d.lat = json::numberOr(*ubicacion, "lat");
    d.lng = json::numberOr(*ubicacion, "lng");
    d.nombre = json::textOr(detalle, "name");
    d.direccionFormateada = json::textOr(detalle, "formatted_address");
    d.componentesJson = QString::fromStdString(detalle.value("address_components", json::Json::array()).dump());
    return d;
}

} // namespace korvel::data
