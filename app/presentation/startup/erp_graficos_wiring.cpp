/*
 * Registers the charts' state holder and places the charts screen behind the console's graficos
 * entry. The screen registration takes both the console's registry and the charts holder from the
 * container, so their registrations have to come first.
 */
#include "app/presentation/startup/erp_graficos_wiring.h"

#include "app/core/services/service_container.h"
#include "app/presentation/providers/erp_graficos_provider.h"
#include "app/presentation/screens/erp/graficos/erp_graficos_screen.h"
#include "app/presentation/startup/erp_consola_wiring.h"

namespace korvel::ui {

void registerErpGraficosServices(core::ServiceContainer& c) {
    c.add<ErpGraficosProvider>([](core::ServiceContainer&) { return std::make_shared<ErpGraficosProvider>(); });
}

void registrarPantallaGraficosErp(core::ServiceContainer& c) {
    auto registro = c.get<erp::RegistroConsolaErp>();
    // The bundle and the holder are captured once, so every charts screen built by this factory
    // shares the same state.
    registro->registrarPantalla(erp::EntradaConsola::graficos,
                                [servicios = serviciosConsolaErp(c), graficos = c.get<ErpGraficosProvider>()] {
                                    return new erp::ErpGraficosScreen(servicios, graficos);
                                });
}

} // namespace korvel::ui
