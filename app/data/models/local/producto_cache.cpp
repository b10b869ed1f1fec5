#include "app/data/models/local/producto_cache.h"

#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using embedded::Json;
using platform::ColumnKind;

Json OpcionPersonalizacionCache::toJson() const {
    Json object = Json::object();
    embedded::put(object, "activo", activo);
    embedded::put(object, "idGrupo", idGrupo);
    embedded::put(object, "idOpcion", idOpcion);
    embedded::put(object, "nombreOpcion", nombreOpcion);
    embedded::put(object, "precioExtra", precioExtra);
    return object;
}

OpcionPersonalizacionCache OpcionPersonalizacionCache::fromJson(const Json& object) {
    return {embedded::flag(object, "activo"), embedded::text(object, "idGrupo"), embedded::text(object, "idOpcion"),
            embedded::text(object, "nombreOpcion"), embedded::real(object, "precioExtra")};
}

Json ProductoVarianteCache::toJson() const {
    Json object = Json::object();
    embedded::put(object, "activo", activo);
    embedded::put(object, "idProducto", idProducto);
    embedded::put(object, "idVariante", idVariante);
    embedded::put(object, "nombre", nombre);
    embedded::put(object, "precio", precio);
    embedded::put(object, "sku", sku);
    embedded::put(object, "stock", stock);
    return object;
}

ProductoVarianteCache ProductoVarianteCache::fromJson(const Json& object) {
    return {embedded::flag(object, "activo"),     embedded::text(object, "idProducto"),
            embedded::text(object, "idVariante"), embedded::text(object, "nombre"),
            embedded::real(object, "precio"),     embedded::text(object, "sku"),
            embedded::integer(object, "stock")};
}

Json GrupoPersonalizacionEmbedded::toJson() const {
    Json object = Json::object();
    embedded::put(object, "activo", activo);
    embedded::put(object, "etiquetaDistintiva", etiquetaDistintiva);
    embedded::put(object, "idGrupo", idGrupo);
    embedded::put(object, "idNegocio", idNegocio);
    embedded::put(object, "idOpcionCondicion", idOpcionCondicion);
    embedded::put(object, "idVarianteCondicion", idVarianteCondicion);
    embedded::put(object, "maxSeleccion", maxSeleccion);
    embedded::put(object, "minSeleccion", minSeleccion);
    embedded::put(object, "nombreGrupo", nombreGrupo);
    if (opciones) {
        Json list = Json::array();
        for (const auto& opcion : *opciones) {
            list.push_back(opcion.toJson());
        }
        object["opciones"] = std::move(list);
    } else {
        object["opciones"] = nullptr;
    }
    embedded::put(object, "permitirRepeticion", permitirRepeticion);
    return object;
}

GrupoPersonalizacionEmbedded GrupoPersonalizacionEmbedded::fromJson(const Json& object) {
    GrupoPersonalizacionEmbedded grupo;
    grupo.activo = embedded::flag(object, "activo");
    grupo.etiquetaDistintiva = embedded::text(object, "etiquetaDistintiva");
    grupo.idGrupo = embedded::text(object, "idGrupo");
    grupo.idNegocio = embedded::text(object, "idNegocio");
    grupo.idOpcionCondicion = embedded::text(object, "idOpcionCondicion");
    grupo.idVarianteCondicion = embedded::text(object, "idVarianteCondicion");
    grupo.maxSeleccion = embedded::integer(object, "maxSeleccion");
    grupo.minSeleccion = embedded::integer(object, "minSeleccion");
    grupo.nombreGrupo = embedded::text(object, "nombreGrupo");
    if (const auto found = object.find("opciones"); found != object.end() && found->is_array()) {
        std::vector<OpcionPersonalizacionCache> opciones;
        for (const Json& element : *found) {
            if (element.is_object()) {
                opciones.push_back(OpcionPersonalizacionCache::fromJson(element));
            }
        }
        grupo.opciones = std::move(opciones);
    }
    grupo.permitirRepeticion = embedded::flag(object, "permitirRepeticion");
    return grupo;
}

std::int64_t ProductoCache::isarId() const {
    return platform::fastHash(id);
}

const platform::LocalTable& ProductoCache::table() {
    static const platform::LocalTable table{"ProductoCache",
                                            "id",
                                            {{"activo", ColumnKind::integer},
                                             {"controlarStock", ColumnKind::integer},
                                             {"descripcion", ColumnKind::text},
                                             {"diasDisponible", ColumnKind::text},
                                             {"enStock", ColumnKind::real},
                                             {"gruposPersonalizacion", ColumnKind::text},
                                             {"horaDisponibleFin", ColumnKind::text},
                                             {"horaDisponibleInicio", ColumnKind::text},
                                             {"id", ColumnKind::text},
                                             {"idCategoria", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"imagenUrl", ColumnKind::text},
                                             {"modalidadServicio", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"paquetesCantidadJson", ColumnKind::text},
                                             {"precioBase", ColumnKind::real},
                                             {"publicadoB2c", ColumnKind::integer},
                                             {"sku", ColumnKind::text},
                                             {"tipoProducto", ColumnKind::text},
                                             {"unidadMedida", ColumnKind::text},
                                             {"variantes", ColumnKind::text}},
                                            {}};
    return table;
}

void ProductoCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activo);
    statement.bind(first + 1, controlarStock);
    statement.bind(first + 2, descripcion);
    statement.bind(first + 3, embedded::integerList(diasDisponible));
    statement.bind(first + 4, enStock);
    statement.bind(first + 5, embedded::encodeList(gruposPersonalizacion));
    statement.bind(first + 6, horaDisponibleFin);
    statement.bind(first + 7, horaDisponibleInicio);
    statement.bind(first + 8, id);
    statement.bind(first + 9, idCategoria);
    statement.bind(first + 10, idNegocio);
    statement.bind(first + 11, imagenUrl);
    statement.bind(first + 12, modalidadServicio);
    statement.bind(first + 13, nombre);
    statement.bind(first + 14, paquetesCantidadJson);
    statement.bind(first + 15, precioBase);
    statement.bind(first + 16, publicadoB2c);
    statement.bind(first + 17, sku);
    statement.bind(first + 18, tipoProducto);
    statement.bind(first + 19, unidadMedida);
    statement.bind(first + 20, embedded::encodeList(variantes));
}

ProductoCache ProductoCache::readFrom(const platform::SqliteStatement& statement) {
    ProductoCache row;
    row.activo = statement.boolean(0);
    row.controlarStock = statement.boolean(1);
    row.descripcion = statement.optionalText(2);
    row.diasDisponible = embedded::readIntegerList(statement.text(3));
    row.enStock = statement.real(4);
    row.gruposPersonalizacion = embedded::decodeList<GrupoPersonalizacionEmbedded>(statement.text(5));
    row.horaDisponibleFin = statement.text(6);
    row.horaDisponibleInicio = statement.text(7);
    row.id = statement.text(8);
    row.idCategoria = statement.optionalText(9);
    row.idNegocio = statement.text(10);
    row.imagenUrl = statement.optionalText(11);
    row.modalidadServicio = statement.optionalText(12);
    row.nombre = statement.text(13);
    row.paquetesCantidadJson = statement.optionalText(14);
    row.precioBase = statement.real(15);
    row.publicadoB2c = statement.boolean(16);
    row.sku = statement.optionalText(17);
    row.tipoProducto = statement.text(18);
    row.unidadMedida = statement.text(19);
    row.variantes = embedded::decodeList<ProductoVarianteCache>(statement.text(20));
    return row;
}

} // namespace korvel::data
