#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The recurring payments' data source, repository (which also books them) and state holder.
void registerPagosHabitualesServices(core::ServiceContainer& c);

} // namespace korvel::ui
