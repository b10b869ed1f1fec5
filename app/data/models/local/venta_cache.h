#pragma once

#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace korvel::data {

// One sale known on this device: the cached sale (today's history, detail, table overlay) and, while
// `isSynced` is false, a unit of the offline sales queue (a queued draft, a queued charge or both).
struct VentaCache {
    QString idVenta;
    QString idNegocio;
    bool isSynced = false;
    // The queued draft's map form, or "{}" when the row carries none.
    QString draftJson;
    std::optional<QString> cobroJson;
    // The sale's local cache form, lines under "detalles".
    std::optional<QString> ventaJson;
    QDateTime creadoEn;

    std::int64_t isarId() const;
    // The row carries a queued draft ("" and "{}" carry none).
    bool tieneDraft() const { return !draftJson.isEmpty() && draftJson != QStringLiteral("{}"); }

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static VentaCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
