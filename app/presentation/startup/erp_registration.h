#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The ledger's data sources, repository, state holder and the sync seam of its queued bookings. Before the
// sync services, which take the seam.
void registerErpServices(core::ServiceContainer& container);

} // namespace korvel::ui
