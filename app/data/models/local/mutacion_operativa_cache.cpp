/*
 * Moves a pending-operation record between memory and the local store. There is no conversion to a
 * domain object: code that uses the record works with its fields directly, and payloadJson passes
 * through as plain text without being parsed or checked. bindTo writes and readFrom reads by
 * position, both following the seven columns of table().
 */
#include "app/data/models/local/mutacion_operativa_cache.h"

#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

// Derived from idMutacion, not from idEntidad, so two mutations of the same entity get their
// numbers from different ids.
std::int64_t MutacionOperativaCache::isarId() const {
    return platform::fastHash(idMutacion);
}

const platform::LocalTable& MutacionOperativaCache::table() {
    static const platform::LocalTable table{"MutacionOperativaCache",
                                            "idMutacion",
                                            {{"creadoEn", ColumnKind::integer},
                                             {"idEntidad", ColumnKind::text},
                                             {"idMutacion", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"isSynced", ColumnKind::integer},
                                             {"payloadJson", ColumnKind::text},
                                             {"tipo", ColumnKind::text}},
                                            {{"isSynced"}, {"creadoEn"}}};
    return table;
}

// The value of column n goes to first + n: with first = 1, creadoEn takes 1 and tipo takes 7.
void MutacionOperativaCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, creadoEn);
    statement.bind(first + 1, idEntidad);
    statement.bind(first + 2, idMutacion);
    statement.bind(first + 3, idNegocio);
    statement.bind(first + 4, isSynced);
    statement.bind(first + 5, payloadJson);
    statement.bind(first + 6, tipo);
}

MutacionOperativaCache MutacionOperativaCache::readFrom(const platform::SqliteStatement& statement) {
    MutacionOperativaCache row;
    row.creadoEn = statement.dateTime(0);
    // Read as optional, so a mutation can be kept without naming an entity.
    row.idEntidad = statement.optionalText(1);
    row.idMutacion = statement.text(2);
    row.idNegocio = statement.text(3);
    row.isSynced = statement.boolean(4);
    row.payloadJson = statement.text(5);
    row.tipo = statement.text(6);
    return row;
}

} // namespace korvel::data
