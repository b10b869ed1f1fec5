/*
 * Holds a single JSON text under one fixed key in the collection of local values: guardar writes
 * it, leer returns it and borrar removes it.
 */
#include "app/data/datasources/local/ticket_en_curso_local_data_source.h"

#include "app/data/models/local/valor_local_cache.h"
#include "app/platform/local_store/local_collection.h"

#include <QDateTime>

namespace korvel::data {

namespace {
const QString kClave = QStringLiteral("ticket_en_curso");
}

void TicketEnCursoLocalDataSource::guardar(const QString& json) {
    platform::LocalCollection<ValorLocalCache>(_store).put(
        ValorLocalCache{kClave, json, QDateTime::currentDateTimeUtc()});
}

std::optional<QString> TicketEnCursoLocalDataSource::leer() const {
    const auto fila = platform::LocalCollection<ValorLocalCache>(_store).byId(ValorLocalCache{kClave, {}, {}}.isarId());
    // The lookup goes by the id worked out from the key, so the stored key is compared too and a
    // row of another key is never returned as the ticket.
    if (!fila || fila->clave != kClave) {
        return std::nullopt;
    }
    return fila->valorJson;
}

void TicketEnCursoLocalDataSource::borrar() {
    platform::LocalCollection<ValorLocalCache>(_store).deleteById(ValorLocalCache{kClave, {}, {}}.isarId());
}

} // namespace korvel::data
