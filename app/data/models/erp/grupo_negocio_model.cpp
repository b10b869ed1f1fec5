/*
 * Carries a business group between its backend row and the domain entity, giving most missing
 * columns a default on reading and choosing on writing which optional keys to leave out.
 */
#include "app/data/models/erp/grupo_negocio_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

GrupoNegocioModel GrupoNegocioModel::fromJson(const json::Json& row) {
    GrupoNegocioModel model;
    model.idGrupo = json::textOr(row, "id_grupo");
    model.idNegocio = json::textOr(row, "id_negocio");
    model.nombre = json::textOr(row, "nombre");
    model.color = json::textOr(row, "color", QStringLiteral("#F59E0B"));
    model.icono = json::textOr(row, "icono", QStringLiteral("store"));
    // A whole number sent as a real is accepted: 3.0 gives 3.
    model.orden = static_cast<int>(json::truncatedOr(row, "orden", 0));
    model.balance = json::numberOr(row, "balance", 0.0);
    model.activo = json::flagOr(row, "activo", true);
    // Without a map the filter stays absent, and toJson then leaves the key out instead of writing
    // null.
    if (const json::Json* filtro = json::optObject(row, "filtro_catalogo")) {
        model.filtroCatalogo = *filtro;
    }
    model.creadoEn = json::lenientDateTime(row, "creado_en", false);
    model.actualizadoEn = json::lenientDateTime(row, "actualizado_en", false);
    return model;
}

GrupoNegocioModel GrupoNegocioModel::fromEntity(const domain::GrupoNegocio& grupo) {
    GrupoNegocioModel model;
    static_cast<domain::GrupoNegocio&>(model) = grupo;
    return model;
}

json::Json GrupoNegocioModel::toJson() const {
    json::Json row = json::Json::object();
    row["id_negocio"] = json::text(idNegocio);
    row["nombre"] = json::text(nombre);
    row["color"] = json::text(color);
    // Reading fills in "store", yet an entity can come without an icon, which is written as null.
    row["icono"] = json::textOrNull(icono);
    row["orden"] = orden;
    row["balance"] = json::real(balance);
    row["activo"] = activo;
    if (filtroCatalogo) {
        row["filtro_catalogo"] = *filtroCatalogo;
    }
    // An empty id means no id: the key is left out.
    if (!idGrupo.isEmpty()) {
        row["id_grupo"] = json::text(idGrupo);
    }
    return row;
}

} // namespace korvel::data
