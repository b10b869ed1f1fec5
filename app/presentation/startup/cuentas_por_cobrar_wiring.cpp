/*
 * Builds the accounts receivable page's services and publishes the page in two ways: as a
 * navigation screen and through a factory that opens it for a given phone and name. Both use
 * copies of one bundle, gathered at registration. Removal undoes both.
 */
#include "app/presentation/startup/cuentas_por_cobrar_wiring.h"

#include "app/core/services/service_container.h"
#include "app/platform/link_opener.h"
#include "app/presentation/navigation/cuentas_por_cobrar_apertura.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_screen.h"
#include "app/presentation/startup/empleados_wiring.h"

namespace korvel::ui {

CuentasPorCobrarServicios serviciosCuentasPorCobrar(core::ServiceContainer& c) {
    CuentasPorCobrarServicios s;
    // The dialog services are copied out of the container's object, which must already be
    // registered because the pointer is dereferenced unchecked.
    s.dialogos = *c.get<ServiciosDialogosCredito>();
    s.operador = c.get<ActiveEmpleadoProvider>();
    s.perfil = c.get<ProfileProvider>();
    s.empleados = c.get<EmpleadosProvider>();
    s.erpConfiguracion = c.get<ErpConfiguracionProvider>();
    s.enlaces = c.get<platform::LinkOpener>();
    s.formularioEmpleado = serviciosFormEmpleado(c);
    return s;
}

void registrarPantallaCuentasPorCobrar(core::ServiceContainer& c) {
    // Everything is resolved here, once, so the providers must be available before registration;
    // opening a page later no longer touches the container.
    const CuentasPorCobrarServicios s = serviciosCuentasPorCobrar(c);
    registerNavigationScreen(QStringLiteral("cuentas_por_cobrar"),
                             [s](const NavigationContext&) { return new CuentasPorCobrarScreen(s); });
    setFabricaCuentasPorCobrar([s](const QString& telefono, const QString& nombre) {
        return new CuentasPorCobrarScreen(s, telefono, nombre);
    });
}

void quitarPantallaCuentasPorCobrar() {
    // The key has to match the one used to register, or the entry would stay behind.
    unregisterNavigationScreen(QStringLiteral("cuentas_por_cobrar"));
    // An empty function takes the place of the factory, whose copy of the bundle holds shared
    // references to the providers.
    setFabricaCuentasPorCobrar({});
}

} // namespace korvel::ui
