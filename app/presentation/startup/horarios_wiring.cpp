#include "app/presentation/startup/horarios_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/horarios/horarios_repository_impl.h"
#include "app/presentation/providers/horarios_provider.h"

namespace korvel::ui {

void registerHorariosServices(core::ServiceContainer& c) {
    c.add<domain::HorariosRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::HorariosRepositoryImpl>(c.get<platform::BackendClient>());
    });
    c.add<HorariosProvider>([](core::ServiceContainer& c) {
        return std::make_shared<HorariosProvider>(c.get<domain::HorariosRepository>());
    });
}

} // namespace korvel::ui
