/*
 * Registers the opening hours' repository and state holder, and makes the factory for the screen
 * that edits them. The factory carries its holders and a callback for the transfer details, which
 * picks a pushed page or a modal sheet by where it is called from.
 */
#include "app/presentation/startup/horarios_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/horarios/horarios_repository_impl.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/configuracion/horarios_screen.h"
#include "app/presentation/screens/configuracion/widgets/configurar_transferencia_screen.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/page_stack.h"

namespace korvel::ui {

void registerHorariosServices(core::ServiceContainer& c) {
    c.add<domain::HorariosRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::HorariosRepositoryImpl>(c.get<platform::BackendClient>(),
                                                              c.get<platform::RealtimeDatabase>());
    });
    c.add<HorariosProvider>([](core::ServiceContainer& c) {
        return std::make_shared<HorariosProvider>(c.get<domain::HorariosRepository>(),
                                                  c.get<data::RtdbSignalsService>());
    });
}

std::function<QWidget*()> fabricaHorarios(core::ServiceContainer& c) {
    HorariosServicios s;
    s.horarios = c.get<HorariosProvider>();
    s.modulos = c.get<ModulosProvider>();
    s.negocio = c.get<NegocioProvider>();
    s.perfil = c.get<ProfileProvider>();
    s.abrirTransferencia = [negocio = s.negocio, perfil = s.perfil](QWidget* contexto) {
        if (auto* pila = PageStack::of(contexto)) {
            // The stack receives a factory rather than a finished page; it captures the two
            // holders by value, so it does not rely on the enclosing callback staying alive.
            pila->push([negocio, perfil] { return new ConfigurarTransferenciaScreen(negocio, perfil); });
            return;
        }
        // The tablet's content area has no page stack: the details open over it.
        auto* pantalla = new ConfigurarTransferenciaScreen(negocio, perfil);
        // A floor for the size of the screen when shown in the sheet; the pushed page does not get
        // it.
        pantalla->setMinimumSize(480, 620);
        BottomSheet* hoja = abrirModalAdaptable(contexto, pantalla);
        // Set after the modal is opened because it needs the sheet. QPointer becomes null when the
        // sheet is destroyed, so a close request that comes later does nothing instead of reaching
        // a dangling pointer.
        pantalla->alCerrar = [hoja = QPointer<BottomSheet>(hoja)] {
            if (hoja) {
                hoja->finish();
            }
        };
    };
    // The bundle is copied into the factory, so each call gives a new screen over the same holders
    // and `c` is no longer needed.
    return [s]() -> QWidget* { return new HorariosScreen(s); };
}

} // namespace korvel::ui
