/*
 * Builds the sets of callbacks with which a stored order is charged, handed to a driver, cancelled
 * or refunded, and registers the driver services behind the hand-over. Each factory takes its
 * collaborators from the container when it is called and captures them in lambdas, so the real
 * work starts later, when a screen invokes a callback. The sets nest: accionesPedidoExistente
 * carries the hand-over set, and serviciosCancelacionPedido carries the refund fixed to a whole
 * cancellation. Who is operating and which staff are known come from the AperturaCajaServicios
 * passed in, and are read at the moment of use.
 */
#include "app/presentation/startup/pedido_existente_wiring.h"

#include "app/core/services/service_container.h"
#include "app/core/theme/theme_roles.h"
#include "app/data/datasources/remote/repartidores_locales_remote_data_source.h"
#include "app/data/repositories/repartidores/repartidores_locales_repository_impl.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_cancelar_pedido_motivo.h"
#include "app/presentation/startup/pos_order_servicios.h"
#include "app/presentation/startup/pos_order_wiring.h"
#include "app/presentation/utils/devolucion_caja.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>

namespace korvel::ui {

// Three layers, each of which asks the container for the one below: provider, repository, data
// source, and finally BackendClient, which must be obtainable from the container too. The
// repository is registered under its domain interface, so the provider never names the
// implementation. serviciosEntregaRepartidor asks for this provider and depends on this
// registration.
void registerRepartidoresServices(core::ServiceContainer& c) {
    c.add<data::RepartidoresLocalesRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::RepartidoresLocalesRemoteDataSource>(c.get<platform::BackendClient>());
    });
    c.add<domain::RepartidoresLocalesRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::RepartidoresLocalesRepositoryImpl>(
            c.get<data::RepartidoresLocalesRemoteDataSource>());
    });
    c.add<RepartidoresLocalesProvider>([](core::ServiceContainer& c) {
        return std::make_shared<RepartidoresLocalesProvider>(c.get<domain::RepartidoresLocalesRepository>());
    });
}

EntregaRepartidorServicios serviciosEntregaRepartidor(core::ServiceContainer& c) {
    EntregaRepartidorServicios s;
    auto ventas = c.get<domain::VentasRepository>();
    // Runs in the caller's thread and returns when the repository does; an exception from the
    // repository goes straight to the caller.
    s.marcarEntregado = [ventas](const QString& negocio, const QString& id, const std::optional<QString>& nombre) {
        ventas->marcarEntregado(negocio, id, nombre);
    };
    s.repartidores = c.get<RepartidoresLocalesProvider>();
    s.cortes = c.get<CortesCajaProvider>();
    auto impresoras = c.get<PrintersProvider>();
    // A plain pointer that owns nothing. The lambdas below capture the shared pointer, so the
    // provider lives at least as long as they do.
    s.impresoras = impresoras.get();
    s.abrirCajon = [impresoras](QWidget* contexto, const QString& motivo) {
        return impresoras->openCashDrawer(contexto, motivo);
    };
    s.imprimirTicket = [impresoras](QWidget* contexto, const domain::Venta& venta) {
        CashierTicketOptions opciones;
        // The drawer has its own callback in this set, so printing the ticket must not ask for it
        // to open as well.
        opciones.abrirCajon = false;
        opciones.esImpresionManual = true;
        return impresoras->printCashierTicket(contexto, venta, opciones);
    };
    s.ticketImpreso = [impresoras](const domain::Venta& venta) {
        return impresoras->esVentaTicketImpreso(venta.idVenta, venta.ticketImpreso);
    };
    // Held weakly, so this set does not keep the order list alive; once the provider is gone, a
    // refresh does nothing.
    std::weak_ptr<PedidosProvider> pedidos = c.get<PedidosProvider>();
    s.refrescarPedidos = [pedidos] {
        if (const auto p = pedidos.lock()) {
            (void)p->refresh();
        }
    };
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    // The active business wins over the profile's own: with active "B" and profile "A" the answer
    // is "B", and "A" comes back only when no business is active. No provider or no profile gives
    // nullopt, which the caller has to handle.
    s.negocioActivo = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        if (!p) {
            return std::nullopt;
        }
        if (auto activo = p->idNegocioActivo()) {
            return activo;
        }
        return p->profile() ? p->profile()->idNegocio : std::nullopt;
    };
    return s;
}

// The returned function holds the cash cuts and the printers by shared pointer, so it can be
// stored and called long after this factory returns. The version passes through untouched to
// registrarDevolucionEnCaja; choosing a stable one for each change is up to the caller.
std::function<QFuture<void>(QWidget*, const domain::Venta&, double, const QString&)>
devolucionPedidoPorVersion(core::ServiceContainer& c, bool esCancelacionTotal) {
    auto cortes = c.get<CortesCajaProvider>();
    auto impresoras = c.get<PrintersProvider>();
    return [cortes, impresoras, esCancelacionTotal](QWidget* anfitrion, const domain::Venta& venta, double monto,
                                                    const QString& version) {
        // The refund ends asynchronously and the screen may be destroyed first. The guarded
        // pointer then turns null: messages are dropped, while the drawer is still asked to open,
        // with a null context.
        QPointer<QWidget> ancla(anfitrion);
        DevolucionUi ui;
        ui.mostrarMensaje = [ancla](const QString& texto, const QColor& fondo, int ms) {
            if (ancla) {
                // The refund code reports a background colour, but the snack bar wants a kind, so
                // the kind is recovered by comparing with the theme: the danger colour becomes an
                // error, the success colour a success, and any other colour a warning.
                const SnackBar::Kind kind = fondo == theme::color(theme::Rol::peligro) ? SnackBar::Kind::error
                                            : fondo == theme::color(theme::Rol::exito) ? SnackBar::Kind::success
                                                                                       : SnackBar::Kind::warning;
                SnackBar::show(ancla, texto, kind, ms);
            }
        };
        ui.abrirCajon = [impresoras, ancla](const QString& motivo) { (void)impresoras->openCashDrawer(ancla, motivo); };
        return registrarDevolucionEnCaja(*cortes, ui, venta, version, monto, esCancelacionTotal);
    };
}

// Fixes the version so that callers need not choose one. A whole cancellation tried three times
// sends "cancelacion" three times and so names the same refund; a caller that must tell several
// changes of one order apart uses devolucionPedidoPorVersion with its own names.
std::function<QFuture<void>(QWidget*, const domain::Venta&, double)>
registrarDevolucionPedido(core::ServiceContainer& c, bool esCancelacionTotal) {
    // One refund per cancellation, however often it is retried.
    return [conVersion = devolucionPedidoPorVersion(c, esCancelacionTotal),
            version = esCancelacionTotal ? QStringLiteral("cancelacion") : QStringLiteral("cancelacion_parcial")](
               QWidget* anfitrion, const domain::Venta& venta, double monto) {
        return conVersion(anfitrion, venta, monto, version);
    };
}

AccionesPedidoExistente accionesPedidoExistente(core::ServiceContainer& c, const AperturaCajaServicios& apertura) {
    AccionesPedidoExistente a;
    // Built once and captured by value. Its readers are functions evaluated at each charge, so a
    // change of operator after this point is still seen.
    const FuentesGuardiaCaja guardia = fuentesGuardiaCaja(c, apertura);
    a.validarCaja = [guardia, cargar = apertura.cargarEmpleados](QWidget* contexto) {
        // The loader may be unset, hence the test. Its outcome is not examined here: the guard
        // goes ahead with whatever staff its own reader returns.
        if (cargar) {
            cargar({}); // the administrator's choice names each register's cashier
        }
        return validarCajaParaCobro(contexto, guardia);
    };
    a.abrirCobro = [](QWidget* contexto, const domain::Venta& venta) {
        EntradaCheckout entrada;
        // Only the stored sale is filled in; the draft keeps its default, because the order
        // already exists.
        entrada.venta = venta;
        return abrirCheckout(contexto, entrada);
    };
    a.entregarARepartidor = [entrega = serviciosEntregaRepartidor(c)](QWidget* contexto, const domain::Venta& venta) {
        return DialogoEntregaRepartidor::show(contexto, venta, entrega);
    };
    return a;
}

// Supplies the steps of a cancellation without imposing their order: reason, authorization, the
// cancellation itself, the log entry and the refund are separate callbacks that the caller
// sequences.
CancelacionPedidoServicios serviciosCancelacionPedido(core::ServiceContainer& c,
                                                      const AperturaCajaServicios& apertura) {
    CancelacionPedidoServicios s;
    auto ventas = c.get<domain::VentasRepository>();
    s.cancelar = [ventas](const QString& negocio, const QString& id, const QString& motivo) {
        ventas->cancelarPedido(negocio, id, motivo);
    };
    s.pedirMotivo = &DialogoCancelarPedidoMotivo::mostrar;
    s.autorizar = [fuentes = fuentesAutorizacionAdmin(c, apertura),
                   cargar = apertura.cargarEmpleados](QWidget* contexto, const SolicitudAutorizacion& solicitud) {
        if (cargar) {
            cargar({}); // offline, the staff's stored verifiers may decide
        }
        return DialogoAutorizacionAdmin::mostrar(contexto, fuentes, solicitud);
    };
    auto actividad = c.get<RegistroActividadProvider>();
    s.registrarEvento = [actividad](const RegistroActividadProvider::Evento& e) {
        return actividad->registrarEvento(e);
    };
    s.registrarDevolucion = registrarDevolucionPedido(c, true);
    auto cortes = c.get<CortesCajaProvider>();
    // The cut that bears the refund is worked out from the sale, so it need not be the one
    // operative now, which corteOperativo reports. Nullopt means that no cut was found.
    s.corteDevolucion = [cortes](const domain::Venta& venta) -> std::optional<QString> {
        const auto corte = resolverCorteParaDevolucion(*cortes, venta);
        return corte ? std::optional(corte->idCorte) : std::nullopt;
    };
    s.corteOperativo = [cortes]() -> std::optional<QString> {
        const auto corte = cortes->corteOperativo();
        return corte ? std::optional(corte->idCorte) : std::nullopt;
    };
    // The active operator comes first, then the profile; with neither, the id is an empty string.
    s.idOperador = [apertura] {
        if (const auto o = apertura.operador()) {
            return o->id;
        }
        const auto p = apertura.perfil();
        return p ? p->id : QString();
    };
    s.nombreOperador = [apertura] {
        // An operator with an empty name is passed over for the profile's name, and an empty
        // profile name for "Cajero", so the result is never empty. For example, a blank operator
        // name with profile "Ana" gives "Ana".
        if (const auto o = apertura.operador(); o && !o->nombre.isEmpty()) {
            return o->nombre;
        }
        const auto p = apertura.perfil();
        return p && !p->nombre.isEmpty() ? p->nombre : QStringLiteral("Cajero");
    };
    return s;
}

} // namespace korvel::ui
