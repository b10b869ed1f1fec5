#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The customer cache and the customer and vehicle repositories (also the sync replay's customers seam).
// Registered before the sync manager, which picks the seam up.
void registerClientesServices(core::ServiceContainer& container);
// Gives the customer identification dialog the app's repositories, cart, business and operator role.
void conectarIdentificacionCliente(core::ServiceContainer& container);
// Lets go of them when the program goes: the dialog's context is shared by the whole process and would keep the
// repositories, and the store under them, alive after their container.
void quitarIdentificacionCliente();

} // namespace korvel::ui
