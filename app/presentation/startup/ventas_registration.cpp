/*
 * Registers the kitchen feed, the sales repository with its network view, and the providers for
 * sales, orders and notifications. The repository gathers local, remote, LAN and kitchen
 * collaborators, and leaves out the optional ones the container does not have. The orders board
 * reloads when the sync manager's version changes and when another terminal sends a LAN event. A
 * LAN event goes through three threads: the LAN callback starts a task, the task waits for the
 * repository, and the reload is posted to the application's thread.
 */
#include "app/presentation/startup/ventas_registration.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/data/services/lan_sync/lan_kds_red_local.h"
#include "app/data/services/lan_sync/lan_sync_event.h"
#include "app/data/services/lan_sync/lan_sync_service.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/domain/repositories/registro_actividad_repository.h"
#include "app/domain/repositories/reservaciones_repository.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/http/http_client.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/preferences.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/notificaciones/pos_desktop_notification_service.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/ventas_provider.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

namespace {

// The board reloads after the repository's worker applied what arrived; the wait runs off the LAN thread.
void seguirEventosLan(data::LanSyncEventStream& lan, const std::shared_ptr<domain::VentasRepository>& ventas,
                      PedidosProvider* pedidos) {
    // The wait exists on the implementation and not on the interface, hence the cast. With another
    // implementation the cast gives null, the wait is skipped and the reload is posted right away.
    std::weak_ptr<data::VentasRepositoryImpl> repo = std::dynamic_pointer_cast<data::VentasRepositoryImpl>(ventas);
    QPointer<PedidosProvider> tablero(pedidos);
    // The event's content is ignored: whatever arrives leads to a full reload. The subscription
    // sits in a shared pointer so that the destroyed handler below can own it and end it.
    auto suscripcion = std::make_shared<core::Subscription>(lan.events([repo, tablero](const data::LanSyncEvent&) {
        (void)QtConcurrent::run(hilosDeLaAplicacion(), [repo, tablero] {
            // Locking keeps the repository alive for the length of the wait, even if the container
            // lets go of it meanwhile.
            if (const auto r = repo.lock()) {
                // The wait is given two seconds and its outcome is not looked at, so the board
                // reloads even when the repository was not done by then.
                r->esperarEventosLan(std::chrono::seconds(2));
            }
            // The provider lives on the application's thread, so the call is posted there, and the
            // QPointer is tested there too, not in the worker, where the board could vanish
            // between test and use.
            QMetaObject::invokeMethod(qApp, [tablero] {
                if (tablero) {
                    tablero->onLanEventApplied();
                }
            });
        });
    }));
    // This connection holds the last reference to the subscription after the function returns, so
    // events keep coming until the board is destroyed and the reset stops them.
    QObject::connect(pedidos, &QObject::destroyed, [suscripcion] { suscripcion->reset(); });
}

} // namespace

void registerKdsServices(core::ServiceContainer& c, const platform::PlatformConfig& config) {
    c.add<data::KdsRealtimeDataSource>([config](core::ServiceContainer& c) {
        // Stays null when no URL is configured, and the data source is then built without a
        // database.
        std::shared_ptr<platform::RealtimeDatabase> database;
        // No realtime URL configured: the feed writes nothing and streams nothing.
        if (!config.firebaseDatabaseUrl.empty()) {
            auto auth = c.get<platform::AuthClient>();
            database =
                std::make_shared<platform::RealtimeDatabase>(c.get<platform::HttpClient>(), config.firebaseDatabaseUrl,
                                                             [auth](bool force) { return auth->idToken(force); });
        }
        data::KdsRealtimeDataSource::Opciones opciones;
        // While the local-network sync runs, kitchen writes also go to the other terminals and the tickets
        // they send join the feed.
        if (c.contains<data::LanSyncService>()) {
            // The closure keeps a weak pointer, so the feed does not hold the LAN service alive;
            // once that is gone, callers get a null local network.
            std::weak_ptr<data::LanSyncService> lan = c.get<data::LanSyncService>();
            opciones.redLocal = [lan]() -> std::shared_ptr<data::KdsRedLocal> {
                auto servicio = lan.lock();
                // Each call makes a new adapter, which takes over the locked pointer and so keeps
                // the service alive as long as the adapter itself lives.
                return servicio ? std::make_shared<data::LanKdsRedLocal>(std::move(servicio)) : nullptr;
            };
        }
        return std::make_shared<data::KdsRealtimeDataSource>(std::move(database), std::move(opciones));
    });
    // The same object under a second type: the sync manager and the sales repository ask for the
    // KdsSyncFeed interface, while the stream below uses the concrete source.
    c.add<data::KdsSyncFeed>([](core::ServiceContainer& c) { return c.get<data::KdsRealtimeDataSource>(); });
}

void registerVentasServices(core::ServiceContainer& c) {
    c.add<data::RedOperativaVentas>([](core::ServiceContainer& c) {
        std::shared_ptr<data::LanSyncControl> lan;
        if (c.contains<data::LanSyncControl>()) {
            lan = c.get<data::LanSyncControl>();
        }
        // The manager and the signal service go in as raw pointers, so they must outlive this
        // object; lan is shared and may be null when no LAN control is registered.
        return std::make_shared<data::RedOperativaDeSync>(c.get<data::SyncManager>().get(),
                                                          c.get<data::RtdbSignalsService>().get(), lan);
    });
    c.add<domain::VentasRepository>([](core::ServiceContainer& c) {
        data::VentasRepositoryImpl::Colaboradores colaboradores;
        colaboradores.remoto = c.get<data::VentasRemoteDataSource>();
        colaboradores.local = c.get<data::VentasLocalDataSource>();
        colaboradores.red = c.get<data::RedOperativaVentas>();
        colaboradores.preferences = c.get<platform::Preferences>();
        // A separate instance from the sync manager's, but over the same LocalStore.
        colaboradores.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*c.get<platform::LocalStore>());
        if (c.contains<data::KdsSyncFeed>()) {
            colaboradores.kds = c.get<data::KdsSyncFeed>();
        }
        if (c.contains<data::LanEventPublisher>()) {
            colaboradores.lan = c.get<data::LanEventPublisher>();
        }
        if (c.contains<data::LanSyncEventStream>()) {
            colaboradores.lanEventos = c.get<data::LanSyncEventStream>();
        }
        if (c.contains<data::KdsRealtimeDataSource>()) {
            colaboradores.kdsFeed = c.get<data::KdsRealtimeDataSource>();
            std::weak_ptr<data::KdsRealtimeDataSource> feed = c.get<data::KdsRealtimeDataSource>();
            // Once the feed is gone the caller gets an empty subscription, and neither callback is
            // passed on.
            colaboradores.streamKds = [feed](const QString& idNegocio, auto onData, auto onError) {
                const auto fuente = feed.lock();
                return fuente ? fuente->stream(idNegocio, std::move(onData), std::move(onError)) : core::Subscription();
            };
        }
        std::weak_ptr<domain::CortesCajaRepository> cortes;
        if (c.contains<domain::CortesCajaRepository>()) {
            cortes = c.get<domain::CortesCajaRepository>();
        }
        // Tells whether a record that another one refers to is still in a local queue. Cash cuts
        // are the one table looked at: "cortes_caja" with a queued id gives true, while any other
        // table name gives false, even with that same id.
        colaboradores.referenciaEnCola = [cortes](const QString& tabla, const QString& id) {
            const auto repositorio = cortes.lock();
            // A missing or destroyed repository counts as "not queued", and the queue is not read
            // for other tables.
            if (tabla != u"cortes_caja" || !repositorio) {
                return false;
            }
            for (const auto& corte : repositorio->getCortesEnCola()) {
                if (corte.idCorte == id) {
                    return true;
                }
            }
            return false;
        };
        return std::make_shared<data::VentasRepositoryImpl>(std::move(colaboradores));
    });
    c.add<VentasProvider>(
        [](core::ServiceContainer& c) { return std::make_shared<VentasProvider>(c.get<domain::VentasRepository>()); });
    c.add<PedidosProvider>([](core::ServiceContainer& c) {
        PedidosProvider::Dependencias deps;
        deps.ventas = c.get<domain::VentasRepository>();
        deps.preferences = c.get<platform::Preferences>();
        deps.senales = PedidosProvider::Senales::desde(c.get<data::RtdbSignalsService>());
        auto pedidos = std::make_shared<PedidosProvider>(std::move(deps));
        // The offline-sync counter, and every order event from another terminal once the repository applied it.
        QObject::connect(c.get<data::SyncManager>().get(), &data::SyncManager::syncVersionChanged, pedidos.get(),
                         [p = pedidos.get()] { p->onOfflineSyncCompleted(); });
        // Without a LAN stream the board still follows the sync manager; it just gets no
        // subscription to other terminals.
        if (c.contains<data::LanSyncEventStream>()) {
            seguirEventosLan(*c.get<data::LanSyncEventStream>(), c.get<domain::VentasRepository>(), pedidos.get());
        }
        return pedidos;
    });
    c.add<NotificationsProvider>([](core::ServiceContainer& c) {
        NotificationsProvider::Dependencias d;
        d.ventas = c.get<domain::VentasRepository>();
        // Cash cuts are fetched here without a contains check, so this provider needs that
        // repository registered, while the sales repository above treats it as optional.
        d.cortes = c.get<domain::CortesCajaRepository>();
        d.actividad = c.get<domain::RegistroActividadRepository>();
        d.reservaciones = c.get<domain::ReservacionesRepository>();
        d.preferencias = c.get<platform::Preferences>();
        // The signal service and the lifecycle are passed as raw pointers and so have to outlive
        // the provider.
        d.senales = c.get<data::RtdbSignalsService>().get();
        d.ciclo = c.get<platform::AppLifecycle>().get();
        // Reads d.preferencias, so it must come after the preferences were set.
        d.avisos = PosDesktopNotificationService::paraEsteEscritorio(d.preferencias);
        return std::make_shared<NotificationsProvider>(std::move(d));
    });
}

} // namespace korvel::ui
