/*
 * Registers the credit chain in dependency order: remote source, repository, state holder. Each
 * factory asks the container for the layer below it, so the layers share whatever instances the
 * container hands out.
 */
#include "app/presentation/startup/creditos_registration.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/creditos_remote_data_source.h"
#include "app/data/repositories/creditos/creditos_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/creditos_provider.h"

namespace korvel::ui {

void registerCreditosServices(core::ServiceContainer& c) {
    // The second argument is an empty function, passed only to reach the third, the preferences
    // where unfinished payments are stored.
    c.add<data::CreditosRemoteDataSource>([](core::ServiceContainer& c) {
        // Unfinished payments are kept on the device, so a run after a crash resumes them instead of paying again.
        return std::make_shared<data::CreditosRemoteDataSource>(
            c.get<platform::BackendClient>(), std::function<QString()>{}, c.get<platform::Preferences>());
    });
    // Registered under the domain interface, so the state holder depends on that and only this
    // factory names the implementation.
    c.add<domain::CreditosRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::CreditosRepositoryImpl>(c.get<data::CreditosRemoteDataSource>());
    });
    c.add<CreditosProvider>([](core::ServiceContainer& c) {
        return std::make_shared<CreditosProvider>(c.get<domain::CreditosRepository>());
    });
}

} // namespace korvel::ui
