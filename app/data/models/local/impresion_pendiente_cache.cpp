#include "app/data/models/local/impresion_pendiente_cache.h"

#include "app/platform/local_store/fast_hash.h"

namespace korvel::data {

using platform::ColumnKind;

std::int64_t ImpresionPendienteCache::isarId() const {
    return isarIdDe(idTrabajo);
}

std::int64_t ImpresionPendienteCache::isarIdDe(const QString& idTrabajo) {
    return platform::fastHash(idTrabajo);
}

QByteArray ImpresionPendienteCache::bytesDelTrabajo() const {
    return bytes.isEmpty() ? QByteArray::fromBase64(bytesBase64.toLatin1()) : bytes;
}

const platform::LocalTable& ImpresionPendienteCache::table() {
    static const platform::LocalTable table{"ImpresionPendienteCache",
                                            "idTrabajo",
                                            {{"bytesBase64", ColumnKind::text},
                                             {"creadoEn", ColumnKind::integer},
                                             {"descripcion", ColumnKind::text},
                                             {"estado", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"idTrabajo", ColumnKind::text},
                                             {"idVenta", ColumnKind::text},
                                             {"impresoraJson", ColumnKind::text},
                                             {"intentos", ColumnKind::integer},
                                             {"motivo", ColumnKind::text},
                                             {"bytes", ColumnKind::blob}},
                                            {{"creadoEn"}}};
    return table;
}

void ImpresionPendienteCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, bytesBase64);
    statement.bind(first + 1, creadoEn);
    statement.bind(first + 2, descripcion);
    statement.bind(first + 3, estado);
    statement.bind(first + 4, idNegocio);
    statement.bind(first + 5, idTrabajo);
    statement.bind(first + 6, idVenta);
    statement.bind(first + 7, impresoraJson);
    statement.bind(first + 8, intentos);
    statement.bind(first + 9, motivo);
    statement.bindBlob(first + 10, bytes);
}

ImpresionPendienteCache ImpresionPendienteCache::readFrom(const platform::SqliteStatement& statement) {
    ImpresionPendienteCache row;
    row.bytesBase64 = statement.text(0);
    row.creadoEn = statement.dateTime(1);
    row.descripcion = statement.text(2);
    row.estado = statement.text(3);
    row.idNegocio = statement.text(4);
    row.idTrabajo = statement.text(5);
    row.idVenta = statement.optionalText(6);
    row.impresoraJson = statement.text(7);
    row.intentos = static_cast<int>(statement.integer(8));
    row.motivo = statement.text(9);
    const std::string_view stored = statement.bytes(10);
    row.bytes = QByteArray(stored.data(), static_cast<qsizetype>(stored.size()));
    return row;
}

} // namespace korvel::data
