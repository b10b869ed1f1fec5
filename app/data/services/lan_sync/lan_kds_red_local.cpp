/*
 * Passes the kitchen feed's calls on to the shared LAN service and converts its Qt lists to
 * standard vectors; without a service, writes are dropped, reads are empty and no business is
 * served.
 */
#include "app/data/services/lan_sync/lan_kds_red_local.h"

#include "app/data/services/lan_sync/lan_sync_service.h"

namespace korvel::data {

LanKdsRedLocal::LanKdsRedLocal(std::shared_ptr<LanSyncService> servicio) : _servicio(std::move(servicio)) {}

bool LanKdsRedLocal::sirveNegocio(const QString& idNegocio) const {
    // An empty id is refused explicitly, since it would otherwise equal a service that has no
    // business yet.
    return _servicio && _servicio->isActive() && !idNegocio.isEmpty() && _servicio->idNegocio() == idNegocio;
}

void LanKdsRedLocal::publishEvent(const QString& idVenta, const core::json::Json& payload, const QString& tipo) {
    if (_servicio) {
        _servicio->publishEvent(idVenta, payload, tipo);
    }
}

std::vector<domain::TicketKds> LanKdsRedLocal::currentKdsTickets() const {
    if (!_servicio) {
        return {};
    }
    const auto tickets = _servicio->currentKdsTickets();
    return {tickets.cbegin(), tickets.cend()};
}

core::Subscription
LanKdsRedLocal::kdsTicketsStream(std::function<void(const std::vector<domain::TicketKds>&)> alCambiar) {
    if (!_servicio) {
        return {};
    }
    // The callback is moved into the lambda, which owns it for as long as the service keeps the
    // lambda. An empty callback is tolerated at each call.
    return _servicio->kdsTicketsStream([alCambiar = std::move(alCambiar)](const QList<domain::TicketKds>& tickets) {
        if (alCambiar) {
            alCambiar({tickets.cbegin(), tickets.cend()});
        }
    });
}

} // namespace korvel::data
