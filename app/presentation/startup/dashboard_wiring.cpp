/*
 * Registers the dashboard and partner repositories with their state holders, and builds the
 * function that opens the product report. The partner holder listens to the profile, so one
 * account's partners do not remain after the profile is cleared. The report opener resolves its
 * providers when it is built, so the registrations must come first, but it reads the business
 * afresh on each request.
 */
#include "app/presentation/startup/dashboard_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/dashboard/dashboard_repository_impl.h"
#include "app/data/repositories/socios/socios_repository_impl.h"
#include "app/platform/documents/qt_print_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/socios_provider.h"
#include "app/presentation/screens/reportes/reporte_productos_sheet.h"

namespace korvel::ui {

void registerDashboardServices(core::ServiceContainer& c) {
    c.add<domain::DashboardRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::DashboardRepositoryImpl>(c.get<platform::BackendClient>());
    });
    c.add<DashboardProvider>([](core::ServiceContainer& c) {
        return std::make_shared<DashboardProvider>(c.get<domain::DashboardRepository>());
    });
}

void registerSociosServices(core::ServiceContainer& c) {
    c.add<domain::SociosRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SociosRepositoryImpl>(c.get<platform::BackendClient>());
    });
    c.add<SociosProvider>([](core::ServiceContainer& c) {
        auto socios = std::make_shared<SociosProvider>(c.get<domain::SociosRepository>());
        auto profile = c.get<ProfileProvider>();
        // The partner provider is also the connection's context object, so Qt drops the connection
        // when it is destroyed. The lambda holds it weakly because a shared pointer stored in the
        // connection would keep it alive. The raw profile pointer is the signal's sender.
        QObject::connect(profile.get(), &ProfileProvider::changed, socios.get(),
                         [debil = std::weak_ptr<SociosProvider>(socios), perfil = profile.get()] {
                             const auto s = debil.lock();
                             // The signal also fires for other profile changes; the list is
                             // emptied only if the status is back to initial or no profile is
                             // present.
                             const bool sinPerfil =
                                 perfil->status() == ProfileProvider::Status::initial || !perfil->profile();
                             if (s && sinPerfil) {
                                 s->limpiar();
                             }
                         });
        return socios;
    });
}

std::function<void(QWidget*)> aperturaReporteProductos(core::ServiceContainer& c) {
    ReporteProductosServicios s;
    s.dashboard = c.get<DashboardProvider>();
    s.socios = c.get<SociosProvider>();
    s.catalogo = c.get<CatalogoProvider>();
    s.printers = c.get<PrintersProvider>();
    auto profile = c.get<ProfileProvider>();
    auto negocio = c.get<NegocioProvider>();
    // The profile's active business wins, and the loaded business is the fallback. With an empty
    // active id and a loaded business "n1" the result is "n1"; with neither there is no id, which
    // callers can tell apart from an empty string.
    s.idNegocio = [profile, negocio]() -> std::optional<QString> {
        if (auto id = profile->idNegocioActivo(); id && !id->isEmpty()) {
            return id;
        }
        if (negocio->negocio()) {
            return negocio->negocio()->id;
        }
        return std::nullopt;
    };
    s.negocio = [negocio] { return negocio->negocio(); };
    s.impresion = std::make_shared<platform::QtPrintService>();
    s.documentos = c.get<platform::SalidaDocumentos>();
    // The returned function carries its own copy of the services, so it does not depend on the
    // container reference. Without a widget to open over, it does nothing.
    return [s](QWidget* desde) {
        if (desde != nullptr) {
            ReporteProductosSheet::show(desde, s);
        }
    };
}

} // namespace korvel::ui
