/*
 * Puts the supplier directory into the ERP console and clears it when the profile goes away. The
 * repository and holder are registered first; the second step takes them from the container,
 * watches the profile and registers a factory that builds the screen on request. The screen's
 * services are gathered once and copied for each screen, while the business id is read anew at
 * each call.
 */
#include "app/presentation/startup/proveedores_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/proveedores/proveedores_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/proveedores/erp_proveedores_screen.h"

namespace korvel::ui {

void registerProveedoresServices(core::ServiceContainer& c) {
    c.add<domain::ProveedoresRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::ProveedoresRepositoryImpl>(c.get<platform::BackendClient>());
    });
    c.add<ProveedoresProvider>([](core::ServiceContainer& c) {
        return std::make_shared<ProveedoresProvider>(c.get<domain::ProveedoresRepository>());
    });
}

void registrarPantallasProveedores(core::ServiceContainer& c) {
    auto proveedores = c.get<ProveedoresProvider>();
    auto perfil = c.get<ProfileProvider>();
    std::weak_ptr<ProveedoresProvider> debil = proveedores;
    std::weak_ptr<ProfileProvider> perfilDebil = perfil;
    // A sign-out or a cleared profile forgets the suppliers; the next screen that needs them loads again.
    QObject::connect(perfil.get(), &ProfileProvider::changed, proveedores.get(), [debil, perfilDebil] {
        const auto p = perfilDebil.lock();
        const auto h = debil.lock();
        // Both holders must still exist. Either an initial state or a missing profile is enough to
        // stop; a change that leaves a profile in place in another state does not touch the
        // suppliers.
        if (p && h && (p->status() == ProfileProvider::Status::initial || !p->profile())) {
            h->stopEscucha();
        }
    });

    erp::ProveedoresServicios s;
    s.proveedores = proveedores;
    s.erp = c.get<ErpProvider>();
    s.negocio = [perfilDebil] {
        const auto p = perfilDebil.lock();
        // The business is looked up when asked for, so a switch is seen without rebuilding the
        // services. No profile and a profile without a business both give an empty string.
        return p && p->profile() ? p->profile()->idNegocio.value_or(QString()) : QString();
    };
    s.enlaces = c.get<platform::LinkOpener>();
    auto consola = c.get<erp::RegistroConsolaErp>();
    // The factory lives in the registry, so it holds the registry weakly.
    std::weak_ptr<erp::RegistroConsolaErp> registro = consola;
    consola->registrarPantalla(erp::EntradaConsola::proveedores, [s, registro] {
        // The captured bundle is const inside the lambda and must serve later openings too, so
        // each screen gets its own copy with the registry filled in.
        auto servicios = s;
        servicios.registro = registro.lock();
        return new erp::ErpProveedoresScreen(std::move(servicios));
    });
}

} // namespace korvel::ui
