/*
 * Maps customisation groups and their options between entities and JSON rows. The required texts
 * go through shared key lists, used by both reading and writing, and the other fields are handled
 * one by one. Reading a group also reads its nested options, while writing covers a single row.
 */
#include "app/data/models/catalogo/personalizacion_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/data/models/campos_registro.h"

namespace korvel::data {

using namespace core::json;

namespace {

using Opcion = OpcionPersonalizacionModel;
using Grupo = GrupoPersonalizacionModel;

// The texts every option and group row must have, in the order they are written.
constexpr campos::Campo<Opcion, QString> kTextosOpcion[] = {
    {"id", &Opcion::id}, {"id_grupo", &Opcion::idGrupo}, {"nombre", &Opcion::nombre}};
// One list drives both directions: a pair added here is at once required on reading and included
// on writing.
constexpr campos::Campo<Grupo, QString> kTextosGrupo[] = {
    {"id", &Grupo::id}, {"id_negocio", &Grupo::idNegocio}, {"nombre", &Grupo::nombre}};

} // namespace

OpcionPersonalizacionModel OpcionPersonalizacionModel::fromJson(const Json& row) {
    OpcionPersonalizacionModel o;
    campos::leer(row, o, kTextosOpcion);
    // An option without a price adds nothing to the product's.
    o.precioAdicional = numberOr(row, "precio_adicional", 0);
    o.disponible = flagOr(row, "disponible", true);
    return o;
}

Json OpcionPersonalizacionModel::toJson() const {
    Json out;
    campos::escribir(out, *this, kTextosOpcion);
    out["precio_adicional"] = real(precioAdicional);
    out["disponible"] = disponible;
    return out;
}

GrupoPersonalizacionModel GrupoPersonalizacionModel::fromJson(const Json& row,
                                                              const std::optional<QString>& idVarianteCondicion,
                                                              const std::optional<QString>& idOpcionCondicion) {
    GrupoPersonalizacionModel g;
    // Options keep the order of the array. One malformed option throws, and the whole group is
    // then refused.
    if (const Json* opciones = optArray(row, "opciones_modificadores")) {
        for (const Json& opcion : *opciones) {
            g.opciones.push_back(OpcionPersonalizacionModel::fromJson(opcion));
        }
    }
    campos::leer(row, g, kTextosGrupo);
    // The label lives under the key "descripcion" in the row; toJson uses the same key.
    g.etiquetaDistintiva = optText(row, "descripcion");
    // With both limits absent the group allows 0 to 1 selections, an optional single choice.
    g.minSelecciones = intOr(row, "min_selecciones", 0);
    g.maxSelecciones = intOr(row, "max_selecciones", 1);
    g.permitirRepeticion = flagOr(row, "permitir_repeticion", false);
    g.vincularCantidad = flagOr(row, "vincular_cantidad", false);
    g.activo = flagOr(row, "activo", true);
    // Each condition is settled on its own: given only a variant from the link, the group takes
    // that variant and still reads the option condition from its row.
    g.idVarianteCondicion = idVarianteCondicion ? idVarianteCondicion : optText(row, "id_variante_condicion");
    g.idOpcionCondicion = idOpcionCondicion ? idOpcionCondicion : optText(row, "id_opcion_condicion");
    return g;
}

// Reading this map back gives a group without options, and without conditions unless the caller
// passes them again.
Json GrupoPersonalizacionModel::toJson() const {
    Json out;
    campos::escribir(out, *this, kTextosGrupo);
    out["descripcion"] = textOrNull(etiquetaDistintiva);
    out["min_selecciones"] = minSelecciones;
    out["max_selecciones"] = maxSelecciones;
    out["permitir_repeticion"] = permitirRepeticion;
    out["vincular_cantidad"] = vincularCantidad;
    out["activo"] = activo;
    return out;
}

} // namespace korvel::data
