#pragma once

#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace korvel::data {

// One named value of the local store (a JSON text under a key): the offline cash queues and their caches,
// which must survive a power cut as the offline sales do.
struct ValorLocalCache {
    QString clave;
    QString valorJson;
    QDateTime actualizadoEn;

    std::int64_t isarId() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static ValorLocalCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
