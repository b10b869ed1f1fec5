#pragma once

#include <functional>
#include <memory>

namespace korvel::core {
class ServiceContainer;
}

#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"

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

// Fills the reservation screens' services with the application's holders and dialogs.
void conectarReservaciones(core::ServiceContainer& container);
// Empties them again when the program goes: they hold its holders, which read its store.
void quitarReservaciones();

// What the table QR dialog and screen use in the running program.
MesaQrServicios serviciosQrMesas(core::ServiceContainer& container);

// What the tables page reads in the running program.
SelectorMesasServicios serviciosSelectorMesas(core::ServiceContainer& container);

// The order actions' table picker: the tables page with its result in their form.
std::function<void(QWidget*, PosOrderActions::Respuesta<ResultadoSelectorMesas>)>
selectorMesasParaPedidos(core::ServiceContainer& container);

} // namespace korvel::ui
