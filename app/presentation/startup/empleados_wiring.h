#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The staff screen ("staff") with the state holders of the container.
void registrarPantallaEmpleados(core::ServiceContainer& c);
void quitarPantallaEmpleados();

} // namespace korvel::ui
