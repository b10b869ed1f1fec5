#pragma once

class QWidget;

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// Registers what the print coordinators read that nobody else registered yet (the module switches).
void registerPrintServices(core::ServiceContainer& c);
// Gives the printers state holder what its coordinators read of the rest of the program, and the window
// its result bars fall back to.
void conectarServiciosImpresion(core::ServiceContainer& c, QWidget* ventana);

} // namespace korvel::ui
