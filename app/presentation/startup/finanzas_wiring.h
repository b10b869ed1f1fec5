#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The owner's audit and accounts: "activity_log" (the activity log), "deuda_korvel" (the balance with the
// platform) and "flotilla_finanzas" (a fleet's finances), with the container's services.
void registrarPantallasFinanzas(core::ServiceContainer& c);
void quitarPantallasFinanzas();

} // namespace korvel::ui
