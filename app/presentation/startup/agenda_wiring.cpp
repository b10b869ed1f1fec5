/*
 * Gathers the collaborators of the agenda, errand form and courier status screens from the service
 * container and registers a factory for each screen under its navigation id. The bundles are made
 * of closures that look up the profile when they are called, so a change of business or user is
 * seen without rebuilding them. Providers used inside closures are held weakly, and each closure
 * has an answer for a provider that is gone. The factories refer back to the container, so
 * quitarPantallasAgenda has to run before the container is destroyed.
 */
#include "app/presentation/startup/agenda_wiring.h"

#include "app/core/services/service_container.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/link_opener.h"
#include "app/platform/qt_clipboard.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/widgets/pos/selector_cliente_sheet.h"

namespace korvel::ui {

AgendaServicios serviciosAgenda(core::ServiceContainer& c) {
    AgendaServicios s;
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    // The active business wins over the profile's own, and an empty id counts as missing in both
    // places. With an active id of "" and a profile id of "n1" the result is "n1"; with neither,
    // nullopt.
    s.idNegocio = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        if (!p) {
            return std::nullopt;
        }
        if (auto activo = p->idNegocioActivo(); activo && !activo->isEmpty()) {
            return activo;
        }
        if (p->profile() && p->profile()->idNegocio && !p->profile()->idNegocio->isEmpty()) {
            return p->profile()->idNegocio;
        }
        return std::nullopt;
    };
    auto ventas = c.get<domain::VentasRepository>();
    // The repository is captured as a shared pointer, unlike the providers, so it lives as long as
    // these closures do.
    s.ventasMes = [ventas](const QString& id, const QDate& dia) { return ventas->getVentasAgendadas(id, dia); };
    s.ventasAnteriores = [ventas](const QString& id, const QDateTime& antesDe, int limite) {
        return ventas->getVentasAgendadasAnteriores(id, antesDe, limite);
    };
    s.reservaciones = ReservacionesServicios::predeterminado();
    s.abrirPedido = [](QWidget* desde, const QString& id, std::function<void()> alCerrar) {
        abrirPedidoDetalle(desde, id, std::move(alCerrar));
    };
    s.enlaces = c.get<platform::LinkOpener>();
    s.portapapeles = std::make_shared<platform::QtClipboard>();
    std::weak_ptr<NotificationsProvider> notificaciones = c.get<NotificationsProvider>();
    s.abrirNotificaciones = [notificaciones] {
        if (auto n = notificaciones.lock()) {
            n->triggerOpenNotificationsSheet();
        }
    };
    return s;
}

FormularioMandadoServicios serviciosMandado(core::ServiceContainer& c) {
    FormularioMandadoServicios s;
    s.datos = std::make_shared<data::MandadosRemoteDataSource>(c.get<platform::BackendClient>());
    s.carrito = c.get<CartProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    s.perfil = [perfil]() -> std::optional<domain::UserProfile> {
        const auto p = perfil.lock();
        return p ? p->profile() : std::nullopt;
    };
    s.seleccionarCliente = [](QWidget* desde) { SelectorClienteSheet::mostrar(desde); };
    s.enlaces = c.get<platform::LinkOpener>();
    return s;
}

EstatusRepartidoresServicios serviciosEstatusRepartidores(core::ServiceContainer& c) {
    EstatusRepartidoresServicios s;
    s.datos = std::make_shared<data::MandadosRemoteDataSource>(c.get<platform::BackendClient>());
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    // Falls back in steps: the profile's id if it is not empty, then the signed-in uid, then an
    // empty string. A user whose profile is not loaded yet is therefore still identified by uid.
    s.idUsuario = [perfil]() -> QString {
        const auto p = perfil.lock();
        if (p && p->profile() && !p->profile()->id.isEmpty()) {
            return p->profile()->id;
        }
        return p && p->uidActual() ? *p->uidActual() : QString();
    };
    return s;
}

// Each factory captures the container by reference and builds a fresh bundle every time it is
// called, so nothing is resolved at registration.
void registrarPantallasAgenda(core::ServiceContainer& c) {
    registerNavigationScreen(QStringLiteral("agenda"),
                             [&c](const NavigationContext&) { return new AgendaScreen(serviciosAgenda(c)); });
    registerNavigationScreen(QStringLiteral("mandados"), [&c](const NavigationContext&) {
        return new FormularioMandadoScreen(serviciosMandado(c));
    });
    registerNavigationScreen(QStringLiteral("repartidores_estatus"), [&c](const NavigationContext&) {
        return new EstatusRepartidoresScreen(serviciosEstatusRepartidores(c));
    });
}

void quitarPantallasAgenda() {
    // These ids must match the ones registered above; a screen added there but not here would keep
    // its reference to the container.
    for (const char* id : {"agenda", "mandados", "repartidores_estatus"}) {
        unregisterNavigationScreen(QString::fromLatin1(id));
    }
}

} // namespace korvel::ui
