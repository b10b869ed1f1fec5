/*
 * Registers the services of the menu import, gathers them with a few callbacks into
 * MenuOnboardingServicios, and gives the root view a factory for the onboarding screen. The bundle
 * resolves its services from the container when it is built, so registerMenuOnboardingServices has
 * to run before menuOnboardingServicios. The profile, business and catalogue holders are captured
 * weakly and looked up at each call, so the callbacks see their current state.
 */
#include "app/presentation/startup/menu_onboarding_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/services/menu_ai/menu_ai_service.h"
#include "app/data/services/menu_ai/menu_importador.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/domain/repositories/negocio_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/documents/qt_file_dialog_service.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/media/image_picker.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/menu_onboarding_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/auth/menu_onboarding_screen.h"

namespace korvel::ui {

void registerMenuOnboardingServices(core::ServiceContainer& c) {
    c.add<data::MenuAiService>([](core::ServiceContainer& c) {
        return std::make_shared<data::MenuAiService>(c.get<platform::FunctionsClient>());
    });
    c.add<MenuOnboardingProvider>([](core::ServiceContainer& c) {
        return std::make_shared<MenuOnboardingProvider>(c.get<data::MenuAiService>(),
                                                        std::make_shared<platform::QtFileDialogService>());
    });
    c.add<data::MenuImportador>([](core::ServiceContainer& c) {
        return std::make_shared<data::MenuImportador>(
            c.get<platform::BackendClient>(), c.get<domain::CatalogoRepository>(), c.get<domain::NegocioRepository>());
    });
}

MenuOnboardingServicios menuOnboardingServicios(core::ServiceContainer& c) {
    MenuOnboardingServicios s;
    s.provider = c.get<MenuOnboardingProvider>();
    // A picker that is already registered is kept, and building the bundle a second time adds no
    // second one.
    if (!c.contains<platform::ImagePicker>()) {
        c.add<platform::ImagePicker>(
            [](core::ServiceContainer&) { return std::make_shared<platform::DesktopImagePicker>(); });
    }
    s.picker = c.get<platform::ImagePicker>();
    s.importador = c.get<data::MenuImportador>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    // An empty string covers three cases alike: the holder is gone, no profile is loaded, or the
    // profile has no business.
    s.idNegocio = [perfil]() -> QString {
        const auto p = perfil.lock();
        return p && p->profile() ? p->profile()->idNegocio.value_or(QString()) : QString();
    };
    // Unlike the holders, the repository is captured as a shared pointer, so the bundle keeps it
    // alive. The call is made directly on the caller's thread.
    s.marcarOnboarding = [negocios = c.get<domain::NegocioRepository>()](const QString& id) {
        negocios->marcarOnboardingCompletado(id);
    };
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    // When the holder is gone the caller still gets a finished future, so a chain built on it goes
    // on. The catalogue reload below does the same.
    s.recargarNegocio = [negocio](const QString& id) {
        const auto n = negocio.lock();
        return n ? n->cargarNegocio(id) : futuroTerminado();
    };
    std::weak_ptr<CatalogoProvider> catalogo = c.get<CatalogoProvider>();
    s.recargarCatalogo = [catalogo](const QString& id) {
        const auto p = catalogo.lock();
        return p ? p->cargarCatalogo(id) : futuroTerminado();
    };
    return s;
}

// The factory keeps its own copy of the bundle, so the caller's may go after this call. The access
// decision is ignored: the screen depends on the bundle and its parent alone.
void registrarPantallaMenuOnboarding(RootView& root, const MenuOnboardingServicios& servicios) {
    root.setScreenFactory(AccessScreen::menuOnboarding, [servicios](const AccessDecision&, QWidget* parent) {
        return new MenuOnboardingScreen(servicios, parent);
    });
}

} // namespace korvel::ui
