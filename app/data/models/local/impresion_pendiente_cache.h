#pragma once

#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace korvel::data {

// One print job kept on this device from the moment it is sent until its printer printed it (or the
// operator discarded it), so a dead printer or a closed program never loses a ticket.
struct ImpresionPendienteCache {
    QString idTrabajo;
    QString idNegocio;
    QString impresoraJson; // the target printer's JSON form
    // The job's bytes as they go to the printer, zlib-compressed (qCompress): a receipt shrinks to about
    // 40 %, and the store waits on the disk for every byte it keeps.
    QByteArray bytesComprimidos;
    QByteArray bytes;    // older files kept them uncompressed; read when `bytesComprimidos` is empty
    QString bytesBase64; // and before that as base64 text; read when both are empty
    QString descripcion; // "Ticket de venta", "Comanda Cocina 1"...
    // "espera", "reintentando", "fallo" or "incierto" (may have printed)
    QString estado;
    QString motivo;
    int intentos = 0;
    std::optional<QString> idVenta; // a customer receipt marks its sale printed once it prints
    QDateTime creadoEn;

    std::int64_t isarId() const;
    static std::int64_t isarIdDe(const QString& idTrabajo);
    QByteArray bytesDelTrabajo() const;
    void guardarBytes(const QByteArray& delTrabajo);

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static ImpresionPendienteCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
