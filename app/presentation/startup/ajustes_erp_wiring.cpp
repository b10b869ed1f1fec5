#include "app/presentation/startup/ajustes_erp_wiring.h"

#include "app/core/services/service_container.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/platform/qt_clipboard.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/erp/ajustes/erp_ajustes_screen.h"
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"
#include "app/presentation/startup/erp_consola_wiring.h"

namespace korvel::ui {

void registrarAjustesErp(core::ServiceContainer& c) {
    auto exportacion = std::make_shared<erp::ServiciosExportacionErp>();
    exportacion->erp = c.get<ErpProvider>();
    exportacion->negocio = c.get<NegocioProvider>();
    exportacion->documentos = c.get<platform::SalidaDocumentos>();
    exportacion->portapapeles = std::make_shared<platform::QtClipboard>();
    exportacion->impresoras = c.get<PrintersProvider>();
    erp::ModalExportarReporteErp::instalarServicios(exportacion);

    const erp::ConsolaErpServicios consola = serviciosConsolaErp(c);
    erp::ServiciosAjustesErp ajustes;
    ajustes.sesion = consola.sesion;
    ajustes.configuracion = c.get<ErpConfiguracionProvider>();
    ajustes.erp = consola.erp;
    ajustes.ajustes = c.get<SettingsProvider>();
    ajustes.empleado = c.get<ActiveEmpleadoProvider>();
    consola.registro->registrarPantalla(erp::EntradaConsola::ajustes,
                                        [ajustes] { return new erp::ErpAjustesScreen(ajustes); });
}

} // namespace korvel::ui
