/*
 * Carries a ledger category between its domain entity, a row in memory and SQLite. fromEntity and
 * bindTo serve the save, readFrom and toEntity the load. The round trip loses data: the system
 * flag is not stored, and a loaded category is marked non-system. Column order lives in table(),
 * and bindTo and readFrom repeat it as bare numbers, so a new column must be added in all three.
 */
#include "app/data/models/local/erp_categoria_cache.h"

#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

// Hashes the same field that table() names as the id, so both refer to the same row.
std::int64_t ErpCategoriaCache::isarId() const {
    return platform::fastHash(idCategoriaErp);
}

ErpCategoriaCache ErpCategoriaCache::fromEntity(const domain::ErpCategoria& categoria) {
    ErpCategoriaCache row;
    row.idCategoriaErp = categoria.idCategoriaErp;
    row.idNegocio = categoria.idNegocio;
    row.idCategoriaPadre = categoria.idCategoriaPadre;
    row.idGrupo = categoria.idGrupo;
    row.nombre = categoria.nombre;
    row.tipo = categoria.tipo;
    row.icono = categoria.icono;
    row.color = categoria.color;
    row.presupuestoMensual = categoria.presupuestoMensual;
    row.orden = categoria.orden;
    row.activo = categoria.activo;
    return row;
}

domain::ErpCategoria ErpCategoriaCache::toEntity() const {
    domain::ErpCategoria categoria;
    categoria.idCategoriaErp = idCategoriaErp;
    categoria.idNegocio = idNegocio;
    categoria.idCategoriaPadre = idCategoriaPadre;
    categoria.idGrupo = idGrupo;
    categoria.nombre = nombre;
    categoria.tipo = tipo;
    categoria.icono = icono;
    categoria.color = color;
    categoria.presupuestoMensual = presupuestoMensual;
    // The column holds 64 bits and the entity an int; a value outside the int range is moved to
    // the nearest limit instead of wrapping.
    categoria.orden = embedded::comoEntero(orden);
    categoria.activo = activo;
    // The row has no such field, so the flag is set here explicitly; saving a system category and
    // loading it back gives false.
    categoria.esSistema = false;
    return categoria;
}

// Columns are alphabetical, with idCategoriaErp in fourth place, hence offset 3 in bindTo and
// column 3 in readFrom.
const platform::LocalTable& ErpCategoriaCache::table() {
    static const platform::LocalTable table{"ErpCategoriaCache",
                                            "idCategoriaErp",
                                            {{"activo", ColumnKind::integer},
                                             {"color", ColumnKind::text},
                                             {"icono", ColumnKind::text},
                                             {"idCategoriaErp", ColumnKind::text},
                                             {"idCategoriaPadre", ColumnKind::text},
                                             {"idGrupo", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"orden", ColumnKind::integer},
                                             {"presupuestoMensual", ColumnKind::real},
                                             {"tipo", ColumnKind::text}},
                                            {{"idNegocio"}, {"idGrupo"}, {"tipo"}}};
    return table;
}

// With first = 1 the row fills positions 1 to 11.
void ErpCategoriaCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activo);
    statement.bind(first + 1, color);
    statement.bind(first + 2, icono);
    statement.bind(first + 3, idCategoriaErp);
    statement.bind(first + 4, idCategoriaPadre);
    statement.bind(first + 5, idGrupo);
    statement.bind(first + 6, idNegocio);
    statement.bind(first + 7, nombre);
    statement.bind(first + 8, orden);
    statement.bind(first + 9, presupuestoMensual);
    statement.bind(first + 10, tipo);
}

ErpCategoriaCache ErpCategoriaCache::readFrom(const platform::SqliteStatement& statement) {
    ErpCategoriaCache row;
    row.activo = statement.boolean(0);
    row.color = statement.text(1);
    row.icono = statement.text(2);
    row.idCategoriaErp = statement.text(3);
    // The parent and the group may be missing, so these two use optionalText; the other text
    // columns here are read as plain text.
    row.idCategoriaPadre = statement.optionalText(4);
    row.idGrupo = statement.optionalText(5);
    row.idNegocio = statement.text(6);
    row.nombre = statement.text(7);
    row.orden = statement.integer(8);
    row.presupuestoMensual = statement.real(9);
    row.tipo = statement.text(10);
    return row;
}

} // namespace korvel::data
