#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The suppliers' repository and holder in the container.
void registerProveedoresServices(core::ServiceContainer& c);
// Empties the holder when the profile goes, and gives the console its supplier directory.
void registrarPantallasProveedores(core::ServiceContainer& c);

} // namespace korvel::ui
