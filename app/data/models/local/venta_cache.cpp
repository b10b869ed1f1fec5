/*
 * Maps one sale to and from its row in the local store. The table description, the binding and the
 * reading share one column order, set by position and not by name, so a column added or moved in
 * one of them must be moved in all three. Rows are described as keyed by the sale id, and the
 * numeric id is derived from that same text.
 */
#include "app/data/models/local/venta_cache.h"

#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

// Computed from the sale id alone, so it stays the same however the drafts, the charge or the sync
// flag change.
std::int64_t VentaCache::isarId() const {
    return platform::fastHash(idVenta);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const platform::LocalTable& VentaCache::table() {
    static const platform::LocalTable table{"VentaCache",
                                            "idVenta",
                                            {{"cobroJson", ColumnKind::text},
                                             {"creadoEn", ColumnKind::integer},
                                             {"draftJson", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"idVenta", ColumnKind::text},
                                             {"isSynced", ColumnKind::integer},
                                             {"ventaJson", ColumnKind::text}},
                                            // The queue in order: the newest waiting row, the waiting rows.
                                            {{"isSynced", false, "creadoEn", true}}};
    return table;
}

// With first = 1, cobroJson goes to parameter 1 and ventaJson to parameter 7.
void VentaCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, cobroJson);
    statement.bind(first + 1, creadoEn);
    statement.bind(first + 2, draftJson);
    statement.bind(first + 3, idNegocio);
    statement.bind(first + 4, idVenta);
    statement.bind(first + 5, isSynced);
    statement.bind(first + 6, ventaJson);
}

// Columns count from 0 here, whatever offset the binding used.
VentaCache VentaCache::readFrom(const platform::SqliteStatement& statement) {
    VentaCache row;
    row.cobroJson = statement.optionalText(0);
    row.creadoEn = statement.dateTime(1);
    row.draftJson = statement.text(2);
    row.idNegocio = statement.text(3);
    row.idVenta = statement.text(4);
    row.isSynced = statement.boolean(5);
    row.ventaJson = statement.optionalText(6);
    return row;
}

} // namespace korvel::data
