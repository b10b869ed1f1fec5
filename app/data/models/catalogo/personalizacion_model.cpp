#include "app/data/models/catalogo/personalizacion_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

using namespace core::json;

OpcionPersonalizacionModel OpcionPersonalizacionModel::fromEntity(const domain::OpcionPersonalizacion& opcion) {
    return {opcion};
}

OpcionPersonalizacionModel OpcionPersonalizacionModel::fromJson(const Json& row) {
    OpcionPersonalizacionModel o;
    o.id = requiredText(row, "id");
    o.idGrupo = requiredText(row, "id_grupo");
    o.nombre = requiredText(row, "nombre");
    o.precioAdicional = numberOr(row, "precio_adicional", 0);
    o.disponible = flagOr(row, "disponible", true);
    return o;
}

Json OpcionPersonalizacionModel::toJson() const {
    Json out;
    out["id"] = text(id);
    out["id_grupo"] = text(idGrupo);
    out["nombre"] = text(nombre);
    out["precio_adicional"] = real(precioAdicional);
    out["disponible"] = disponible;
    return out;
}

GrupoPersonalizacionModel GrupoPersonalizacionModel::fromEntity(const domain::GrupoPersonalizacion& grupo) {
    return {grupo};
}

GrupoPersonalizacionModel GrupoPersonalizacionModel::fromJson(const Json& row,
                                                              const std::optional<QString>& idVarianteCondicion,
                                                              const std::optional<QString>& idOpcionCondicion) {
    GrupoPersonalizacionModel g;
    if (const Json* opciones = optArray(row, "opciones_modificadores")) {
        for (const Json& opcion : *opciones) {
            g.opciones.push_back(OpcionPersonalizacionModel::fromJson(opcion));
        }
    }
    g.id = requiredText(row, "id");
    g.idNegocio = requiredText(row, "id_negocio");
    g.nombre = requiredText(row, "nombre");
    g.etiquetaDistintiva = optText(row, "descripcion");
    g.minSelecciones = intOr(row, "min_selecciones", 0);
    g.maxSelecciones = intOr(row, "max_selecciones", 1);
    g.permitirRepeticion = flagOr(row, "permitir_repeticion", false);
    g.vincularCantidad = flagOr(row, "vincular_cantidad", false);
    g.activo = flagOr(row, "activo", true);
    g.idVarianteCondicion = idVarianteCondicion ? idVarianteCondicion : optText(row, "id_variante_condicion");
    g.idOpcionCondicion = idOpcionCondicion ? idOpcionCondicion : optText(row, "id_opcion_condicion");
    return g;
}

Json GrupoPersonalizacionModel::toJson() const {
    Json out;
    out["id"] = text(id);
    out["id_negocio"] = text(idNegocio);
    out["nombre"] = text(nombre);
    out["descripcion"] = textOrNull(etiquetaDistintiva);
    out["min_selecciones"] = minSelecciones;
    out["max_selecciones"] = maxSelecciones;
    out["permitir_repeticion"] = permitirRepeticion;
    out["vincular_cantidad"] = vincularCantidad;
    out["activo"] = activo;
    return out;
}

} // namespace korvel::data
