/*
 * Stores JSON texts in a SQLite table under a text key, together with a date, and reads them back.
 */
#include "app/data/models/local/valor_local_cache.h"

#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

std::int64_t ValorLocalCache::isarId() const {
    return platform::fastHash(clave);
}

const platform::LocalTable& ValorLocalCache::table() {
    // Columns are in the order bindTo and readFrom count them, so actualizadoEn comes before the
    // key.
    static const platform::LocalTable table{
        "ValorLocalCache",
        "clave",
        {{"actualizadoEn", ColumnKind::integer}, {"clave", ColumnKind::text}, {"valorJson", ColumnKind::text}},
        {}};
    return table;
}

void ValorLocalCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, actualizadoEn);
    statement.bind(first + 1, clave);
    statement.bind(first + 2, valorJson);
}

ValorLocalCache ValorLocalCache::readFrom(const platform::SqliteStatement& statement) {
    ValorLocalCache row;
    row.actualizadoEn = statement.dateTime(0);
    row.clave = statement.text(1);
    // Returned as stored text; parsing it is left to the caller.
    row.valorJson = statement.text(2);
    return row;
}

} // namespace korvel::data
