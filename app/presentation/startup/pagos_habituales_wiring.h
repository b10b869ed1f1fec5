#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The console's "Pagos habituales": its screen, the drawer's overdue count (red) and the dashboard's start-up load.
void registrarPantallaPagosHabituales(core::ServiceContainer& c);

} // namespace korvel::ui
