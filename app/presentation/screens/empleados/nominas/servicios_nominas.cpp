/*
 * Runs the payroll tab's reads behind one shared countdown, and supplies the payer, the business
 * name and the receipt printing. The reads start without waiting for one another, except the staff
 * read, which is chained to the accrual. The receipt function settles the business name first,
 * then hands the print service a builder that is called with a paper size.
 */
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"

#include "app/data/services/printing/ticket_nomina_helper.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/utils/al_terminar_futuro.h"

#include <QPromise>

#include <memory>

namespace korvel::ui {

QFuture<void> cargarPestanaNominas(const ServiciosNominas& s, QObject* contexto, const QString& idNegocio,
                                   bool conGrupos) {
    // Held by shared_ptr in the callbacks, so it lives on after the function returns. `pendientes`
    // counts the reads still out; the one that brings it to zero finishes the promise.
    struct Espera {
        QPromise<void> promesa;
        int pendientes = 0;
        void una() {
            if (--pendientes == 0) {
                promesa.finish();
            }
        }
    };
    auto espera = std::make_shared<Espera>();
    espera->promesa.start();
    const auto esperar = [contexto, espera](QFuture<void> futuro) {
        ++espera->pendientes;
        alTerminarFuturo(contexto, std::move(futuro), [espera](const std::optional<QString>&) { espera->una(); });
    };
    // Holds a place for a read that hasn't started: without it the other reads could bring the
    // count to zero before the accrual ends.
    ++espera->pendientes; // the staff, after the accrual
    esperar(s.configuracion->cargarConfiguracion(idNegocio));
    if (conGrupos && s.credito.erp && s.credito.erp->grupos().empty()) {
        esperar(s.credito.erp->cargarDatos(idNegocio));
    }
    if (s.credito.creditos) {
        esperar(s.credito.creditos->cargarCartera(idNegocio));
    }
    // The payroll holder runs its jobs in order: its history follows the accrual on its own.
    alTerminarFuturo(contexto, s.nominas->sincronizarDevengoNomina(idNegocio),
                     [empleados = s.empleados, idNegocio, esperar, espera](std::optional<int>, std::optional<QString>) {
                         // Counts the staff read before giving up the held place. With the other
                         // reads done the count goes 1, 2, 1, then 0 as the staff lands; swapped,
                         // it would finish early.
                         esperar(empleados->cargarEmpleados(idNegocio));
                         espera->una();
                     });
    esperar(s.nominas->cargarNominas(idNegocio, false));
    return espera->promesa.future();
}

QString idUsuarioNomina(const ServiciosNominas& s) {
    return actorCredito(s.credito).id;
}

QString nombreNegocioNomina(const ServiciosNominas& s) {
    const QString nombre = s.credito.nombreNegocio ? s.credito.nombreNegocio().trimmed() : QString();
    return nombre.isEmpty() ? QStringLiteral("Mi Negocio") : nombre;
}

QFuture<bool> imprimirReciboNomina(const ServiciosNominas& s, QWidget* contexto, const QString& etiqueta,
                                   const domain::Nomina& nomina, double deudaAnterior, double deudaRestante) {
    const QString negocio = nombreNegocioNomina(s);
    // `s.imprimir` must be set, as calling an empty std::function throws. The builder captures
    // copies, so it needs nothing of the caller's when it runs.
    return s.imprimir(
        contexto,
        [negocio, nomina, deudaAnterior, deudaRestante](platform::escpos::PaperSize papel) {
            return data::TicketNominaHelper::generarBytesReciboNomina(
                negocio, nomina, papel == platform::escpos::PaperSize::mm58 ? 58 : 80, deudaAnterior, deudaRestante);
        },
        etiqueta);
}

} // namespace korvel::ui
