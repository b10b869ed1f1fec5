/*
 * Moves a product category between the domain entity, a row in memory and its SQLite columns.
 * Saving goes through fromEntity and then bindTo; loading goes through readFrom and then toEntity.
 * The column list in table() sets the order that bindTo and readFrom follow by bare position, so
 * the three must change together. The list of days has no column kind of its own and travels as
 * JSON text.
 */
#include "app/data/models/local/categoria_cache.h"

#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

// Derived from idCategoria at each call and not kept as a column.
std::int64_t CategoriaCache::isarId() const {
    return platform::fastHash(idCategoria);
}

CategoriaCache CategoriaCache::fromEntity(const domain::Categoria& categoria) {
    CategoriaCache row;
    row.idCategoria = categoria.idCategoria;
    row.idNegocio = categoria.idNegocio;
    row.nombre = categoria.nombre;
    row.imagenUrl = categoria.imagenUrl;
    row.activo = categoria.activo;
    row.publicadoB2c = categoria.publicadoB2c;
    // Copied through iterators, so the entity may hold its days in another container or integer
    // width than the row's 64-bit vector.
    row.diasDisponible.assign(categoria.diasDisponible.begin(), categoria.diasDisponible.end());
    row.horaDisponibleInicio = categoria.horaDisponibleInicio;
    row.horaDisponibleFin = categoria.horaDisponibleFin;
    row.tipoProducto = categoria.tipoProducto;
    row.modalidadServicio = categoria.modalidadServicio;
    return row;
}

domain::Categoria CategoriaCache::toEntity() const {
    domain::Categoria categoria;
    categoria.idCategoria = idCategoria;
    categoria.idNegocio = idNegocio;
    categoria.nombre = nombre;
    categoria.imagenUrl = imagenUrl;
    categoria.activo = activo;
    categoria.publicadoB2c = publicadoB2c;
    categoria.diasDisponible.assign(diasDisponible.begin(), diasDisponible.end());
    categoria.horaDisponibleInicio = horaDisponibleInicio;
    categoria.horaDisponibleFin = horaDisponibleFin;
    categoria.tipoProducto = tipoProducto;
    categoria.modalidadServicio = modalidadServicio;
    return categoria;
}

// Built on the first call and shared by later ones, so the returned reference stays valid. Columns
// stand in alphabetical order; a new one shifts the positions after it in bindTo and readFrom.
const platform::LocalTable& CategoriaCache::table() {
    static const platform::LocalTable table{"CategoriaCache",
                                            "idCategoria",
                                            {{"activo", ColumnKind::integer},
                                             {"diasDisponible", ColumnKind::text},
                                             {"horaDisponibleFin", ColumnKind::text},
                                             {"horaDisponibleInicio", ColumnKind::text},
                                             {"idCategoria", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"imagenUrl", ColumnKind::text},
                                             {"modalidadServicio", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"publicadoB2c", ColumnKind::integer},
                                             {"tipoProducto", ColumnKind::text}},
                                            {}};
    return table;
}

// With first = 1, activo goes to position 1 and tipoProducto to position 11, so the caller must
// leave eleven consecutive places.
void CategoriaCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activo);
    statement.bind(first + 1, embedded::integerList(diasDisponible));
    statement.bind(first + 2, horaDisponibleFin);
    statement.bind(first + 3, horaDisponibleInicio);
    statement.bind(first + 4, idCategoria);
    statement.bind(first + 5, idNegocio);
    statement.bind(first + 6, imagenUrl);
    statement.bind(first + 7, modalidadServicio);
    statement.bind(first + 8, nombre);
    statement.bind(first + 9, publicadoB2c);
    statement.bind(first + 10, tipoProducto);
}

// Expects the columns from position 0 in table() order, whatever offset bindTo was given.
CategoriaCache CategoriaCache::readFrom(const platform::SqliteStatement& statement) {
    CategoriaCache row;
    row.activo = statement.boolean(0);
    // Text that is not a JSON array gives an empty list here, replacing the seven default days of
    // a new row.
    row.diasDisponible = embedded::readIntegerList(statement.text(1));
    row.horaDisponibleFin = statement.text(2);
    row.horaDisponibleInicio = statement.text(3);
    row.idCategoria = statement.text(4);
    row.idNegocio = statement.text(5);
    row.imagenUrl = statement.optionalText(6);
    row.modalidadServicio = statement.text(7);
    row.nombre = statement.text(8);
    row.publicadoB2c = statement.boolean(9);
    row.tipoProducto = statement.text(10);
    return row;
}

} // namespace korvel::data
