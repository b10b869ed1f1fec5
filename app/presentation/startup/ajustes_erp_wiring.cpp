/*
 * Connects the ledger's export sheet and the console's settings screen to their services. The
 * export bundle is added to the container before it is fetched and installed in the sheet. The
 * settings screen is then registered with the console's own registry, not with the drawer
 * navigation.
 */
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
    c.add<erp::ServiciosExportacionErp>([](core::ServiceContainer& c) {
        auto s = std::make_shared<erp::ServiciosExportacionErp>();
        s->erp = c.get<ErpProvider>();
        s->negocio = c.get<NegocioProvider>();
        s->documentos = c.get<platform::SalidaDocumentos>();
        s->portapapeles = std::make_shared<platform::QtClipboard>();
        s->impresoras = c.get<PrintersProvider>();
        return s;
    });
    // The container keeps them for the program's life; the sheet holds them weakly.
    erp::ModalExportarReporteErp::instalarServicios(c.get<erp::ServiciosExportacionErp>());

    // Session and ledger provider come from the console's bundle instead of being resolved
    // separately, so the settings screen works on the same ones as the rest of the console.
    const erp::ConsolaErpServicios consola = serviciosConsolaErp(c);
    erp::ServiciosAjustesErp ajustes;
    ajustes.sesion = consola.sesion;
    ajustes.configuracion = c.get<ErpConfiguracionProvider>();
    ajustes.erp = consola.erp;
    ajustes.ajustes = c.get<SettingsProvider>();
    ajustes.empleado = c.get<ActiveEmpleadoProvider>();
    // The factory keeps its own copy of `ajustes`, since the local one ends with this function,
    // and makes a new screen on each call.
    consola.registro->registrarPantalla(erp::EntradaConsola::ajustes,
                                        [ajustes] { return new erp::ErpAjustesScreen(ajustes); });
}

} // namespace korvel::ui
