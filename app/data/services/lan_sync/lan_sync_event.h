#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The records the terminals of one business exchange over the local network, and the stream of events a
// terminal receives from the others.
namespace korvel::data {

// The kind of an event, sent by member name in "type".
enum class LanSyncEventType {
    orderUpsert,
    orderItemsAppend,
    orderItemCancel,
    orderPaid,
    orderStatusChanged,
    mesaUpdated,
    kdsTicketUpsert,
    kdsItemReady,
    kdsTicketDone,
    syncCompleted,
};

// The member name ("orderPaid").
QString lanSyncEventTypeName(LanSyncEventType tipo);
// An exact member name; anything else is none.
std::optional<LanSyncEventType> lanSyncEventTypeFromName(const QString& nombre);

// One change, immutable once made.
struct LanSyncEvent {
    QString eventId;
    QString idNegocio;
    QString originDeviceId;
    LanSyncEventType type = LanSyncEventType::orderUpsert;
    // 0 as published; the hub's sequence number once it accepted the event.
    qint64 lanSeq = 0;
    // The sale id for order and kitchen events, the business id for syncCompleted.
    QString entityId;
    // Always an object.
    core::json::Json payload = core::json::Json::object();
    QDateTime createdAtUtc;

    // Exactly the eight keys.
    core::json::Json toJson() const;
    // Tolerant: text fields take the text form of what stands there (empty when missing or null), an unknown
    // type reads as orderUpsert, a payload that is not an object reads empty, a bad time reads as now. Throws
    // core::TypeError when "lanSeq" is present and not a number.
    static LanSyncEvent fromJson(const core::json::Json& json);
    LanSyncEvent withSeq(qint64 seq) const;
};

// The events other terminals published, each delivered once (own events never). The handler may be called on
// any thread; it must return quickly.
class LanSyncEventStream {
public:
    virtual ~LanSyncEventStream() = default;

    virtual core::Subscription events(std::function<void(const LanSyncEvent&)> alRecibir) = 0;
};

} // namespace korvel::data
