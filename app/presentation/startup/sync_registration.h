#pragma once

#include "app/platform/platform_config.h"

class QWidget;

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The application's lifecycle and the realtime signal channel, after the platform clients.
void registerRealtimeServices(core::ServiceContainer& container, const platform::PlatformConfig& config,
                              QWidget* window);
// Last of all, so the features' replay seams are registered before it: the sync manager (its first pass
// starts when the container is built) and the offline guard.
void registerSyncServices(core::ServiceContainer& container, QWidget* window);
// After the operator, profile and activity-log holders: the records the backend refused, for their screen.
void registerRegistrosNoSincronizados(core::ServiceContainer& container);

} // namespace korvel::ui
