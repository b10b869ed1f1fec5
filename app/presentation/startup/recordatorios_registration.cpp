/*
 * Builds the reminders' chain in the container: the state holder rests on the repository, the
 * repository on the remote data source, and that on the backend client. Each factory asks the
 * container for the layer beneath it, so the backend client has to be obtainable by the time the
 * chain is built.
 */
#include "app/presentation/startup/recordatorios_registration.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/erp_recordatorios_remote_data_source.h"
#include "app/data/repositories/erp/erp_recordatorios_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"

namespace korvel::ui {

void registerRecordatoriosServices(core::ServiceContainer& c) {
    c.add<data::ErpRecordatoriosRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpRecordatoriosRemoteDataSource>(c.get<platform::BackendClient>());
    });
    c.add<domain::ErpRecordatoriosRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpRecordatoriosRepositoryImpl>(c.get<data::ErpRecordatoriosRemoteDataSource>());
    });
    c.add<ErpRecordatoriosProvider>([](core::ServiceContainer& c) {
        return std::make_shared<ErpRecordatoriosProvider>(c.get<domain::ErpRecordatoriosRepository>());
    });
}

} // namespace korvel::ui
