/*
 * Ties the ERP console to the rest of the application by putting its registry in the container,
 * collecting its state holders in one bundle and giving navigation the "erp" entry. The bundle
 * reads the registry from the container, so the registry has to be registered before the bundle is
 * built. The console screen works from a bundle supplied by the caller and copied into its
 * factory, so opening the console does not go back to the container.
 */
#include "app/presentation/startup/erp_consola_wiring.h"

#include "app/core/services/service_container.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"

namespace korvel::ui {

void registerConsolaErpServices(core::ServiceContainer& c) {
    c.add<erp::RegistroConsolaErp>([](core::ServiceContainer&) { return std::make_shared<erp::RegistroConsolaErp>(); });
}

erp::ConsolaErpServicios serviciosConsolaErp(core::ServiceContainer& c) {
    erp::ConsolaErpServicios s;
    s.sesion = erp::SesionConsolaErp::desde(c.get<ActiveEmpleadoProvider>(), c.get<ProfileProvider>(),
                                            c.get<core::SupabaseAuthBridge>(), c.get<platform::BackendClient>());
    s.erp = c.get<ErpProvider>();
    s.configuracion = c.get<ErpConfiguracionProvider>();
    s.registro = c.get<erp::RegistroConsolaErp>();
    return s;
}

void registrarEntradaConsolaErp(core::ServiceContainer& c) {
    // The whole bundle is built here although only its session is kept, so everything
    // serviciosConsolaErp asks for must be obtainable when the entry is registered, not just when
    // it is used.
    registerNavigationAction(QStringLiteral("erp"),
                             [sesion = serviciosConsolaErp(c).sesion](QWidget* desde, const NavigationContext&) {
                                 erp::DialogoPinErp::solicitarAcceso(desde, sesion);
                             });
}

void registrarPantallaConsolaErp(RootView& root, const erp::ConsolaErpServicios& servicios) {
    root.setScreenFactory(AccessScreen::erpDashboard, [servicios](const AccessDecision&, QWidget* parent) {
        return new erp::ConsolaErpScreen(servicios, parent);
    });
}

} // namespace korvel::ui
