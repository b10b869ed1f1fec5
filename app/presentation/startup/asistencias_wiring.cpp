/*
 * Wires attendance in two stages. The first gives the container factories that build a chain from
 * backend client to data source, repository and provider, plus a badge reader. The second takes
 * finished services out of the container and registers a staff tab whose view is built on demand.
 * The first has to run before the second, which asks for types the first adds.
 */
#include "app/presentation/startup/asistencias_wiring.h"

#include "app/core/services/biometric_reader_service.h"
#include "app/core/services/service_container.h"
#include "app/data/repositories/asistencias/asistencias_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/asistencias_tab_view.h"
#include "app/presentation/screens/empleados/asistencias/modal_importar_excel_asistencia.h"
#include "app/presentation/screens/empleados/pestanas_empleados.h"

namespace korvel::ui {

void registerAsistenciasServices(core::ServiceContainer& c) {
    c.add<data::AsistenciasRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::AsistenciasRemoteDataSource>(c.get<platform::BackendClient>());
    });
    // Added under the domain interface, so the provider below asks for that type and never names
    // the implementation.
    c.add<domain::AsistenciasRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::AsistenciasRepositoryImpl>(c.get<data::AsistenciasRemoteDataSource>());
    });
    c.add<AsistenciasProvider>([](core::ServiceContainer& c) {
        return std::make_shared<AsistenciasProvider>(c.get<domain::AsistenciasRepository>());
    });
    c.add<core::BiometricReaderService>(
        [](core::ServiceContainer&) { return std::make_shared<core::BiometricReaderService>(); });
}

void registrarPestanaAsistencias(core::ServiceContainer& c) {
    // Services are fetched now, not when the tab opens, so the staff, ERP configuration and file
    // dialog services must already be obtainable. The callback below copies this struct because it
    // outlives the function.
    const ModalImportarExcelAsistencia::Servicios importacion{c.get<AsistenciasProvider>(), c.get<EmpleadosProvider>(),
                                                              c.get<ErpConfiguracionProvider>(),
                                                              c.get<platform::FileDialogService>()};
    const AsistenciasTabView::Servicios s{c.get<AsistenciasProvider>(), c.get<EmpleadosProvider>(),
                                          c.get<ErpConfiguracionProvider>(), c.get<core::BiometricReaderService>(),
                                          [importacion](QWidget* sobre, const QString& idNegocio) {
                                              ModalImportarExcelAsistencia::mostrar(sobre, importacion, idNegocio);
                                          }};
    // The factory keeps its own copy of the services, while the business id comes from the context
    // of each call, so the id is not fixed at registration.
    registrarPestanaEmpleados({pestana_empleados::asistencias, QStringLiteral("Asistencias"),
                               [s](const ContextoPestanaEmpleados& contexto) -> QWidget* {
                                   return new AsistenciasTabView(s, contexto.idNegocio);
                               }});
}

// Uses the same key as the registration above; the two must stay equal for the tab to be found.
void quitarPestanaAsistencias() {
    quitarPestanaEmpleados(pestana_empleados::asistencias);
}

} // namespace korvel::ui
