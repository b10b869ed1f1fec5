/*
 * Carries a business group between its domain object and an eight-column row. Saving runs
 * fromEntity and then bindTo; loading runs readFrom and then toEntity. Both statement methods
 * address columns by number and rely on the order listed in table(), so a column added in one
 * place must be added in the other two at the same position.
 */
#include "app/data/models/local/grupo_negocio_cache.h"

#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

// Depends on idGrupo alone, the column that table() names right after the table name, so a new
// balance or name does not change it.
std::int64_t GrupoNegocioCache::isarId() const {
    return platform::fastHash(idGrupo);
}

GrupoNegocioCache GrupoNegocioCache::fromEntity(const domain::GrupoNegocio& grupo) {
    GrupoNegocioCache row;
    row.idGrupo = grupo.idGrupo;
    row.idNegocio = grupo.idNegocio;
    row.nombre = grupo.nombre;
    row.color = grupo.color;
    row.icono = grupo.icono;
    row.orden = grupo.orden;
    row.balance = grupo.balance;
    row.activo = grupo.activo;
    return row;
}

// Fields of the entity that the row does not hold are left as a newly constructed GrupoNegocio has
// them.
domain::GrupoNegocio GrupoNegocioCache::toEntity() const {
    domain::GrupoNegocio grupo;
    grupo.idGrupo = idGrupo;
    grupo.idNegocio = idNegocio;
    grupo.nombre = nombre;
    grupo.color = color;
    grupo.icono = icono;
    // The row keeps orden as a 64-bit integer, so it goes through comoEntero before reaching the
    // entity.
    grupo.orden = embedded::comoEntero(orden);
    grupo.balance = balance;
    grupo.activo = activo;
    return grupo;
}

const platform::LocalTable& GrupoNegocioCache::table() {
    // The order here is the one used on disk access, not the struct's: activo is declared last in
    // the struct but is column 0.
    static const platform::LocalTable table{"GrupoNegocioCache",
                                            "idGrupo",
                                            {{"activo", ColumnKind::integer},
                                             {"balance", ColumnKind::real},
                                             {"color", ColumnKind::text},
                                             {"icono", ColumnKind::text},
                                             {"idGrupo", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"orden", ColumnKind::integer}},
                                            {{"idNegocio"}}};
    return table;
}

// With first = 1, activo is bound at 1 and orden at 8; readFrom later takes orden from column 7,
// because results are counted from zero.
void GrupoNegocioCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activo);
    statement.bind(first + 1, balance);
    statement.bind(first + 2, color);
    statement.bind(first + 3, icono);
    statement.bind(first + 4, idGrupo);
    statement.bind(first + 5, idNegocio);
    statement.bind(first + 6, nombre);
    statement.bind(first + 7, orden);
}

GrupoNegocioCache GrupoNegocioCache::readFrom(const platform::SqliteStatement& statement) {
    GrupoNegocioCache row;
    row.activo = statement.boolean(0);
    row.balance = statement.real(1);
    row.color = statement.text(2);
    // The icon is the one column read as optional, matching its field, so a group without an icon
    // stays without one.
    row.icono = statement.optionalText(3);
    row.idGrupo = statement.text(4);
    row.idNegocio = statement.text(5);
    row.nombre = statement.text(6);
    row.orden = statement.integer(7);
    return row;
}

} // namespace korvel::data
