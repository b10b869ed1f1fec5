/*
 * Maps an `erp_categorias` row to a category and back, with defaults for absent columns. The two
 * directions are not symmetric: toJson leaves out some unset ids and both times, so its row can
 * hold fewer keys than the one read.
 */
#include "app/data/models/erp/erp_categoria_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

ErpCategoriaModel ErpCategoriaModel::fromJson(const json::Json& row) {
    ErpCategoriaModel model;
    model.idCategoriaErp = json::textOr(row, "id_categoria_erp");
    model.idNegocio = json::textOr(row, "id_negocio");
    model.idCategoriaPadre = json::optText(row, "id_categoria_padre");
    model.idProveedor = json::optText(row, "id_proveedor");
    model.idEmpleado = json::optText(row, "id_empleado");
    model.esSistema = json::flagOr(row, "es_sistema", false);
    model.idGrupo = json::optText(row, "id_grupo");
    model.nombre = json::textOr(row, "nombre");
    // A row without these three columns reads as an expense category with the "tag" icon and the
    // colour #10B981.
    model.tipo = json::textOr(row, "tipo", QStringLiteral("gasto"));
    model.icono = json::textOr(row, "icono", QStringLiteral("tag"));
    model.color = json::textOr(row, "color", QStringLiteral("#10B981"));
    model.presupuestoMensual = json::numberOr(row, "presupuesto_mensual", 0.0);
    // A fractional position is cut towards zero: 2.7 becomes 2.
    model.orden = static_cast<int>(json::truncatedOr(row, "orden", 0));
    // A row without the column counts as active.
    model.activo = json::flagOr(row, "activo", true);
    // Times are read as stored, without conversion to local time.
    model.creadoEn = json::lenientDateTime(row, "creado_en", false);
    model.actualizadoEn = json::lenientDateTime(row, "actualizado_en", false);
    return model;
}

// Assigns the entity to the model's base part; the model adds no fields, so this copies
// everything.
ErpCategoriaModel ErpCategoriaModel::fromEntity(const domain::ErpCategoria& categoria) {
    ErpCategoriaModel model;
    static_cast<domain::ErpCategoria&>(model) = categoria;
    return model;
}

json::Json ErpCategoriaModel::toJson() const {
    json::Json row = json::Json::object();
    // An empty id leaves the key out, so the row never carries empty text as its identifier.
    if (!idCategoriaErp.isEmpty()) {
        row["id_categoria_erp"] = json::text(idCategoriaErp);
    }
    row["id_negocio"] = json::text(idNegocio);
    // Parent, supplier and employee are written when set and have no key otherwise. The group
    // below differs: it goes out as null when unset.
    if (idCategoriaPadre) {
        row["id_categoria_padre"] = json::text(*idCategoriaPadre);
    }
    if (idProveedor) {
        row["id_proveedor"] = json::text(*idProveedor);
    }
    if (idEmpleado) {
        row["id_empleado"] = json::text(*idEmpleado);
    }
    row["es_sistema"] = esSistema;
    row["id_grupo"] = json::textOrNull(idGrupo);
    row["nombre"] = json::text(nombre);
    row["tipo"] = json::text(tipo);
    row["icono"] = json::text(icono);
    row["color"] = json::text(color);
    row["presupuesto_mensual"] = json::real(presupuestoMensual);
    row["orden"] = orden;
    row["activo"] = activo;
    return row;
}

} // namespace korvel::data
