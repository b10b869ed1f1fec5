#include "app/data/models/local/erp_categoria_cache.h"

#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

std::int64_t ErpCategoriaCache::isarId() const {
    return platform::fastHash(idCategoriaErp);
}

ErpCategoriaCache ErpCategoriaCache::fromEntity(const domain::ErpCategoria& categoria) {
    ErpCategoriaCache row;
    row.idCategoriaErp = categoria.idCategoriaErp;
    row.idNegocio = categoria.idNegocio;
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
    categoria.idGrupo = idGrupo;
    categoria.nombre = nombre;
    categoria.tipo = tipo;
    categoria.icono = icono;
    categoria.color = color;
    categoria.presupuestoMensual = presupuestoMensual;
    categoria.orden = embedded::comoEntero(orden);
    categoria.activo = activo;
    categoria.esSistema = false;
    return categoria;
}

const platform::LocalTable& ErpCategoriaCache::table() {
    static const platform::LocalTable table{"ErpCategoriaCache",
                                            "idCategoriaErp",
                                            {{"activo", ColumnKind::integer},
                                             {"color", ColumnKind::text},
                                             {"icono", ColumnKind::text},
                                             {"idCategoriaErp", ColumnKind::text},
                                             {"idGrupo", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"nombre", ColumnKind::text},
                                             {"orden", ColumnKind::integer},
                                             {"presupuestoMensual", ColumnKind::real},
                                             {"tipo", ColumnKind::text}},
                                            {{"idNegocio"}, {"idGrupo"}, {"tipo"}}};
    return table;
}

void ErpCategoriaCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, activo);
    statement.bind(first + 1, color);
    statement.bind(first + 2, icono);
    statement.bind(first + 3, idCategoriaErp);
    statement.bind(first + 4, idGrupo);
    statement.bind(first + 5, idNegocio);
    statement.bind(first + 6, nombre);
    statement.bind(first + 7, orden);
    statement.bind(first + 8, presupuestoMensual);
    statement.bind(first + 9, tipo);
}

ErpCategoriaCache ErpCategoriaCache::readFrom(const platform::SqliteStatement& statement) {
    ErpCategoriaCache row;
    row.activo = statement.boolean(0);
    row.color = statement.text(1);
    row.icono = statement.text(2);
    row.idCategoriaErp = statement.text(3);
    row.idGrupo = statement.optionalText(4);
    row.idNegocio = statement.text(5);
    row.nombre = statement.text(6);
    row.orden = statement.integer(7);
    row.presupuestoMensual = statement.real(8);
    row.tipo = statement.text(9);
    return row;
}

} // namespace korvel::data
