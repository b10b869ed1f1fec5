/*
 * Shared steps of settling a payroll: opening its dialog, choosing group and method, getting
 * authorisation, then reloading, notifying and printing once it is paid. The slow steps return at
 * once and go on in a callback, so each caller continues from there and not from the next line.
 * Reload and print failures are reported apart from the payment, which they don't undo.
 */
#include "app/presentation/screens/empleados/nominas/liquidacion_comun.h"

#include "app/domain/repositories/nominas_repository.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QDebug>
#include <QPointer>

#include <memory>

namespace korvel::ui::liquidacion {

BottomSheet* abrirDialogoNomina(QWidget* contexto, QWidget* contenido, int anchoMaximo, bool cierraFuera) {
    // The width comes from the whole window, not from the widget that opens the dialog; the two
    // fields set next override what the adaptive options chose.
    BottomSheet::Options opciones = opcionesModalAdaptable(contexto != nullptr ? contexto->window()->width() : 0);
    opciones.maxWidth = anchoMaximo;
    opciones.scrimDismisses = cierraFuera;
    return BottomSheet::show(contexto, contenido, opciones);
}

QComboBox* comboGrupos(const std::vector<domain::GrupoNegocio>& grupos, const std::optional<QString>& inicial,
                       const QString& nombre) {
    auto* combo = new QComboBox;
    combo->setObjectName(nombre);
    combo->setMinimumHeight(44);
    // The general entry is always index 0 and carries an empty id, which grupoElegido turns back
    // into nullopt.
    combo->addItem(nominas::kNombreMatriz + QStringLiteral(" / General"), QString());
    for (const auto& g : grupos) {
        combo->addItem(g.nombre, g.idGrupo);
    }
    // findData gives -1 for an id no longer in the list, which falls back to the general entry.
    // With groups "a" and "b", an initial "b" is found at index 2.
    const int i = inicial && !inicial->isEmpty() ? combo->findData(*inicial) : -1;
    combo->setCurrentIndex(i > 0 ? i : 0);
    return combo;
}

std::optional<QString> grupoElegido(const QComboBox* combo) {
    const QString id = combo->currentData().toString();
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

QComboBox* comboMetodo(const QString& nombre) {
    auto* combo = new QComboBox;
    combo->setObjectName(nombre);
    combo->setMinimumHeight(44);
    // The first item added becomes the current one, so cash is the default; the lower-case data is
    // the value to read, not the label.
    combo->addItem(QStringLiteral("Efectivo"), QStringLiteral("efectivo"));
    combo->addItem(QStringLiteral("Transferencia"), QStringLiteral("transferencia"));
    combo->addItem(QStringLiteral("Tarjeta"), QStringLiteral("tarjeta"));
    return combo;
}

void autorizar(QWidget* dialogo, const ServiciosNominas& s, const QString& idUsuarioAdministrador,
               const QString& titulo, const QString& mensaje, const QString& detalle,
               std::function<void(const QString& idUsuario)> continuar) {
    // An administrator needs no PIN: continuar runs before this function returns, while on the PIN
    // path it runs later.
    if (nominas::esAdministrador(actorCredito(s.credito).rol)) {
        continuar(idUsuarioAdministrador);
        return;
    }
    // The dialog may be destroyed while the PIN is being asked for; the pointer then reads null
    // and continuar isn't called.
    QPointer<QWidget> yo(dialogo);
    esperarFuturo(dialogo,
                  DialogoConfirmarPinCajero::mostrar(dialogo, s.credito.autorizacion, detalle, mensaje, titulo),
                  [yo, continuar = std::move(continuar)](const Resultado<std::optional<ResultadoPinCajero>>& r) {
                      if (!yo || !r.ok() || !r.valor || !r.valor->has_value()) {
                          return; // cancelled: nothing is paid
                      }
                      // The id handed on belongs to the employee whose PIN was accepted, not to
                      // idUsuarioAdministrador.
                      continuar((*r.valor)->idEmpleado);
                  });
}

namespace {

// Runs the steps strictly one after another and stops at the first error. With steps A, B and C,
// if B fails, C is never started and alTerminar receives B's error; if all succeed, it receives
// nullopt.
void paso(QObject* contexto, std::vector<std::function<QFuture<void>()>> pasos,
          std::function<void(const std::optional<QString>&)> alTerminar) {
    if (pasos.empty()) {
        alTerminar(std::nullopt);
        return;
    }
    // Copied out before the erase, which would otherwise destroy the function about to be called.
    auto siguiente = pasos.front();
    pasos.erase(pasos.begin());
    alTerminarFuturo(contexto, siguiente(),
                     [contexto, resto = std::move(pasos), alTerminar](const std::optional<QString>& error) mutable {
                         // Has to be mutable: the remaining steps and alTerminar are moved out of
                         // the capture into the next round.
                         if (error) {
                             alTerminar(error);
                             return;
                         }
                         paso(contexto, std::move(resto), std::move(alTerminar));
                     });
}

// One step of the reload, holding its provider weakly: the chain waits on a watcher that outlives the dialog, and a
// provider it held would outlive the program closing meanwhile, loading into a device store already gone.
template <typename Proveedor, typename Carga>
std::function<QFuture<void>()> pasoDe(const std::shared_ptr<Proveedor>& proveedor, Carga carga) {
    return [debil = std::weak_ptr<Proveedor>(proveedor), carga = std::move(carga)] {
        // The strong reference lasts only for the call that starts the load. A provider already
        // gone counts as a finished step, not as an error, so the chain continues.
        const auto vivo = debil.lock();
        return vivo ? carga(*vivo) : futuroTerminado();
    };
}

} // namespace

void recargarTrasPago(QObject* contexto, const ServiciosNominas& s, const QString& idNegocio,
                      std::function<void(const std::optional<QString>& error)> alTerminar) {
    // The credit and ERP providers are optional and add a step only when present; the employees
    // are reloaded in every case. Each step captures its own copy of idNegocio, since the caller's
    // string may be gone by the time a later step runs.
    std::vector<std::function<QFuture<void>()>> pasos;
    if (s.credito.creditos) {
        pasos.push_back(
            pasoDe(s.credito.creditos, [idNegocio](CreditosProvider& c) { return c.cargarCartera(idNegocio); }));
    }
    pasos.push_back(pasoDe(s.empleados, [idNegocio](EmpleadosProvider& e) { return e.cargarEmpleados(idNegocio); }));
    if (s.credito.erp) {
        pasos.push_back(
            pasoDe(s.credito.erp, [idNegocio](ErpProvider& erp) { return erp.cargarDatos(idNegocio, true); }));
    }
    paso(contexto, std::move(pasos), std::move(alTerminar));
}

QString avisoRecargaFallida(const QString& error) {
    return QStringLiteral("La nómina quedó pagada, pero no se pudieron recargar los datos: ") + error;
}

void avisarPago(QWidget* ventana, const QString& texto, const std::optional<QString>& errorRecarga) {
    if (ventana == nullptr) {
        return;
    }
    // Success is announced even when the reload failed, because the payment itself stands; the
    // warning follows separately and stays longer, 6000 against 4000.
    SnackBar::show(ventana, texto, SnackBar::Kind::success, 4000);
    if (errorRecarga) {
        SnackBar::show(ventana, avisoRecargaFallida(*errorRecarga), SnackBar::Kind::warning, 6000);
    }
}

void imprimirRecibo(QObject* vigia, const ServiciosNominas& s, QWidget* contexto, const QString& etiqueta,
                    const domain::Nomina& nomina, double antes, double despues, std::function<void()> alTerminar) {
    esperarFuturo(vigia, imprimirReciboNomina(s, contexto, etiqueta, nomina, antes, despues),
                  [alTerminar = std::move(alTerminar)](const Resultado<bool>& r) {
                      // A failed print is only logged, and alTerminar still runs, so the flow
                      // after a payment doesn't depend on the printer.
                      if (!r.ok()) {
                          qWarning().noquote() << "[Nomina] Error al imprimir recibo de nómina: " + r.error;
                      }
                      if (alTerminar) {
                          alTerminar();
                      }
                  });
}

bool aplicadoEnParte(const std::exception_ptr& fallo) {
    // Rethrowing a null exception_ptr is undefined behaviour, so "no failure" must be answered
    // first.
    if (!fallo) {
        return false;
    }
    // An exception_ptr reveals its type only by being rethrown. The specific handler has to stay
    // ahead of the catch-all, or a NominaException that knows nothing was applied would be
    // reported as stored in part.
    try {
        std::rethrow_exception(fallo);
    } catch (const domain::NominaException& e) {
        return e.aplicadoEnParte();
    } catch (...) {
        // Any other failure may have been lost on the way back: treat it as stored in part.
        return true;
    }
}

} // namespace korvel::ui::liquidacion
