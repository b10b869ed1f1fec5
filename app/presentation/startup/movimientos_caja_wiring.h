#pragma once

#include "app/presentation/screens/caja/corte_caja_screen.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The cash movement dialog and the tip-jar card and dialogs of the closing screen `s`: suppliers, ledger,
// authorisation, alert, activity log, voucher printing and the drawer.
void conectarMovimientosCaja(core::ServiceContainer& c, CorteCajaServicios& s, FuentesAutorizacion autorizacion);

} // namespace korvel::ui
