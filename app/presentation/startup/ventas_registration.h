#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The sales repository and the sale operations state holder, after the sync services they stand on.
void registerVentasServices(core::ServiceContainer& container);

} // namespace korvel::ui
