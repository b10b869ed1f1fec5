#include "app/presentation/startup/ventas_registration.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/ventas_provider.h"

namespace korvel::ui {

void registerVentasServices(core::ServiceContainer& c) {
    c.add<data::RedOperativaVentas>([](core::ServiceContainer& c) {
        std::shared_ptr<data::LanSyncControl> lan;
        if (c.contains<data::LanSyncControl>()) {
            lan = c.get<data::LanSyncControl>();
        }
        return std::make_shared<data::RedOperativaDeSync>(c.get<data::SyncManager>().get(),
                                                          c.get<data::RtdbSignalsService>().get(), lan);
    });
    c.add<domain::VentasRepository>([](core::ServiceContainer& c) {
        data::VentasRepositoryImpl::Colaboradores colaboradores;
        colaboradores.remoto = c.get<data::VentasRemoteDataSource>();
        colaboradores.local = c.get<data::VentasLocalDataSource>();
        colaboradores.red = c.get<data::RedOperativaVentas>();
        colaboradores.preferences = c.get<platform::Preferences>();
        colaboradores.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*c.get<platform::LocalStore>());
        if (c.contains<data::KdsSyncFeed>()) {
            colaboradores.kds = c.get<data::KdsSyncFeed>();
        }
        if (c.contains<data::LanEventPublisher>()) {
            colaboradores.lan = c.get<data::LanEventPublisher>();
        }
        std::weak_ptr<domain::CortesCajaRepository> cortes;
        if (c.contains<domain::CortesCajaRepository>()) {
            cortes = c.get<domain::CortesCajaRepository>();
        }
        colaboradores.referenciaEnCola = [cortes](const QString& tabla, const QString& id) {
            const auto repositorio = cortes.lock();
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
}

} // namespace korvel::ui
