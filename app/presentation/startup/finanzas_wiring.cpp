#include "app/presentation/startup/finanzas_wiring.h"

#include "app/core/services/service_container.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/screens/actividad/registro_actividad_screen.h"
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"
#include "app/presentation/utils/ticket_navigation_helper.h"

namespace korvel::ui {

namespace {

std::function<std::optional<QString>()> negocioDe(std::weak_ptr<ProfileProvider> perfil) {
    return [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        if (!p) {
            return std::nullopt;
        }
        if (auto activo = p->idNegocioActivo(); activo && !activo->isEmpty()) {
            return activo;
        }
        return p->profile() ? p->profile()->idNegocio : std::nullopt;
    };
}

RegistroActividadScreen::Servicios serviciosActividad(core::ServiceContainer& c) {
    RegistroActividadScreen::Servicios s;
    s.registros = c.get<RegistroActividadProvider>();
    s.idNegocio = negocioDe(c.get<ProfileProvider>());
    s.reimprimible = [](const domain::RegistroActividad& r) {
        return r.esAprobado() && ReimpresionComprobantesHelper::soportaReimpresion(r);
    };
    s.reimprimir = [](QWidget* contexto, const domain::RegistroActividad& r) {
        (void)ReimpresionComprobantesHelper::reimprimirDesdeRegistroActividad(contexto, r);
    };
    s.abrirTicket = [](QWidget* contexto, const domain::RegistroActividad& r, const domain::TicketRelacionadoRef& t) {
        (void)TicketNavigationHelper::abrirTicket(contexto, r.creadoEn, r.idNegocio, t);
    };
    return s;
}

} // namespace

void registrarPantallasFinanzas(core::ServiceContainer& c) {
    registerNavigationScreen(QStringLiteral("activity_log"), [s = serviciosActividad(c)](const NavigationContext&) {
        return new RegistroActividadScreen(s);
    });
}

void quitarPantallasFinanzas() {
    unregisterNavigationScreen(QStringLiteral("activity_log"));
}

} // namespace korvel::ui
