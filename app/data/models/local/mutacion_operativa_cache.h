#pragma once

#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace korvel::data {

// One queued operational change (table state, table transfer, delivered order, activity-log entry,
// admin alert) waiting to be replayed against the backend.
struct MutacionOperativaCache {
    QString idMutacion;
    QString tipo;
    QString idNegocio;
    std::optional<QString> idEntidad;
    QString payloadJson;
    bool isSynced = false;
    QDateTime creadoEn;

    std::int64_t isarId() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static MutacionOperativaCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
