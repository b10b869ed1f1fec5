#pragma once

#include "app/presentation/screens/erp/consola/consola_erp_screen.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

class RootView;

// The console's registry (RegistroConsolaErp) in the container, for the console screens to register into.
void registerConsolaErpServices(core::ServiceContainer& c);
erp::ConsolaErpServicios serviciosConsolaErp(core::ServiceContainer& c);
// The drawer's and the rail's "erp" entry runs the PIN gate.
void registrarEntradaConsolaErp(core::ServiceContainer& c);
// ERP mode shows the console.
void registrarPantallaConsolaErp(RootView& root, const erp::ConsolaErpServicios& servicios);

} // namespace korvel::ui
