#pragma once

#include "app/presentation/screens/auth/solicitud_registro_screen.h"

namespace korvel::core {
class ServiceContainer;
}
namespace korvel::platform {
struct PlatformConfig;
}

namespace korvel::ui {

class RootView;

// The geocoding service, the registration requests and the device's position in the container.
void registerRegistroServices(core::ServiceContainer& c, const platform::PlatformConfig& config);

// The device's sign-out from the access screens: the app's sign-in, else the desktop session and the profile.
std::function<void()> cerrarSesionDispositivo(core::ServiceContainer& c);

// What the access notices use of the container and the settings.
AvisoAccesoServicios avisoAccesoServicios(core::ServiceContainer& c, const platform::PlatformConfig& config);
// What the registration form uses; `cambiarSucursal` is the branch sheet's guarded switch.
RegistroServicios registroServicios(core::ServiceContainer& c, const platform::PlatformConfig& config);

// The access guard's registration form, pending notice and access denial.
void registrarPantallasAcceso(RootView& root, const AvisoAccesoServicios& aviso, const RegistroServicios& registro);

} // namespace korvel::ui
