/*
 * Registers the provider for what the business shows in the consumer app and builds the factory
 * for its screen. The provider is made by the container on request, while the factory fetches its
 * five holders at once, so they must be registered before it is called. The opening-hours screen
 * comes in as a factory too, and is shown as a page or a modal depending on where it is asked for.
 */
#include "app/presentation/startup/visibilidad_b2c_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/domain/repositories/negocio_repository.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/providers/visibilidad_b2c_provider.h"
#include "app/presentation/screens/configuracion/visibilidad_b2c_screen.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/page_stack.h"

namespace korvel::ui {

void registerVisibilidadB2cServices(core::ServiceContainer& c) {
    c.add<VisibilidadB2cProvider>([](core::ServiceContainer& c) {
        return std::make_shared<VisibilidadB2cProvider>(
            c.get<domain::CatalogoRepository>(), c.get<domain::NegocioRepository>(),
            std::make_shared<data::SenalConfiguracion>(c.get<platform::RealtimeDatabase>()),
            c.get<data::RtdbSignalsService>());
    });
}

std::function<QWidget*()> fabricaVisibilidadB2c(core::ServiceContainer& c, std::function<QWidget*()> horarios) {
    VisibilidadB2cServicios s;
    s.visibilidad = c.get<VisibilidadB2cProvider>();
    s.negocio = c.get<NegocioProvider>();
    s.perfil = c.get<ProfileProvider>();
    s.modulos = c.get<ModulosProvider>();
    s.settings = c.get<SettingsProvider>();
    s.abrirHorarios = [horarios](QWidget* contexto) {
        if (auto* pila = PageStack::of(contexto)) {
            // The stack gets the factory and builds the page itself; the modal branch has to call
            // it here to get a widget.
            pila->push(horarios);
            return;
        }
        // The tablet's content area has no page stack: the hours open over it.
        QWidget* pantalla = horarios();
        pantalla->setMinimumSize(560, 640);
        abrirModalAdaptable(contexto, pantalla);
    };
    // Each call makes a new screen over the same holders, copied into the closure.
    return [s]() -> QWidget* { return new VisibilidadB2cScreen(s); };
}

} // namespace korvel::ui
