#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// Gives the voucher reprints what they read of the program (printers, staff, operator, profile, business,
// suppliers); `quitarReimpresiones` at tear-down.
void registrarReimpresiones(core::ServiceContainer& c);
void quitarReimpresiones();

} // namespace korvel::ui
