#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

class MarketingProvider;
class ProfileProvider;

// The coupons: data source, repository and state holder in the container.
void registerMarketingServices(core::ServiceContainer& c);

// Starts the coupons of the active business on every loaded profile, stops them when the profile goes.
void alimentarMarketing(const std::shared_ptr<MarketingProvider>& marketing,
                        const std::shared_ptr<ProfileProvider>& perfil);

// Opens the ticket adjustments over `ancla` with the cart, the operator and the audits of the container.
std::function<void(QWidget* ancla)> abridorAjustesTicket(core::ServiceContainer& c);

} // namespace korvel::ui
