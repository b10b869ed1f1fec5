/*
 * Registers the ledger's layers: a remote and a local data source, the sync side of pending
 * bookings, the repository, and the state holder on top. Each factory fetches what it needs from
 * the container passed to it, so the backend client and the local store must be obtainable when a
 * factory runs.
 */
#include "app/presentation/startup/erp_registration.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_pendientes.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/erp_provider.h"

namespace korvel::ui {

void registerErpServices(core::ServiceContainer& c) {
    c.add<data::ErpRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpRemoteDataSource>(c.get<platform::BackendClient>());
    });
    c.add<data::ErpLocalDataSource>([](core::ServiceContainer& c) {
        // The store is dereferenced, so the container must deliver a non-null LocalStore here.
        return std::make_shared<data::ErpLocalDataSource>(*c.get<platform::LocalStore>());
    });
    c.add<data::ErpSyncRemote>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpPendientesSync>(c.get<data::ErpRemoteDataSource>());
    });
    // The mutations data source is made inside this factory and is not registered itself; it gets
    // the same LocalStore type as the ledger's local source.
    c.add<domain::ErpRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpRepositoryImpl>(
            c.get<data::ErpRemoteDataSource>(), c.get<data::ErpLocalDataSource>(),
            std::make_shared<data::MutacionesLocalDataSource>(*c.get<platform::LocalStore>()));
    });
    c.add<ErpProvider>(
        [](core::ServiceContainer& c) { return std::make_shared<ErpProvider>(c.get<domain::ErpRepository>()); });
}

} // namespace korvel::ui
