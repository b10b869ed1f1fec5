/*
 * Fills the closing screen's services with the PDF report, the station name and a factory for the
 * history page. The caller must already have set the cuts, profile, operator and employee members
 * of `s`, because they are copied from it into the history's own bundle. The document output has
 * to be known to the container before the wiring asks for it.
 */
#include "app/presentation/startup/cortes_historial_wiring.h"

#include "app/core/services/service_container.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/qt_print_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/caja/historial_cortes_screen.h"
#include "app/presentation/screens/caja/ticket_corte_impresion.h"

namespace korvel::ui {

void registerSalidaDocumentos(core::ServiceContainer& c) {
    c.add<platform::SalidaDocumentos>([](core::ServiceContainer& c) {
        return std::make_shared<platform::SalidaDocumentos>(c.get<platform::FileDialogService>(),
                                                            c.get<platform::LinkOpener>());
    });
}

void conectarHistorialCortes(core::ServiceContainer& c, CorteCajaServicios& s) {
    // Held weakly, so the report does not keep the provider alive; once it is gone the report gets
    // no business.
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    s.informe.negocio = [negocio]() -> std::optional<domain::Negocio> {
        const auto n = negocio.lock();
        return n ? n->negocio() : std::nullopt;
    };
    s.informe.documentos = c.get<platform::SalidaDocumentos>();
    s.informe.impresion = std::make_shared<platform::QtPrintService>();
    auto printers = c.get<PrintersProvider>();
    s.nombreEstacion = [printers] { return printers->stationName(); };

    // Built after the report and the station name are set on `s`, since both are copied below;
    // moved any earlier, the detail view would receive them empty.
    HistorialCortesServicios h;
    h.cortes = s.cortes;
    h.perfil = s.perfil;
    h.idNegocioActivo = s.idNegocioActivo;
    h.operador = s.operador;
    h.empleados = s.empleados;
    h.cargarEmpleados = s.cargarEmpleados;
    h.detalle.cortes = s.cortes;
    h.detalle.nombreEstacion = s.nombreEstacion;
    h.detalle.informe = s.informe;
    h.detalle.reimprimirMovimiento = s.reimprimirMovimiento;
    h.detalle.imprimirTicket = [printers](QWidget* contexto, const TicketCorteDatos& ticket) {
        return imprimirTicketCorte(*printers, ticket, contexto);
    };
    // The lambda owns a copy of `h`, so later changes to `s` do not reach the history page. Each
    // call makes a new page without a parent, which the caller has to place or delete.
    s.historial = [h] { return new HistorialCortesScreen(h); };
}

} // namespace korvel::ui
