#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"
#include "app/domain/entities/kds/ticket_kds.h"

#include <QString>

#include <functional>
#include <vector>

namespace korvel::data {

// The local-network side of the kitchen feed: the events its writes mirror to the other terminals and the
// tickets the local-network sync holds while the internet is down.
class KdsRedLocal {
public:
    virtual ~KdsRedLocal() = default;

    // Serving as hub or client (not dormant) for this business.
    virtual bool sirveNegocio(const QString& idNegocio) const = 0;
    // `tipo`: "kdsTicketUpsert", "kdsItemReady" or "kdsTicketDone". Starts the send and returns at once.
    virtual void publishEvent(const QString& idVenta, const core::json::Json& payload, const QString& tipo) = 0;
    // Held tickets not delivered, oldest first.
    virtual std::vector<domain::TicketKds> currentKdsTickets() const = 0;
    // Called (on any thread) with the held tickets after each change.
    virtual core::Subscription
    kdsTicketsStream(std::function<void(const std::vector<domain::TicketKds>&)> alCambiar) = 0;
};

} // namespace korvel::data
