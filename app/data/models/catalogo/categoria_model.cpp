/*
 * Maps a category between its domain entity and its JSON row, using the same keys in both
 * directions. Reading insists on the ids and the name and gives the remaining fields a fallback.
 */
#include "app/data/models/catalogo/categoria_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

using namespace core::json;

CategoriaModel CategoriaModel::fromEntity(const domain::Categoria& categoria) {
    // The braces initialise the base part directly, which works only while the model stays an
    // aggregate; a constructor declared in it would break this line.
    return {categoria};
}

CategoriaModel CategoriaModel::fromJson(const Json& row) {
    CategoriaModel c;
    c.idCategoria = requiredText(row, "id_categoria");
    c.idNegocio = requiredText(row, "id_negocio");
    c.nombre = requiredText(row, "nombre");
    c.imagenUrl = optText(row, "imagen_url");
    c.activo = flagOr(row, "activo", true);
    c.publicadoB2c = trueOnlyUnlessAbsent(row, "publicado_b2c");
    // Without a list in the row, the entity's own initial days stay in place.
    if (auto dias = optTruncatedIntList(row, "dias_disponible")) {
        c.diasDisponible = std::move(*dias);
    }
    // The fallback hours span the whole day, 00:00:00 to 23:59:59, so a category without a
    // schedule is not limited by time.
    c.horaDisponibleInicio = textOr(row, "hora_disponible_inicio", QStringLiteral("00:00:00"));
    c.horaDisponibleFin = textOr(row, "hora_disponible_fin", QStringLiteral("23:59:59"));
    c.tipoProducto = textOr(row, "tipo_producto", QStringLiteral("fisico"));
    c.modalidadServicio = textOr(row, "modalidad_servicio", QStringLiteral("general"));
    return c;
}

Json CategoriaModel::toJson(bool incluirTipoProducto) const {
    Json out;
    out["id_categoria"] = text(idCategoria);
    out["id_negocio"] = text(idNegocio);
    out["nombre"] = text(nombre);
    out["imagen_url"] = textOrNull(imagenUrl);
    out["activo"] = activo;
    out["publicado_b2c"] = publicadoB2c;
    out["dias_disponible"] = diasDisponible;
    out["hora_disponible_inicio"] = text(horaDisponibleInicio);
    out["hora_disponible_fin"] = text(horaDisponibleFin);
    // A map written without this key reads back as "fisico", whatever the category held.
    if (incluirTipoProducto) {
        out["tipo_producto"] = text(tipoProducto);
    }
    out["modalidad_servicio"] = text(modalidadServicio);
    return out;
}

} // namespace korvel::data
