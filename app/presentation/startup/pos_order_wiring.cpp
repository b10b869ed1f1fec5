/*
 * Completes the order actions of the selling screens with what needs a dialog, a printer or an
 * administrator, and supplies the sources read by the charge guard and the PIN dialog.
 * serviciosAccionesPedido takes the base set from serviciosPosDeLaAplicacion and assigns further
 * callbacks over it. Two adapters turn AperturaCajaServicios into guard and authorization sources,
 * and thin public functions share them with the wiring of existing orders. Guard and PIN results
 * arrive as futures and are turned here into a single callback answer, with failure read as
 * refusal.
 */
#include "app/presentation/startup/pos_order_wiring.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/presentation/startup/mesas_registration.h"

#include "app/core/services/service_container.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/caja/widgets/dialogo_seleccion_caja_cobro.h"
#include "app/presentation/startup/pos_order_servicios.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/cart/dialogos_pedido.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"

#include <QApplication>
#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

namespace {

FuentesAutorizacion fuentesAutorizacion(core::ServiceContainer& c, const AperturaCajaServicios& apertura) {
    FuentesAutorizacion f;
    std::shared_ptr<domain::VentasRepository> ventas = c.get<domain::VentasRepository>();
    // Checks the PIN in the caller's thread and lets exceptions through, so the caller can tell a
    // failed check from a rejected PIN.
    f.verificarPin = [ventas](const QString& idNegocio, const QString& pin) {
        return ventas->verificarPinAutorizacion(idNegocio, pin);
    };
    f.emitirAlerta = [ventas](const domain::AlertaAdminInformativa& alerta) {
        // The alert is informative: a failure is logged and swallowed so that it cannot interrupt
        // the authorization. It runs in the caller's thread, unlike the alert callback of
        // serviciosAccionesPedido, which moves to a worker.
        try {
            ventas->emitirAlertaAdminInformativa(alerta);
        } catch (const std::exception& error) {
            qWarning().noquote() << "[Autorizacion] Alerta no enviada:" << QString::fromUtf8(error.what());
        }
    };
    // The functions are copied, not their results, so the dialog sees the operator, staff and
    // business of the moment it asks.
    f.operadorActivo = apertura.operador;
    f.personal = apertura.empleados;
    f.idNegocioActivo = apertura.idNegocioActivo;
    // The profile's own business, kept apart from the active one above because the two can differ;
    // nullopt without a profile.
    f.idNegocioPerfil = [perfil = apertura.perfil]() -> std::optional<QString> {
        const auto p = perfil();
        return p ? p->idNegocio : std::nullopt;
    };
    return f;
}

} // namespace

FuentesGuardiaCaja fuentesGuardia(core::ServiceContainer& c, const AperturaCajaServicios& apertura) {
    FuentesGuardiaCaja f;
    // The shared pointer returned by get ends with this statement and only the plain pointer
    // stays, so the cash cuts must be kept alive by another owner for as long as these sources are
    // used.
    f.cortes = c.get<CortesCajaProvider>().get();
    // Role and id always come from the same person. With an operator of role "cajero" over a
    // profile of role "admin", the guard sees the cashier and the cashier's id; the profile counts
    // only when there is no operator, and with neither the actor is empty.
    f.actor = [operador = apertura.operador, perfil = apertura.perfil]() -> ActorCaja {
        if (const auto o = operador()) {
            return {o->rol, o->id};
        }
        if (const auto p = perfil()) {
            return {p->rol, p->id};
        }
        return {};
    };
    f.personal = apertura.empleados;
    // These two describe the profile even while an operator is active, so they can differ from the
    // actor above. Without a profile both are empty strings.
    f.idPerfil = [perfil = apertura.perfil] { return perfil() ? perfil()->id : QString(); };
    f.nombrePerfil = [perfil = apertura.perfil] { return perfil() ? perfil()->nombre : QString(); };
    // `alSalir` is called on both paths: at once when there is no page stack to push on, otherwise
    // when the page leaves. The page's result is ignored, so the callback only says that the page
    // has closed; whether a register is now open must be read from the cash cuts.
    f.abrirAperturaCaja = [apertura](QWidget* contexto, std::function<void()> alSalir) {
        PageStack* pila = contexto != nullptr ? PageStack::of(contexto) : nullptr;
        if (pila == nullptr) {
            alSalir();
            return;
        }
        pila->push([apertura] { return new AperturaCajaScreen(apertura); }, [alSalir](const QVariant&) { alSalir(); });
    };
    return f;
}

PosOrderActions::Servicios serviciosAccionesPedido(core::ServiceContainer& c, const AperturaCajaServicios& apertura) {
    // The base set has to come first, since the assignments below extend it and overwrite its
    // simple register guard.
    PosOrderActions::Servicios s = serviciosPosDeLaAplicacion(c);

    CartProvider* carrito = s.carrito;
    // Lines under a scheduled price that applies when charging are re-priced first.
    std::shared_ptr<PreciosProgramadosProvider> precios = c.get<PreciosProgramadosProvider>();
    // The rules are fetched when the callback runs, not when it is wired, so the prices follow the
    // schedule in force at the charge.
    s.recalcularPreciosAlCobrar = [carrito, precios] {
        carrito->recalcularPreciosDinamicosAlCobrar(precios->reglasAlCobrar());
    };
    s.selectorMesas = selectorMesasParaPedidos(c);
    s.resumenPedido = [carrito](QWidget* contexto, bool paraCobrar, PosOrderActions::Respuesta<bool> respuesta) {
        ModalResumenPedidoMesero::show(contexto, carrito->state(), std::move(respuesta),
                                       paraCobrar ? ModalResumenPedidoMesero::kCobrar
                                                  : ModalResumenPedidoMesero::kEnviar,
                                       paraCobrar ? QStringLiteral("point_of_sale") : QStringLiteral("send"));
    };
    s.confirmarFusion = [](QWidget* contexto, const domain::VentaDraft& nuevo, const domain::Venta& cuenta,
                           PosOrderActions::Respuesta<std::optional<AccionFusionCuenta>> respuesta) {
        // The dialog has three outcomes and they must stay distinct: closing it without a choice
        // gives nullopt, merging gives `fusionar`, and the remaining choice gives
        // `cuentaSeparada`. Treating a dismissal as a separate account would go on with an order
        // the user had not confirmed.
        DialogoConfirmarFusionCuentas::show(
            contexto, nuevo, cuenta, [respuesta](std::optional<DialogoConfirmarFusionCuentas::Accion> accion) {
                if (!accion) {
                    respuesta(std::nullopt);
                    return;
                }
                respuesta(*accion == DialogoConfirmarFusionCuentas::fusionar ? AccionFusionCuenta::fusionar
                                                                             : AccionFusionCuenta::cuentaSeparada);
            });
    };

    const FuentesGuardiaCaja guardia = fuentesGuardia(c, apertura);
    // Replaces the base guard, which only refuses, with one that can offer a register to choose or
    // the opening page.
    s.validarCajaParaCobro = [guardia, cargar = apertura.cargarEmpleados](QWidget* contexto,
                                                                          PosOrderActions::Respuesta<bool> respuesta) {
        if (cargar) {
            cargar({}); // the administrator's choice names each register's cashier
        }
        // A check that ends without a value is answered with false, so a failed check never lets a
        // charge through.
        alTerminarFuturo(
            qApp, validarCajaParaCobro(contexto, guardia),
            [respuesta](std::optional<bool> ok, std::optional<QString>) { respuesta(ok.value_or(false)); });
    };

    const FuentesAutorizacion autorizacion = fuentesAutorizacion(c, apertura);
    s.autorizarAdmin = [autorizacion, cargar = apertura.cargarEmpleados](
                           QWidget* contexto, const SolicitudAutorizacion& solicitud,
                           PosOrderActions::Respuesta<std::optional<AprobadorAdmin>> respuesta) {
        if (cargar) {
            cargar({}); // offline, the staff's stored verifiers may decide
        }
        alTerminarFuturo(
            qApp, DialogoAutorizacionAdmin::mostrar(contexto, autorizacion, solicitud),
            [respuesta](std::optional<std::optional<domain::ResultadoAutorizacion>> r, std::optional<QString>) {
                // The tests run from the outside in, and each one makes the next dereference
                // valid: no value from the future, no result from the dialog, then a result that
                // does not authorize. All three reach the caller as nullopt, so a present approver
                // always means approval.
                if (!r || !*r || !(*r)->autorizado) {
                    respuesta(std::nullopt);
                    return;
                }
                respuesta(AprobadorAdmin{(*r)->idAutorizador, (*r)->nombreAutorizador});
            });
    };

    std::shared_ptr<domain::VentasRepository> ventas = c.get<domain::VentasRepository>();
    s.emitirAlerta = [ventas](const domain::AlertaAdminInformativa& alerta) {
        // Never holds up the cashier; a failure is only logged.
        (void)QtConcurrent::run(hilosDeLaAplicacion(), [ventas, alerta] {
            // Caught inside the task because its future is discarded and nobody would see the
            // exception. The task can outlive this call, which is why it holds its own copy of the
            // alert and a shared pointer to the repository.
            try {
                ventas->emitirAlertaAdminInformativa(alerta);
            } catch (const std::exception& error) {
                qWarning().noquote() << "[TabletLayout] Alerta de administrador no enviada:"
                                     << QString::fromUtf8(error.what());
            }
        });
    };

    std::shared_ptr<PrintersProvider> printers = c.get<PrintersProvider>();
    s.imprimirComandas = [printers](QWidget* contexto, const ImpresionComandas& comandas) {
        KitchenPrintOptions opciones;
        opciones.originalCartItems = comandas.lineasOriginales;
        opciones.currentCartItems = comandas.lineasActuales;
        // The entries are copied one by one into the container type that the printing code takes.
        // Without drafts the option keeps its default, so "no drafts given" is not confused with a
        // collection built here and left empty.
        if (comandas.drafts) {
            data::DraftsPorLinea drafts;
            for (const auto& [clave, linea] : *comandas.drafts) {
                drafts.insert_or_assign(clave, linea);
            }
            opciones.drafts = std::move(drafts);
        }
        // Not awaited: the order is stored; the print result reaches the cashier through its own bar.
        (void)printers->printKitchenTickets(contexto, comandas.venta, comandas.soloExtras, opciones);
    };
    // An automatic print: no warning when there is no printer; the action waits for it before it clears.
    s.imprimirTicketEspera = [printers](QWidget* contexto, const domain::Venta& venta) {
        // Converting to QFuture<void> drops the print's result but keeps its completion, which is
        // all the waiting action needs.
        return QFuture<void>(printers->printWaitingTicket(contexto, venta, std::nullopt, false));
    };
    return s;
}

// Gives existing orders the same guard sources as the selling screens, so both kinds of charge are
// decided on the same data.
FuentesGuardiaCaja fuentesGuardiaCaja(core::ServiceContainer& c, const AperturaCajaServicios& apertura) {
    return fuentesGuardia(c, apertura);
}

// The builder above is local to this file; this function exposes it, so that cancelling an order
// asks for the PIN with the same sources as the selling screens.
FuentesAutorizacion fuentesAutorizacionAdmin(core::ServiceContainer& c, const AperturaCajaServicios& apertura) {
    return fuentesAutorizacion(c, apertura);
}

} // namespace korvel::ui
