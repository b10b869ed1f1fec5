#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

struct ServiciosNominas;

// What the payroll tab and its dialogs reach, from the container.
ServiciosNominas serviciosNominas(core::ServiceContainer& c);

// The staff screen's "Nóminas" tab; quitar takes it away again.
void registrarPestanaNominas(core::ServiceContainer& c);
void quitarPestanaNominas();

} // namespace korvel::ui
