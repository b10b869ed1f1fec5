/*
 * Assembles the kitchen displays' services from whichever holders the container has. Where a
 * holder is missing, a callback either gives a neutral answer or is left unset, so the optional
 * ones need a check before they are called. The callbacks read the holders' current state on each
 * call, and most capture them as shared pointers. The actions on an order reuse the callbacks for
 * role, operator and kitchens, so displays and actions get the same answers.
 */
#include "app/presentation/startup/kds_wiring.h"

#include "app/core/services/service_container.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/printers/kitchen_dispatch_coordinator.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/pedidos/acciones_pedido_existente.h"
#include "app/presentation/startup/notificaciones_wiring.h"
#include "app/presentation/widgets/impresiones_pendientes_chip.h"
#include "app/presentation/widgets/pos/notifications/notificaciones_vista.h"

#include <QCoreApplication>

namespace korvel::ui {

// Gives null for a type that is not registered, so the caller has to test the result before using
// it.
template <typename T>
std::shared_ptr<T> opcional(core::ServiceContainer& c) {
    return c.contains<T>() ? c.get<T>() : nullptr;
}

// The charge and the driver hand-over of an existing order, as the orders board does them; each answer comes
// once, also when the step failed or was dropped.
void conAccionesDePedido(KdsAccionesServicios& a, const std::shared_ptr<AccionesPedidoExistente>& existente) {
    // Wrapping an unset function would make the action look available, so it is set only when
    // there is something behind it; the same goes for the two below.
    if (existente->validarCaja) {
        a.validarCaja = [existente](QWidget* contexto, std::function<void(bool)> seguir) {
            // With qApp as context the continuations run in the application object's thread. A
            // failure or a cancellation counts as false, so the caller does not go on as if the
            // till had been validated.
            existente->validarCaja(contexto)
                .then(qApp, [seguir](bool ok) { seguir(ok); })
                .onFailed(qApp, [seguir] { seguir(false); })
                .onCanceled(qApp, [seguir] { seguir(false); });
        };
    }
    if (existente->abrirCobro) {
        // The edited lines are accepted but not passed on, as the charge works from the sale
        // alone.
        a.abrirCobro = [existente](QWidget* contexto, const domain::Venta& venta, const LineasParaEditar&,
                                   std::function<void()> alCerrar) {
            existente->abrirCobro(contexto, venta)
                .then(qApp, [alCerrar] { alCerrar(); })
                .onFailed(qApp, [alCerrar] { alCerrar(); })
                .onCanceled(qApp, [alCerrar] { alCerrar(); });
        };
    }
    if (existente->entregarARepartidor) {
        a.entregaRepartidor = [existente](QWidget* contexto, const domain::Venta& venta,
                                          std::function<void()> alCerrar) {
            existente->entregarARepartidor(contexto, venta)
                .then(qApp, [alCerrar](bool) { alCerrar(); })
                .onFailed(qApp, [alCerrar] { alCerrar(); })
                .onCanceled(qApp, [alCerrar] { alCerrar(); });
        };
    }
}

KdsServicios kdsServiciosDe(core::ServiceContainer& c) {
    KdsServicios s;
    const auto ventas = opcional<domain::VentasRepository>(c);
    const auto profile = opcional<ProfileProvider>(c);
    const auto operador = opcional<ActiveEmpleadoProvider>(c);
    const auto printers = opcional<PrintersProvider>(c);
    const auto negocio = opcional<NegocioProvider>(c);
    const auto modulos = opcional<ModulosProvider>(c);
    const auto bandeja = opcional<NotificationsProvider>(c);

    // Without a sales repository these three callbacks stay unset.
    if (ventas) {
        s.stream = [ventas](const QString& id, KdsServicios::OnTickets onData, KdsServicios::OnError onError) {
            return ventas->streamKds(id, std::move(onData), std::move(onError));
        };
        s.marcarItem = [ventas](const QString& clave, const QString& idNegocio, const QString& idVenta,
                                bool preparado) {
            ventas->marcarItemListoInformando(clave, idNegocio, idVenta, preparado);
        };
        s.regresarAKds = [ventas](const QString& idNegocio, const QString& idVenta) {
            ventas->regresarPedidoAKds(idNegocio, idVenta);
        };
    }
    s.idNegocio = [profile]() -> std::optional<QString> {
        return profile && profile->profile() ? profile->profile()->idNegocio : std::nullopt;
    };
    // The operator's acting role goes before the role of the profile. The profile's role is used
    // when there is no operator holder or it has no acting role, and without a loaded profile
    // either the result is nullopt.
    s.rol = [profile, operador]() -> std::optional<domain::UserRole> {
        if (operador) {
            if (const auto rol = operador->actingRole()) {
                return rol;
            }
        }
        return profile && profile->profile() ? std::optional(profile->profile()->rol) : std::nullopt;
    };
    s.operador = [operador] { return operador ? operador->empleadoActivo() : std::nullopt; };
    s.cocinaFijada = [printers] { return printers ? printers->localCocina() : std::nullopt; };
    s.dispositivoFijado = [printers] { return printers && printers->esModoKdsDispositivo(); };
    s.cocinas = [printers] { return printers ? printers->cocinas() : std::vector<domain::EstacionCocina>{}; };
    s.liberarCocina = [printers] {
        if (printers) {
            printers->setLocalCocina(std::nullopt);
        }
    };
    // Demand counts as "baja" until a business is loaded.
    s.demanda = [negocio] {
        return negocio && negocio->negocio() ? negocio->negocio()->demandaActual : QStringLiteral("baja");
    };
    s.estadisticasDemanda = [negocio] {
        return negocio ? negocio->estadisticasDemanda() : std::vector<core::json::Json>{};
    };
    // Without a modules holder the printers module counts as switched on, and the mode below as
    // "digital".
    s.moduloImpresoras = [modulos] { return !modulos || modulos->configuracion().impresoras; };
    s.modoKds = [modulos] { return modulos ? modulos->configuracion().modoKds : QStringLiteral("digital"); };
    if (bandeja) {
        // Whether authorizations count is decided anew on each call, so the number follows a
        // change of operator or profile.
        s.notificaciones = [bandeja, operador, profile] {
            return cuentaBandeja(*bandeja, veAutorizaciones(operador.get(), profile.get()));
        };
        s.seguirNotificaciones = [bandeja, operador, profile](NotificationBadge* insignia) {
            seguirCuentaBandeja(insignia, bandeja.get(),
                                [operador, profile] { return veAutorizaciones(operador.get(), profile.get()); });
        };
        // The factory for the notifications is made once, here, and reused each time the sheet
        // opens.
        s.abrirNotificaciones = [fabrica = fabricaNotificaciones(c)](QWidget* desde) {
            abrirHojaNotificaciones(desde, fabrica);
        };
    } else {
        s.notificaciones = [] { return 0; };
    }
    if (printers) {
        // Gives null when the printers holder has no pending-jobs object at the time of the call,
        // so the result must be checked before it is placed in a layout.
        s.chipPendientes = [printers]() -> QWidget* {
            return printers->pendientes() ? new ImpresionesPendientesChip(printers->pendientes()) : nullptr;
        };
    }
    // Plain pointers, null for each holder that is not registered, so a reader must skip the
    // nulls. The callbacks above hold shared pointers to the same objects, which keeps them alive
    // as long as the bundle; a copy of this list alone does not.
    s.avisadores = {profile.get(), operador.get(), printers.get(), negocio.get(), modulos.get(), bandeja.get()};

    // The actions copy callbacks out of `s`, so this part has to come after those are assigned;
    // earlier, the copies would be empty.
    auto& a = s.acciones;
    a.ventas = ventas;
    a.rol = s.rol;
    a.operador = s.operador;
    a.cocinaFijada = s.cocinaFijada;
    a.cocinas = s.cocinas;
    if (const auto existente = opcional<AccionesPedidoExistente>(c)) {
        conAccionesDePedido(a, existente);
    }
    if (const auto pedidos = opcional<PedidosProvider>(c)) {
        // This callback holds the orders holder weakly, so it does not keep it alive, and a
        // refresh after the holder is gone does nothing.
        a.refrescarPedidos = [weak = std::weak_ptr<PedidosProvider>(pedidos)] {
            if (const auto p = weak.lock()) {
                (void)p->refresh();
            }
        };
    }
    if (printers) {
        a.reimprimirComandas = [printers](QWidget* contexto, const domain::Venta& venta,
                                          const LineasParaEditar& lineas) {
            KitchenPrintOptions opciones;
            // The drafts are built from the lines the caller passes, so the reprint follows those
            // lines and leaves the caller's list unchanged.
            opciones.drafts = data::DraftsPorLinea(lineas.begin(), lineas.end());
            opciones.esReimpresionManual = true;
            printers->printKitchenTickets(contexto, venta, false, opciones);
        };
        a.imprimirTicketCaja = [printers](QWidget* contexto, const domain::Venta& venta,
                                          const LineasParaEditar& lineas) {
            CashierTicketOptions opciones;
            opciones.drafts = data::DraftsPorLinea(lineas.begin(), lineas.end());
            opciones.esImpresionManual = false;
            printers->printCashierTicket(contexto, venta, opciones);
        };
    }
    return s;
}

} // namespace korvel::ui
