#include "app/presentation/startup/asistencias_wiring.h"

#include "app/core/services/biometric_reader_service.h"
#include "app/core/services/service_container.h"
#include "app/data/repositories/asistencias/asistencias_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/asistencias_provider.h"

namespace korvel::ui {

void registerAsistenciasServices(core::ServiceContainer& c) {
    c.add<data::AsistenciasRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::AsistenciasRemoteDataSource>(c.get<platform::BackendClient>());
    });
    c.add<domain::AsistenciasRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::AsistenciasRepositoryImpl>(c.get<data::AsistenciasRemoteDataSource>());
    });
    c.add<AsistenciasProvider>([](core::ServiceContainer& c) {
        return std::make_shared<AsistenciasProvider>(c.get<domain::AsistenciasRepository>());
    });
    c.add<core::BiometricReaderService>(
        [](core::ServiceContainer&) { return std::make_shared<core::BiometricReaderService>(); });
}

} // namespace korvel::ui
