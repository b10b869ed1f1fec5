/*
 * Maps a parked record to and from its SQLite table, with the text clave as key and its hash as
 * the value of isarId. The methods share one column order, from clave at 0 to tipo at 5.
 */
#include "app/data/models/local/registro_aparcado_cache.h"

#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

// Depends on clave alone, so parking the same record again gives the same number.
std::int64_t RegistroAparcadoCache::isarId() const {
    return platform::fastHash(clave);
}

const platform::LocalTable& RegistroAparcadoCache::table() {
    // A new column has to get the same position here, in bindTo and in readFrom.
    static const platform::LocalTable table{"RegistroAparcadoCache",
                                            "clave",
                                            {{"clave", ColumnKind::text},
                                             {"creadoEn", ColumnKind::integer},
                                             {"idNegocio", ColumnKind::text},
                                             {"idRegistro", ColumnKind::text},
                                             {"motivo", ColumnKind::text},
                                             {"tipo", ColumnKind::text}},
                                            {{"tipo"}}};
    return table;
}

void RegistroAparcadoCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, clave);
    // The date goes into an integer column and must be read back with dateTime, not as text.
    statement.bind(first + 1, creadoEn);
    statement.bind(first + 2, idNegocio);
    statement.bind(first + 3, idRegistro);
    statement.bind(first + 4, motivo);
    statement.bind(first + 5, tipo);
}

// Indexes start at 0, whereas bindTo counts from first.
RegistroAparcadoCache RegistroAparcadoCache::readFrom(const platform::SqliteStatement& statement) {
    RegistroAparcadoCache row;
    row.clave = statement.text(0);
    row.creadoEn = statement.dateTime(1);
    row.idNegocio = statement.text(2);
    row.idRegistro = statement.text(3);
    row.motivo = statement.text(4);
    row.tipo = statement.text(5);
    return row;
}

} // namespace korvel::data
