/*
 * Turns a modifier group with its nested options into a flat nine-column row and back. On the way
 * in, fromEntity builds the row and bindTo puts its fields on a statement; on the way out,
 * readFrom rebuilds the row from a result and toEntity makes the domain object. The column list in
 * table() sets the order that bindTo and readFrom both count by, so the three must change
 * together.
 */
#include "app/data/models/local/grupo_modificador_cache.h"

#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

// The number comes from idGrupo alone, so renaming a group or changing its options leaves it the
// same.
std::int64_t GrupoModificadorCache::isarId() const {
    return platform::fastHash(idGrupo);
}

GrupoModificadorCache GrupoModificadorCache::fromEntity(const domain::GrupoPersonalizacion& grupo) {
    GrupoModificadorCache row;
    row.idGrupo = grupo.id;
    row.idNegocio = grupo.idNegocio;
    row.nombreGrupo = grupo.nombre;
    row.etiquetaDistintiva = grupo.etiquetaDistintiva;
    row.minSeleccion = grupo.minSelecciones;
    row.maxSeleccion = grupo.maxSelecciones;
    row.permitirRepeticion = grupo.permitirRepeticion;
    row.activo = grupo.activo;
    // Options are converted in the entity's order, and toEntity walks them the same way, so the
    // two conversions keep their sequence.
    for (const auto& opcion : grupo.opciones) {
        row.opciones.push_back(OpcionPersonalizacionCache::fromEntity(opcion));
    }
    return row;
}

domain::GrupoPersonalizacion GrupoModificadorCache::toEntity() const {
    domain::GrupoPersonalizacion grupo;
    grupo.id = idGrupo;
    grupo.idNegocio = idNegocio;
    grupo.nombre = nombreGrupo;
    grupo.etiquetaDistintiva = etiquetaDistintiva;
    grupo.minSelecciones = embedded::comoEntero(minSeleccion);
    grupo.maxSelecciones = embedded::comoEntero(maxSeleccion);
    grupo.permitirRepeticion = permitirRepeticion;
    grupo.activo = activo;
    // The row has no field for the quantity link, so it comes back false even when the group given
    // to fromEntity had it set.
    grupo.vincularCantidad = false;
    for (const auto& opcion : opciones) {
        grupo.opciones.push_back(opcion.toEntity());
    }
    return grupo;
}

const platform::LocalTable& GrupoModificadorCache::table() {
    // Built on the first call and shared afterwards. Positions count from the top of this list,
    // activo being 0 and permitirRepeticion 8, whatever order the struct declares its fields in.
    static const platform::LocalTable table{"GrupoModificadorCache",
                                            "idGrupo",
                                            {{"activo", ColumnKind::integer},
                                             {"etiquetaDistintiva", ColumnKind::text},
                                             {"idGrupo", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"maxSeleccion", ColumnKind::integer},
                                             {"minSeleccion", ColumnKind::integer},
                                             {"nombreGrupo", ColumnKind::text},
                                             {"opciones", ColumnKind::text},
                                             {"permitirRepeticion", ColumnKind::integer}},
                                            {}};
    return table;
}

// The value of column n goes to first + n: with first = 1, activo takes 1 and permitirRepeticion
// takes 9. The number from isarId is not bound here.
void GrupoModificadorCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activo);
    statement.bind(first + 1, etiquetaDistintiva);
    statement.bind(first + 2, idGrupo);
    statement.bind(first + 3, idNegocio);
    statement.bind(first + 4, maxSeleccion);
    statement.bind(first + 5, minSeleccion);
    statement.bind(first + 6, nombreGrupo);
    // The options have no columns of their own: the whole list is packed into one text value,
    // which readFrom unpacks with decodeList for the same element type.
    statement.bind(first + 7, embedded::encodeList(opciones));
    statement.bind(first + 8, permitirRepeticion);
}

// Indexes count from zero with no offset, so the result must begin with the columns of table(), in
// that order.
GrupoModificadorCache GrupoModificadorCache::readFrom(const platform::SqliteStatement& statement) {
    GrupoModificadorCache row;
    row.activo = statement.boolean(0);
    row.etiquetaDistintiva = statement.optionalText(1);
    row.idGrupo = statement.text(2);
    row.idNegocio = statement.text(3);
    row.maxSeleccion = statement.integer(4);
    row.minSeleccion = statement.integer(5);
    row.nombreGrupo = statement.text(6);
    row.opciones = embedded::decodeList<OpcionPersonalizacionCache>(statement.text(7));
    row.permitirRepeticion = statement.boolean(8);
    return row;
}

} // namespace korvel::data
