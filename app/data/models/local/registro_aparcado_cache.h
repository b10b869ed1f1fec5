#pragma once

#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace korvel::data {

// A queued record the backend refused for good, set aside so the rest of its queue goes on. The record
// itself stays in its queue untouched; this row only names it, with the backend's reason, until an
// administrator sends it back.
struct RegistroAparcadoCache {
    // "venta:<sale id>" or "mutacion:<change id>".
    QString clave;
    // "venta" or "mutacion".
    QString tipo;
    QString idRegistro;
    QString idNegocio;
    QString motivo;
    QDateTime creadoEn;

    std::int64_t isarId() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static RegistroAparcadoCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
