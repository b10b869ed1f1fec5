#pragma once

#include "app/data/datasources/remote/kds_red_local.h"

#include <memory>

namespace korvel::data {

class LanSyncService;

// The kitchen feed's view of the local-network sync: its writes go out as kitchen events and the tickets
// the service holds join the feed, only while the service is hub or client for the feed's business.
// Keeps the service alive while a feed listens to it.
class LanKdsRedLocal : public KdsRedLocal {
public:
    explicit LanKdsRedLocal(std::shared_ptr<LanSyncService> servicio);

    bool sirveNegocio(const QString& idNegocio) const override;
    void publishEvent(const QString& idVenta, const core::json::Json& payload, const QString& tipo) override;
    std::vector<domain::TicketKds> currentKdsTickets() const override;
    core::Subscription kdsTicketsStream(std::function<void(const std::vector<domain::TicketKds>&)> alCambiar) override;

private:
    std::shared_ptr<LanSyncService> _servicio;
};

} // namespace korvel::data
