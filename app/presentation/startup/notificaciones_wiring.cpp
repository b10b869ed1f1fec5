/*
 * Builds the notifications view over whichever holders the container has, and registers the
 * coordinator that follows the session. The view's data is passed as callbacks that read the
 * holders when called, so an open view sees a change of operator, business or shift without being
 * rebuilt. The factory captures its holders strongly and copes with missing ones; the
 * coordinator's session callbacks hold theirs weakly and report no session once these are gone.
 */
#include "app/presentation/startup/notificaciones_wiring.h"

#include "app/core/services/service_container.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/notificaciones/pos_notification_coordinator.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/widgets/pos/notifications/notificaciones_vista.h"

#include <QDebug>
#include <QUrl>

namespace korvel::ui {

namespace {

bool esAdministrador(domain::UserRole rol) {
    return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
}

// Asks `contains` first, so an unregistered service becomes a null pointer that the callbacks
// below test for.
template <typename T>
std::shared_ptr<T> siHay(core::ServiceContainer& c) {
    return c.contains<T>() ? c.get<T>() : nullptr;
}

} // namespace

// An active operator decides alone, whatever the profile's role: a cashier at the counter under an
// admin profile gets false. The profile counts just when no operator is active, and with neither
// the answer is false.
bool veAutorizaciones(const ActiveEmpleadoProvider* operador, const ProfileProvider* perfil) {
    if (operador && operador->empleadoActivo()) {
        return esAdministrador(operador->empleadoActivo()->rol);
    }
    return perfil && perfil->profile() && esAdministrador(perfil->profile()->rol);
}

// The holders are looked up once, here. One registered after this call stays null in the returned
// factory, so this must run after their registration.
FabricaNotificaciones fabricaNotificaciones(core::ServiceContainer& c) {
    auto bandeja = siHay<NotificationsProvider>(c);
    auto operador = siHay<ActiveEmpleadoProvider>(c);
    auto perfil = siHay<ProfileProvider>(c);
    auto mesas = siHay<MesasProvider>(c);
    auto cortes = siHay<CortesCajaProvider>(c);
    auto negocio = siHay<NegocioProvider>(c);
    auto printers = siHay<PrintersProvider>(c);
    auto pedidos = siHay<PedidosProvider>(c);
    auto enlaces = siHay<platform::LinkOpener>(c);
    return [=](bool hoja, std::function<void()> cerrar) -> QWidget* {
        NotificacionesVista::Dependencias d;
        // A raw pointer: the view does not own the tray, so an owner such as this factory's
        // capture has to outlive the view.
        d.bandeja = bandeja.get();
        d.visor = [operador, perfil, hoja] {
            NotificacionesVista::Visor v;
            // Both pointers lead into the holders' own optionals. They are good within this call
            // only, which is why the result copies the values out.
            const auto* empleado = operador && operador->empleadoActivo() ? &*operador->empleadoActivo() : nullptr;
            const auto* usuario = perfil && perfil->profile() ? &*perfil->profile() : nullptr;
            // The displayed role prefers the operator in both forms, panel and sheet, unlike the
            // right to resolve computed next.
            if (empleado) {
                v.rol = empleado->rol;
            } else if (usuario) {
                v.rol = usuario->rol;
            }
            // Example: with a cashier profile and an admin operator, the panel may resolve and the
            // sheet may not. With an admin profile both may, whoever the operator is.
            const bool perfilAdmin = usuario && esAdministrador(usuario->rol);
            // The sheet trusts only the signed-in profile; the panel also the operator at the counter.
            v.puedeResolver = perfilAdmin || (!hoja && empleado && esAdministrador(empleado->rol));
            // The approver follows the form too: the panel signs with the operator if there is
            // one, the sheet with the profile even while an operator is active.
            if (!hoja && empleado) {
                v.idAprobador = empleado->id;
                v.nombreAprobador = empleado->nombre;
            } else if (usuario) {
                v.idAprobador = usuario->id;
                v.nombreAprobador = usuario->nombre;
            }
            // Covers a nameless approver as well as nobody at all; in the latter case the id stays
            // empty.
            if (v.nombreAprobador.isEmpty()) {
                v.nombreAprobador = QStringLiteral("Administrador");
            }
            return v;
        };
        d.mesas = [mesas] { return mesas ? mesas->mesas() : std::vector<domain::Mesa>{}; };
        // The return type is spelled out because the two returns, a string and `nullopt`, would
        // not deduce to one type.
        d.idCorte = [cortes]() -> std::optional<QString> {
            if (const auto corte = cortes ? cortes->corteOperativo() : std::nullopt) {
                return corte->idCorte;
            }
            return std::nullopt;
        };
        // 50 is the percentage used as long as no business is loaded.
        d.porcentajeAnticipo = [negocio] {
            return negocio && negocio->negocio() ? negocio->negocio()->porcentajeAnticipoReserva : 50;
        };
        d.nombreNegocio = [negocio] { return negocio && negocio->negocio() ? negocio->negocio()->nombre : QString(); };
        d.imprimirComanda = [printers](QWidget* contexto, const domain::Venta& venta, bool esPedidoEntrante) {
            if (!printers) {
                qWarning().noquote() << "[NotificationsPanel] Sin impresoras para la comanda del pedido entrante.";
                return;
            }
            // The incoming-order mark travels in the options, the remaining ones keeping their
            // defaults.
            KitchenPrintOptions opciones;
            opciones.esPedidoEntrante = esPedidoEntrante;
            printers->printKitchenTickets(contexto, venta, false, opciones);
        };
        d.refrescarPedidos = [pedidos] {
            if (pedidos) {
                pedidos->refresh();
            }
        };
        d.abrirEnlace = [enlaces](const QString& enlace) {
            // Strict mode makes a malformed link an invalid URL, where Qt's default mode would try
            // to repair it. A link the opener does not accept is ignored silently.
            const QUrl url(enlace, QUrl::StrictMode);
            if (enlaces && enlaces->canOpen(url)) {
                enlaces->open(url);
            }
        };
        d.cerrar = std::move(cerrar);
        return new NotificacionesVista(hoja ? NotificacionesVista::Forma::hoja : NotificacionesVista::Forma::panel, d);
    };
}

// Two registrations: the service, which needs nothing from the container, and the coordinator that
// receives it.
void registrarCoordinadorNotificaciones(core::ServiceContainer& c) {
    c.add<PosNotificationService>([](core::ServiceContainer&) { return std::make_shared<PosNotificationService>(); });
    c.add<PosNotificationCoordinator>(
        [](core::ServiceContainer& c) {
            auto bridge = c.get<core::SupabaseAuthBridge>();
            // The session callbacks end up inside the coordinator. Weak pointers keep it from
            // prolonging the life of the bridge and the identity client.
            std::weak_ptr<core::SupabaseAuthBridge> puente = bridge;
            std::weak_ptr<platform::AuthClient> identidad = c.get<platform::AuthClient>();
            PosNotificationCoordinator::Sesion sesion;
            sesion.esTerminal = [puente] {
                const auto b = puente.lock();
                return b && b->isTerminalSession();
            };
            sesion.negocioSeleccionado = [puente] {
                const auto b = puente.lock();
                return b ? b->idNegocioSeleccionado() : std::nullopt;
            };
            // Tests just whether a uid is present; the uid itself is not passed on.
            sesion.sesionEscritorio = [puente] {
                const auto b = puente.lock();
                return b && b->uidSesionDev().has_value();
            };
            sesion.usuarioIdentidad = [identidad] {
                const auto a = identidad.lock();
                return a && a->currentUser().has_value();
            };
            // Adapts the bridge's listener, which receives a version number, to one without
            // arguments. With the bridge gone the caller gets an empty subscription and will hear
            // of no change.
            sesion.alCambiar = [puente](std::function<void()> alCambiar) {
                const auto b = puente.lock();
                return b ? b->onAuthVersionChanged([alCambiar = std::move(alCambiar)](const int&) { alCambiar(); })
                         : core::Subscription();
            };
            // The settings, operator, profile and lifecycle go in as raw pointers, so those four
            // must outlive the coordinator. Just the notification service is shared with it.
            return std::make_shared<PosNotificationCoordinator>(
                c.get<PosNotificationService>(), c.get<SettingsProvider>().get(), c.get<ActiveEmpleadoProvider>().get(),
                c.get<ProfileProvider>().get(), c.get<platform::AppLifecycle>().get(), std::move(sesion));
        },
        /*eager=*/true);
}

} // namespace korvel::ui
