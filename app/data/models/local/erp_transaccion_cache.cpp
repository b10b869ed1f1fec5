#include "app/data/models/local/erp_transaccion_cache.h"

#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

std::int64_t ErpTransaccionCache::isarId() const {
    return platform::fastHash(idTransaccion);
}

const platform::LocalTable& ErpTransaccionCache::table() {
    static const platform::LocalTable table{"ErpTransaccionCache",
                                            "idTransaccion",
                                            {{"actualizadoEn", ColumnKind::integer},
                                             {"comprobantes", ColumnKind::text},
                                             {"creadoEn", ColumnKind::integer},
                                             {"descripcion", ColumnKind::text},
                                             {"distribucionProrrateoJson", ColumnKind::text},
                                             {"etiquetas", ColumnKind::text},
                                             {"fecha", ColumnKind::integer},
                                             {"idCategoriaErp", ColumnKind::text},
                                             {"idGrupo", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"idTransaccion", ColumnKind::text},
                                             {"idUsuario", ColumnKind::text},
                                             {"metodoPago", ColumnKind::text},
                                             {"monto", ColumnKind::real},
                                             {"tipo", ColumnKind::text},
                                             {"tipoAsignacion", ColumnKind::text}},
                                            {{"idNegocio"}, {"idGrupo"}, {"idCategoriaErp"}, {"tipo"}, {"fecha"}}};
    return table;
}

void ErpTransaccionCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, actualizadoEn);
    statement.bind(first + 1, embedded::textList(comprobantes));
    statement.bind(first + 2, creadoEn);
    statement.bind(first + 3, descripcion);
    statement.bind(first + 4, distribucionProrrateoJson);
    statement.bind(first + 5, embedded::textList(etiquetas));
    statement.bind(first + 6, fecha);
    statement.bind(first + 7, idCategoriaErp);
    statement.bind(first + 8, idGrupo);
    statement.bind(first + 9, idNegocio);
    statement.bind(first + 10, idTransaccion);
    statement.bind(first + 11, idUsuario);
    statement.bind(first + 12, metodoPago);
    statement.bind(first + 13, monto);
    statement.bind(first + 14, tipo);
    statement.bind(first + 15, tipoAsignacion);
}

ErpTransaccionCache ErpTransaccionCache::readFrom(const platform::SqliteStatement& statement) {
    ErpTransaccionCache row;
    row.actualizadoEn = statement.optionalDateTime(0);
    row.comprobantes = embedded::readTextList(statement.text(1));
    row.creadoEn = statement.optionalDateTime(2);
    row.descripcion = statement.optionalText(3);
    row.distribucionProrrateoJson = statement.optionalText(4);
    row.etiquetas = embedded::readTextList(statement.text(5));
    row.fecha = statement.dateTime(6);
    row.idCategoriaErp = statement.optionalText(7);
    row.idGrupo = statement.optionalText(8);
    row.idNegocio = statement.text(9);
    row.idTransaccion = statement.text(10);
    row.idUsuario = statement.optionalText(11);
    row.metodoPago = statement.text(12);
    row.monto = statement.real(13);
    row.tipo = statement.text(14);
    row.tipoAsignacion = statement.text(15);
    return row;
}

} // namespace korvel::data
