/*
 * Registers two chains in the container, each running from remote data source through repository
 * to state holder: one for the ERP settings, one for the payroll. Each `c.get` sits inside a
 * factory, so this function resolves nothing itself.
 */
#include "app/presentation/startup/nominas_registration.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/creditos_remote_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_configuracion_repository_impl.h"
#include "app/data/repositories/nominas/nominas_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/nominas_provider.h"

namespace korvel::ui {

// The factories capture nothing and use the container handed to them, whose name hides the outer
// `c`; they keep no reference to the argument of this call.
void registerNominasServices(core::ServiceContainer& c) {
    c.add<data::ErpConfiguracionRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpConfiguracionRemoteDataSource>(c.get<platform::BackendClient>());
    });
    // Registered under the domain interface, so the state holder below does not depend on the
    // implementation class.
    c.add<domain::ErpConfiguracionRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpConfiguracionRepositoryImpl>(c.get<data::ErpConfiguracionRemoteDataSource>());
    });
    c.add<ErpConfiguracionProvider>([](core::ServiceContainer& c) {
        return std::make_shared<ErpConfiguracionProvider>(c.get<domain::ErpConfiguracionRepository>());
    });
    // The ledger and receivables sources are not registered here; they must be in the container by
    // the time this factory runs.
    c.add<data::NominasRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::NominasRemoteDataSource>(c.get<platform::BackendClient>(),
                                                               c.get<data::ErpRemoteDataSource>(),
                                                               c.get<data::CreditosRemoteDataSource>());
    });
    c.add<domain::NominasRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::NominasRepositoryImpl>(c.get<data::NominasRemoteDataSource>());
    });
    c.add<NominasProvider>([](core::ServiceContainer& c) {
        return std::make_shared<NominasProvider>(c.get<domain::NominasRepository>());
    });
}

} // namespace korvel::ui
