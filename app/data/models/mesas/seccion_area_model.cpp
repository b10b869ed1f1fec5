/*
 * Converts the sections drawn inside an area between backend rows and the domain entity directly,
 * with no intermediate object. The business id is not part of the section: it is not kept on
 * reading, and the caller must supply it on writing.
 */
#include "app/data/models/mesas/seccion_area_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

domain::SeccionArea SeccionAreaModel::fromJson(const json::Json& row) {
    domain::SeccionArea seccion;
    seccion.id = json::textOr(row, "id_seccion");
    seccion.idArea = json::optText(row, "id_area");
    seccion.nombre = json::textOr(row, "nombre", QStringLiteral("Sección"));
    // A row without geometry gives a section of 180 by 180 placed at 100, 100.
    seccion.posX = json::numberOr(row, "pos_x", 100.0);
    seccion.posY = json::numberOr(row, "pos_y", 100.0);
    seccion.ancho = json::numberOr(row, "ancho", 180.0);
    seccion.alto = json::numberOr(row, "alto", 180.0);
    seccion.colorHex = json::textOr(row, "color_hex", QStringLiteral("#3B82F6"));
    seccion.bloqueado = json::flagOr(row, "bloqueado", false);
    return seccion;
}

json::Json SeccionAreaModel::toJson(const domain::SeccionArea& seccion, const QString& idNegocio) {
    json::Json row = json::Json::object();
    // A section with no id yet goes out without the key.
    if (!seccion.id.isEmpty()) {
        row["id_seccion"] = json::text(seccion.id);
    }
    row["id_negocio"] = json::text(idNegocio);
    // Unlike the id, a missing area is written as an explicit null.
    row["id_area"] = json::textOrNull(seccion.idArea);
    row["nombre"] = json::text(seccion.nombre);
    row["pos_x"] = json::real(seccion.posX);
    row["pos_y"] = json::real(seccion.posY);
    row["ancho"] = json::real(seccion.ancho);
    row["alto"] = json::real(seccion.alto);
    row["color_hex"] = json::text(seccion.colorHex);
    row["bloqueado"] = seccion.bloqueado;
    return row;
}

} // namespace korvel::data
