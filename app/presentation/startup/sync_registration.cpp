/*
 * Puts factories in the service container for the window's lifecycle, the realtime signal service,
 * the sync manager, the offline guard and the provider of refused records. A factory pulls its
 * collaborators from the container when it runs, so those it gets without a contains check have to
 * be registered by then. The signal service is tied to the lifecycle and handed to the sync
 * manager, which in turn feeds the guard and the provider. The guard's and the provider's
 * callbacks hold weak or guarded pointers, and fall back to an empty answer once the object behind
 * them is gone.
 */
#include "app/presentation/startup/sync_registration.h"

#include "app/data/datasources/local/clientes_local_data_source.h"

#include "app/core/services/offline_guard.h"
#include "app/core/services/service_container.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/http/http_client.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/preferences.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registros_no_sincronizados_provider.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QPointer>
#include <QWidget>

namespace korvel::ui {

void registerRealtimeServices(core::ServiceContainer& c, const platform::PlatformConfig& config, QWidget* window) {
    // The factory runs after this function has returned, so the window is held through a QPointer:
    // if it was destroyed meanwhile, attach gets null instead of a dangling pointer.
    QPointer<QWidget> ventana(window);
    c.add<platform::AppLifecycle>([ventana](core::ServiceContainer&) {
        auto lifecycle = std::make_shared<platform::AppLifecycle>();
        lifecycle->attach(ventana.data());
        return lifecycle;
    });
    // config is copied into the factory because the caller's reference may no longer be valid when
    // the service is built.
    c.add<data::RtdbSignalsService>([config](core::ServiceContainer& c) {
        auto auth = c.get<platform::AuthClient>();
        data::RtdbSignalsService::Opciones opciones;
        opciones.databaseUrl = config.firebaseDatabaseUrl;
        opciones.http = c.get<platform::HttpClient>();
        // The token is asked for on each call rather than stored once, so a renewed one is picked
        // up; force is passed through to the auth client.
        opciones.idToken = [auth](bool force) { return auth->idToken(force); };
        auto senales = std::make_shared<data::RtdbSignalsService>(c.get<platform::RealtimeDatabase>(), opciones);
        senales->attachLifecycle(c.get<platform::AppLifecycle>().get());
        return senales;
    });
}

void registerSyncServices(core::ServiceContainer& c, QWidget* window) {
    QPointer<QWidget> ventana(window);
    c.add<data::SyncManager>(
        [](core::ServiceContainer& c) {
            // The shared pointer behind this reference ends with the statement, so the two data
            // sources built on store count on the container keeping it alive.
            auto& store = *c.get<platform::LocalStore>();
            data::SyncManager::Colaboradores colaboradores;
            colaboradores.ventasLocal = c.get<data::VentasLocalDataSource>();
            // These two sources are made here and not taken from the container. The sales
            // repository makes its own mutations source over the same LocalStore.
            colaboradores.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(store);
            colaboradores.aparcados = std::make_shared<data::RegistrosAparcadosLocalDataSource>(store);
            colaboradores.preferences = c.get<platform::Preferences>();
            colaboradores.senales = c.get<data::RtdbSignalsService>();
            // Later features register their seams before this entry; one missing keeps its records queued.
            if (c.contains<domain::CortesCajaRepository>()) {
                colaboradores.cortesCaja = c.get<domain::CortesCajaRepository>();
            }
            if (c.contains<data::VentasSyncRemote>()) {
                colaboradores.ventas = c.get<data::VentasSyncRemote>();
            }
            if (c.contains<data::KdsSyncFeed>()) {
                colaboradores.kds = c.get<data::KdsSyncFeed>();
            }
            // The clients' remote and local halves are set together: without the remote seam both
            // stay unset, even if the local source is registered.
            if (c.contains<data::ClientesSyncRemote>()) {
                colaboradores.clientes = c.get<data::ClientesSyncRemote>();
                colaboradores.clientesLocal = c.get<data::ClientesLocalDataSource>();
            }
            if (c.contains<data::MesasSyncRemote>()) {
                colaboradores.mesas = c.get<data::MesasSyncRemote>();
            }
            if (c.contains<data::ActividadSyncRemote>()) {
                colaboradores.actividad = c.get<data::ActividadSyncRemote>();
            }
            if (c.contains<data::ErpSyncRemote>()) {
                colaboradores.erp = c.get<data::ErpSyncRemote>();
            }
            if (c.contains<data::LanSyncControl>()) {
                colaboradores.lan = c.get<data::LanSyncControl>();
            }
            auto sync = std::make_shared<data::SyncManager>(colaboradores);
            // Runs after the collaborators were handed over. The entry is registered as eager, so
            // this happens while the container is built and not on first use.
            sync->initialize();
            return sync;
        },
        true);
    c.add<core::OfflineGuard>([ventana](core::ServiceContainer& c) {
        // Weak pointers let the guard look at the manager and the LAN control without prolonging
        // their life.
        std::weak_ptr<data::SyncManager> sync = c.get<data::SyncManager>();
        std::weak_ptr<data::LanSyncControl> lan;
        if (c.contains<data::LanSyncControl>()) {
            lan = c.get<data::LanSyncControl>();
        }
        return std::make_shared<core::OfflineGuard>(
            [sync]() -> std::optional<bool> {
                const auto s = sync.lock();
                // Three answers are possible: online, offline, or no value once the manager is
                // gone, which keeps "unknown" apart from "offline".
                return s ? std::optional(s->isOnline()) : std::nullopt;
            },
            [lan]() -> std::optional<core::LanSyncRole> {
                const auto l = lan.lock();
                if (!l) {
                    return std::nullopt;
                }
                // A live control gives client when active and dormant when not. With no control
                // registered the weak pointer is empty, so the caller gets no value.
                return l->isActive() ? core::LanSyncRole::client : core::LanSyncRole::dormant;
            },
            [ventana](const QString& texto) {
                if (ventana) {
                    SnackBar::show(ventana.data(), texto);
                }
            });
    });
}

void registerRegistrosNoSincronizados(core::ServiceContainer& c) {
    c.add<RegistrosNoSincronizadosProvider>([](core::ServiceContainer& c) {
        RegistrosNoSincronizadosProvider::Dependencias d;
        d.sync = c.get<data::SyncManager>();
        if (c.contains<domain::CortesCajaRepository>()) {
            d.cortes = c.get<domain::CortesCajaRepository>();
        }
        std::weak_ptr<data::VentasLocalDataSource> ventas = c.get<data::VentasLocalDataSource>();
        // Looks the sale up at call time. A source that is gone and a sale with no local detail
        // both end as no value; otherwise the sale part of the detail is returned alone.
        d.ventaEnCola = [ventas](const QString& idVenta) -> std::optional<domain::Venta> {
            const auto local = ventas.lock();
            const auto detalle = local ? local->getVentaDetalleLocal(idVenta) : std::nullopt;
            return detalle ? std::optional(detalle->venta) : std::nullopt;
        };
        if (c.contains<RegistroActividadProvider>()) {
            d.actividad = c.get<RegistroActividadProvider>();
        }
        // Left empty when no profile provider is registered. Locking it then gives null, the same
        // path as a provider that was destroyed later.
        std::weak_ptr<ProfileProvider> perfil;
        if (c.contains<ProfileProvider>()) {
            perfil = c.get<ProfileProvider>();
        }
        std::weak_ptr<ActiveEmpleadoProvider> operador;
        if (c.contains<ActiveEmpleadoProvider>()) {
            operador = c.get<ActiveEmpleadoProvider>();
        }
        // Evaluated on each call, so the event names whoever is active at that moment. With
        // profile Ana and active operator Luis, Ana is written first, Luis replaces her, and the
        // business stays the one from the profile.
        d.autor = [perfil, operador] {
            RegistroActividadProvider::Evento e;
            if (const auto p = perfil.lock()) {
                e.idNegocio = p->idNegocioActivo().value_or(QString());
                if (const auto& datos = p->profile()) {
                    e.idUsuarioSolicitante = datos->id;
                    e.nombreSolicitante = datos->nombre;
                    e.rolSolicitante = domain::memberName(datos->rol);
                }
            }
            // Has to follow the profile block, since it overwrites the three requester fields that
            // block filled in. With no active operator the profile's values stand.
            if (const auto o = operador.lock(); o && o->empleadoActivo()) {
                const auto& empleado = *o->empleadoActivo();
                e.idUsuarioSolicitante = empleado.id;
                e.nombreSolicitante = empleado.nombre;
                e.rolSolicitante = domain::memberName(empleado.rol);
            }
            // The authorizer is a copy of the requester, so these lines come after both blocks;
            // placed earlier they could keep the profile where an operator took over.
            e.idAdminAutorizador = e.idUsuarioSolicitante;
            e.nombreAdminAutorizador = e.nombreSolicitante;
            return e;
        };
        auto provider = std::make_shared<RegistrosNoSincronizadosProvider>(std::move(d));
        // The first reload is made before the container hands the provider to anyone.
        provider->recargar();
        return provider;
    });
}

} // namespace korvel::ui
