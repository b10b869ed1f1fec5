/*
 * Gathers what the payroll tab and its dialogs use into one value and registers the tab with the
 * staff screen. The value is built once, at registration, and each tab opened later gets the same
 * holders, while the business and the administrator flag come from the context at opening.
 */
#include "app/presentation/startup/nominas_tab_wiring.h"

#include "app/core/services/service_container.h"
#include "app/core/utils/temporizador.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_reglas_puntualidad_dialog.h"
#include "app/presentation/screens/empleados/nominas/nominas_tab_view.h"
#include "app/presentation/screens/empleados/pestanas_empleados.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"

namespace korvel::ui {

ServiciosNominas serviciosNominas(core::ServiceContainer& c) {
    ServiciosNominas s;
    // Copies the credit dialogs' services out of the container, so they must be registered and
    // filled before this call.
    s.credito = *c.get<ServiciosDialogosCredito>();
    s.nominas = c.get<NominasProvider>();
    s.empleados = c.get<EmpleadosProvider>();
    s.configuracion = c.get<ErpConfiguracionProvider>();
    s.asistencias = c.get<AsistenciasProvider>();
    // Without printers `s.imprimir` stays unset, so it has to be tested before it is called.
    if (auto impresoras = s.credito.impresoras) {
        s.imprimir = [impresoras](QWidget* contexto, std::function<QByteArray(platform::escpos::PaperSize)> constructor,
                                  const QString& etiqueta) {
            return impresoras->cashier()->imprimirDocumentoCustom(contexto, std::move(constructor), etiqueta);
        };
    }
    s.temporizadores = [] { return core::temporizadorQt(); };
    // Captures the settings holder alone; a reference to `s` would dangle once the function
    // returns.
    s.abrirReglasPuntualidad = [configuracion = s.configuracion](QWidget* sobre, const QString& idNegocio) {
        ModalReglasPuntualidadDialog::mostrar(sobre, configuracion, idNegocio);
    };
    s.abrirCalculadora = [](QWidget* sobre, std::function<void(double)> alAplicar) {
        erp::ErpCalculadoraModal::show(sobre, std::nullopt, std::move(alAplicar));
    };
    return s;
}

void registrarPestanaNominas(core::ServiceContainer& c) {
    const ServiciosNominas s = serviciosNominas(c);
    registrarPestanaEmpleados({pestana_empleados::nominas, QStringLiteral("Nóminas"),
                               [s](const ContextoPestanaEmpleados& contexto) -> QWidget* {
                                   // Made anew at each opening; the staff screen that asks for it
                                   // receives the widget and its ownership.
                                   return new NominasTabView(s, contexto.idNegocio, contexto.esAdministrador);
                               }});
}

// Uses the same key as the registration, which is what ties the two together.
void quitarPestanaNominas() {
    quitarPestanaEmpleados(pestana_empleados::nominas);
}

} // namespace korvel::ui
