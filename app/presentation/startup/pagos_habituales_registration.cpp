/*
 * Registers the recurring payments' chain from remote data source to state holder. One repository
 * class serves two interfaces, one for the payments and one for their booking, and the state
 * holder receives both.
 */
#include "app/presentation/startup/pagos_habituales_registration.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/pagos_habituales_remote_data_source.h"
#include "app/data/repositories/pagos_habituales/pagos_habituales_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"

namespace korvel::ui {

void registerPagosHabitualesServices(core::ServiceContainer& c) {
    // Needs the ledger's data source besides the backend client; that one is registered elsewhere
    // and must be there when the factory runs.
    c.add<data::PagosHabitualesRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::PagosHabitualesRemoteDataSource>(c.get<platform::BackendClient>(),
                                                                       c.get<data::ErpRemoteDataSource>());
    });
    // Registered under its concrete type so that both interfaces can resolve through this one
    // entry.
    c.add<data::PagosHabitualesRepositoryImpl>([](core::ServiceContainer& c) {
        return std::make_shared<data::PagosHabitualesRepositoryImpl>(c.get<data::PagosHabitualesRemoteDataSource>());
    });
    // Forwards to the concrete registration. Calling `make_shared` here and in the next factory
    // would give each interface a repository of its own, with separate state.
    c.add<domain::PagosHabitualesRepository>(
        [](core::ServiceContainer& c) { return c.get<data::PagosHabitualesRepositoryImpl>(); });
    c.add<domain::AsientoPagosHabituales>(
        [](core::ServiceContainer& c) { return c.get<data::PagosHabitualesRepositoryImpl>(); });
    c.add<PagosHabitualesProvider>([](core::ServiceContainer& c) {
        return std::make_shared<PagosHabitualesProvider>(c.get<domain::PagosHabitualesRepository>(),
                                                         c.get<domain::AsientoPagosHabituales>());
    });
}

} // namespace korvel::ui
