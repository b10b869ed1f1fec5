#pragma once

#include "app/presentation/screens/auth/configurar_pin_screen.h"
#include "app/presentation/screens/auth/soporte_terminal.h"

#include <memory>

namespace korvel::core {
class ServiceContainer;
class SupabaseAuthBridge;
} // namespace korvel::core
namespace korvel::platform {
struct PlatformConfig;
}

namespace korvel::ui {

class EmpleadosProvider;
class ProfileProvider;

// Feeds the staff list on every profile or business change: the profile's id and profile, then a load of the
// active business (else the session's selected business) when one is known.
void alimentarEmpleados(const std::shared_ptr<EmpleadosProvider>& empleados,
                        const std::shared_ptr<ProfileProvider>& perfil,
                        const std::shared_ptr<core::SupabaseAuthBridge>& bridge);

// What the PIN set-up screen uses of the container.
ConfigurarPinScreen::Dependencias dependenciasConfigurarPin(core::ServiceContainer& c);

// What the PIN login header's support sheet and unlinking use of the container.
SoporteTerminal soporteTerminal(core::ServiceContainer& c, const platform::PlatformConfig& config);

} // namespace korvel::ui
