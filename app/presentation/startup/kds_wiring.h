#pragma once

#include "app/presentation/screens/kds/kds_servicios.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The displays' services from the application's container.
KdsServicios kdsServiciosDe(core::ServiceContainer& container);

} // namespace korvel::ui
