#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The credit data source, repository and the accounts-receivable state holder.
void registerCreditosServices(core::ServiceContainer& container);

} // namespace korvel::ui
