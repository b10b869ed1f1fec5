/*
 * Registers three parts of the local-network sync in the container: the service with its seams,
 * what starts and stops it, and the provider of the business's secret. The settings decide in
 * registerLanServices whether LanSyncService is registered at all, and the other two functions ask
 * the container for it, so that one has to run first. Without the service the activation is left
 * out, while the secret provider is still registered because the printers need it too. The
 * callbacks lock weak pointers to the sync services, the printers and the secret provider at the
 * moment of use, so a late signal finds either a live object or nothing to do.
 */
#include "app/presentation/startup/lan_registration.h"

#include "app/core/services/service_container.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/data/services/lan_sync/lan_secret_provider.h"
#include "app/data/services/lan_sync/lan_sync_activacion.h"
#include "app/data/services/lan_sync/lan_sync_service.h"
#include "app/data/services/lan_sync/mobile_bridge_relay_service.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/secrets/secret_store.h"
#include "app/presentation/providers/printers_provider.h"

#include <QCoreApplication>

namespace korvel::ui {

void registerLanServices(core::ServiceContainer& c, const platform::PlatformConfig& config) {
    const auto lan = data::LanNetworkConfig::fromEntries(config.entries);
    // Leaving early keeps contains<LanSyncService>() false, which is how the two functions below
    // learn that the sync is off.
    if (!lan.habilitado) {
        return;
    }
    c.add<data::LanSyncService>([lan](core::ServiceContainer&) {
        // The process-wide reference goes with the service, and only if it still points at it.
        auto* servicio = new data::LanSyncService(lan);
        data::LanSyncService::setActiveInstance(servicio);
        // The check in the deleter matters when a second service has taken the active place before
        // the first is released: deleting the first must then leave the reference to the second
        // alone.
        return std::shared_ptr<data::LanSyncService>(servicio, [](data::LanSyncService* s) {
            if (data::LanSyncService::activeInstance() == s) {
                data::LanSyncService::setActiveInstance(nullptr);
            }
            delete s;
        });
    });
    // The three seams pass on the container's LanSyncService pointer and build nothing of their
    // own, so they share its ownership and the deleter above still applies when the last holder
    // knows the service under another type.
    c.add<data::LanSyncControl>([](core::ServiceContainer& c) { return c.get<data::LanSyncService>(); });
    c.add<data::LanEventPublisher>([](core::ServiceContainer& c) { return c.get<data::LanSyncService>(); });
    c.add<data::LanSyncEventStream>([](core::ServiceContainer& c) { return c.get<data::LanSyncService>(); });
    c.add<data::MobileBridgeRelayService>([](core::ServiceContainer& c) {
        return std::make_shared<data::MobileBridgeRelayService>(c.get<data::LanSyncService>());
    });
}

void registerLanActivation(core::ServiceContainer& c) {
    if (!c.contains<data::LanSyncService>()) {
        return;
    }
    c.add<data::LanSyncActivacion>(
        [](core::ServiceContainer& c) {
            std::weak_ptr<data::LanSyncService> servicio = c.get<data::LanSyncService>();
            std::weak_ptr<data::SyncManager> sync = c.get<data::SyncManager>();
            auto bridge = c.get<core::SupabaseAuthBridge>();
            data::LanSyncActivacion::Dependencias deps;
            // A service that is gone reads as inactive, and a sync manager that is gone reads as
            // having 0 pending writes.
            deps.lanActivo = [servicio] {
                const auto s = servicio.lock();
                return s && s->isActive();
            };
            deps.pendientes = [sync] {
                const auto s = sync.lock();
                return s ? s->pendingCount() : 0;
            };
            // The business is set before offline mode starts. With no business selected neither
            // call is made, so the service stays as it was.
            deps.activar = [servicio, bridge] {
                const auto s = servicio.lock();
                const auto negocio = bridge->idNegocioSeleccionado();
                if (s && negocio) {
                    s->configureNegocio(*negocio);
                    s->activateOfflineMode();
                }
            };
            deps.desactivar = [servicio] {
                if (const auto s = servicio.lock()) {
                    s->deactivateToOnlineMode({});
                }
            };
            auto activacion = std::make_shared<data::LanSyncActivacion>(std::move(deps));
            auto senales = c.get<data::RtdbSignalsService>();
            // The activation is the connection's context object: Qt drops the connection when it
            // is destroyed, which is why the lambda can hold it as a raw pointer.
            QObject::connect(senales.get(), &data::RtdbSignalsService::liveConnectedChanged, activacion.get(),
                             [a = activacion.get()](bool vivo) { a->onLiveChanged(vivo); });
            return activacion;
        },
        true);
}

void registerLanSecret(core::ServiceContainer& c) {
    c.add<data::LanSecretProvider>(
        [](core::ServiceContainer& c) {
            // Null when the sync is off; the provider is then built without a service and delivers
            // the secret through the receiver below.
            auto servicio = c.contains<data::LanSyncService>() ? c.get<data::LanSyncService>() : nullptr;
            // The print bridge signs with the same secret: one fetch for both.
            std::weak_ptr<PrintersProvider> impresoras = c.get<PrintersProvider>();
            // Called on the fetching thread: the printers are only taken on their own thread, so the last reference
            // to them is never let go of here.
            const auto receptor = [impresoras](const QString& negocio, const QByteArray& secreto) {
                // Runs on the thread of the application object. Business and secret are captured
                // by value, because the references the receiver was given may be gone by the time
                // the queued call runs.
                QMetaObject::invokeMethod(QCoreApplication::instance(), [impresoras, negocio, secreto] {
                    if (const auto vivo = impresoras.lock()) {
                        vivo->setSecretoLan(negocio, secreto);
                    }
                });
            };
            auto proveedor = std::make_shared<data::LanSecretProvider>(
                c.get<platform::BackendClient>(), c.get<platform::SecretStore>(), servicio, receptor);
            // Every binding of the printers to a business asks for that business's secret.
            std::weak_ptr<data::LanSecretProvider> proveedorDebil = proveedor;
            // The printers store this callback, so it holds the provider weakly; a strong pointer
            // would let them keep the provider alive.
            c.get<PrintersProvider>()->setPedirSecretoLan([proveedorDebil](const QString& negocio) {
                if (const auto p = proveedorDebil.lock()) {
                    p->cargar(negocio);
                }
            });
            auto bridge = c.get<core::SupabaseAuthBridge>();
            auto senales = c.get<data::RtdbSignalsService>();
            std::weak_ptr<data::LanSecretProvider> debil = proveedor;
            const auto cargar = [debil, bridge] {
                const auto p = debil.lock();
                const auto negocio = bridge->idNegocioSeleccionado();
                if (p && negocio) {
                    p->cargar(*negocio);
                }
            };
            // On business load and every reconnection.
            QObject::connect(senales.get(), &data::RtdbSignalsService::negocioSwitched, senales.get(), cargar);
            QObject::connect(senales.get(), &data::RtdbSignalsService::liveConnectedChanged, senales.get(),
                             [cargar](bool vivo) {
                                 // Losing the connection asks for nothing; a change from false
                                 // back to true asks again for the selected business.
                                 if (vivo) {
                                     cargar();
                                 }
                             });
            // The signals report later changes, so a business that is already selected at this
            // point needs this direct call.
            cargar();
            return proveedor;
        },
        true);
}

} // namespace korvel::ui
