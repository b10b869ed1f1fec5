/*
 * Converts events to and from JSON and maps event types to their names on the wire. Both name
 * functions search one table. toJson and fromJson together also fix the form that signatures
 * cover, so what they normalise, such as the time or a payload that is not an object, has to come
 * out the same on a second pass.
 */
#include "app/data/services/lan_sync/lan_sync_event.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <array>
#include <cmath>
#include <utility>

namespace korvel::data {

namespace {

using core::json::Json;

// The count is fixed at 10, so a new enum member needs both an entry and a larger count. Without
// an entry it would be sent as "orderUpsert".
constexpr std::array<std::pair<LanSyncEventType, const char*>, 10> kNombres{{
    {LanSyncEventType::orderUpsert, "orderUpsert"},
    {LanSyncEventType::orderItemsAppend, "orderItemsAppend"},
    {LanSyncEventType::orderItemCancel, "orderItemCancel"},
    {LanSyncEventType::orderPaid, "orderPaid"},
    {LanSyncEventType::orderStatusChanged, "orderStatusChanged"},
    {LanSyncEventType::mesaUpdated, "mesaUpdated"},
    {LanSyncEventType::kdsTicketUpsert, "kdsTicketUpsert"},
    {LanSyncEventType::kdsItemReady, "kdsItemReady"},
    {LanSyncEventType::kdsTicketDone, "kdsTicketDone"},
    {LanSyncEventType::syncCompleted, "syncCompleted"},
}};

QString textoDe(const Json& json, const char* clave) {
    return core::json::optTextForm(json, clave).value_or(QString());
}

} // namespace

QString lanSyncEventTypeName(LanSyncEventType tipo) {
    for (const auto& [valor, nombre] : kNombres) {
        if (valor == tipo) {
            return QString::fromLatin1(nombre);
        }
    }
    return QStringLiteral("orderUpsert");
}

std::optional<LanSyncEventType> lanSyncEventTypeFromName(const QString& nombre) {
    for (const auto& [valor, texto] : kNombres) {
        if (nombre == QLatin1String(texto)) {
            return valor;
        }
    }
    return std::nullopt;
}

Json LanSyncEvent::toJson() const {
    Json json = Json::object();
    json["eventId"] = eventId.toStdString();
    json["idNegocio"] = idNegocio.toStdString();
    json["originDeviceId"] = originDeviceId.toStdString();
    json["type"] = lanSyncEventTypeName(type).toStdString();
    json["lanSeq"] = lanSeq;
    json["entityId"] = entityId.toStdString();
    json["payload"] = payload.is_object() ? payload : Json::object();
    // Without a valid time each call writes the current one, so two dumps may differ; publicar
    // sets the time before it signs.
    json["createdAtUtc"] =
        core::json::utcIso(createdAtUtc.isValid() ? createdAtUtc : QDateTime::currentDateTimeUtc()).toStdString();
    return json;
}

LanSyncEvent LanSyncEvent::fromJson(const Json& json) {
    if (!json.is_object()) {
        throw core::TypeError(QStringLiteral("Evento LAN que no es un mapa"));
    }
    LanSyncEvent evento;
    evento.eventId = textoDe(json, "eventId");
    evento.idNegocio = textoDe(json, "idNegocio");
    evento.originDeviceId = textoDe(json, "originDeviceId");
    // An unknown name is also written back as orderUpsert, so a signature made over the unknown
    // name does not match here.
    evento.type = lanSyncEventTypeFromName(textoDe(json, "type")).value_or(LanSyncEventType::orderUpsert);
    if (const Json* seq = core::json::find(json, "lanSeq"); seq != nullptr && !seq->is_null()) {
        if (!seq->is_number()) {
            throw core::TypeError(QStringLiteral("lanSeq no es un número"));
        }
        // Fractions are cut toward zero: 7.9 reads as 7 and -7.9 as -7.
        evento.lanSeq =
            seq->is_number_integer() ? seq->get<qint64>() : static_cast<qint64>(std::trunc(seq->get<double>()));
    }
    evento.entityId = textoDe(json, "entityId");
    if (const Json* payload = core::json::find(json, "payload"); payload != nullptr && payload->is_object()) {
        evento.payload = *payload;
    }
    const QDateTime creado = QDateTime::fromString(textoDe(json, "createdAtUtc"), Qt::ISODateWithMs);
    // Converting to UTC makes 10:00+02:00 and 08:00Z the same text when the event is dumped again.
    evento.createdAtUtc = creado.isValid() ? creado.toUTC() : QDateTime::currentDateTimeUtc();
    return evento;
}

LanSyncEvent LanSyncEvent::withSeq(qint64 seq) const {
    LanSyncEvent copia = *this;
    copia.lanSeq = seq;
    return copia;
}

} // namespace korvel::data
