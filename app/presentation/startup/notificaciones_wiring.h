#pragma once

#include <QWidget>

#include <functional>

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// Builds the notifications panel (`hoja` false) or sheet (`hoja` true) over the application's holders;
// `cerrar` closes the place that shows it.
using FabricaNotificaciones = std::function<QWidget*(bool hoja, std::function<void()> cerrar)>;
FabricaNotificaciones fabricaNotificaciones(core::ServiceContainer& c);

class ActiveEmpleadoProvider;
class ProfileProvider;

// Whether whoever is at the terminal (the operator, else the profile) sees the authorisation requests: admin or
// super admin.
bool veAutorizaciones(const ActiveEmpleadoProvider* operador, const ProfileProvider* perfil);

// The notification registration's service and its coordinator (made at start, as it listens from the first
// sign-in); registered after every holder it reads.
void registrarCoordinadorNotificaciones(core::ServiceContainer& c);

} // namespace korvel::ui
