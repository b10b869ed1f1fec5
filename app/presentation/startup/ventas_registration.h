#pragma once

#include "app/platform/platform_config.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The sales repository and the sale operations state holder, after the sync services they stand on.
void registerVentasServices(core::ServiceContainer& container);
// The kitchen feed (its own realtime client), before the sync services and the sales repository that use it.
void registerKdsServices(core::ServiceContainer& container, const platform::PlatformConfig& config);

} // namespace korvel::ui
