#pragma once

#include "app/platform/platform_config.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The local-network sync, when the settings turn it on (LAN_SYNC=1): registered before the kitchen feed,
// the sync manager and the orders repository, which find it through its seams.
void registerLanServices(core::ServiceContainer& container, const platform::PlatformConfig& config);
// After the sync manager: what starts and stops it beside a failed sale write.
void registerLanActivation(core::ServiceContainer& container);
// After the printers state holder: the business's local-network secret, fetched once for the sync and the
// print bridge.
void registerLanSecret(core::ServiceContainer& container);

} // namespace korvel::ui
