#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The ledger's charts state (ErpGraficosProvider) in the container.
void registerErpGraficosServices(core::ServiceContainer& c);
// The console drawer's "Gráficos" opens the charts screen.
void registrarPantallaGraficosErp(core::ServiceContainer& c);

} // namespace korvel::ui
