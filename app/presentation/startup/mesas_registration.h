#pragma once

#include <memory>

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

class ActiveEmpleadoProvider;
class ProfileProvider;

// The floor-plan and reservations repositories and state holders; the table repository is also the sync
// manager's replay of queued table states, so this runs before the sync services are registered.
void registerMesasServices(core::ServiceContainer& container);

// Keeps both holders on the active business: stopped while no profile is loaded, moved when the business
// changes, reloaded when the operator changes.
void conectarMesasASesion(core::ServiceContainer& container, const std::shared_ptr<ProfileProvider>& perfil,
                          const std::shared_ptr<ActiveEmpleadoProvider>& operador);

} // namespace korvel::ui
