#include "app/presentation/startup/empleados_wiring.h"

#include "app/core/services/biometric_reader_service.h"
#include "app/core/services/service_container.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/empleados/empleados_screen.h"

namespace korvel::ui {

void registrarPantallaEmpleados(core::ServiceContainer& c) {
    EmpleadosScreenServicios s;
    s.empleados = c.get<EmpleadosProvider>();
    s.activo = c.get<ActiveEmpleadoProvider>();
    s.perfil = c.get<ProfileProvider>();
    s.printers = c.get<PrintersProvider>();
    s.cortes = c.get<CortesCajaProvider>();
    s.asistencias = c.get<AsistenciasProvider>();
    s.lector = c.get<core::BiometricReaderService>();
    registerNavigationScreen(QStringLiteral("staff"), [s](const NavigationContext&) { return new EmpleadosScreen(s); });
}

void quitarPantallaEmpleados() {
    unregisterNavigationScreen(QStringLiteral("staff"));
}

} // namespace korvel::ui
