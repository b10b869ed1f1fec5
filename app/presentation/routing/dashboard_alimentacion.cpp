/*
 * Turns the session state into one instruction for the dashboard: start it for a fleet or a
 * business, stop it, or leave it alone.
 */
#include "app/presentation/routing/dashboard_alimentacion.h"

namespace korvel::ui::dashboard {

DecisionDashboard decidirDashboard(const EntradaDashboard& e) {
    using Accion = DecisionDashboard::Accion;
    DecisionDashboard d;
    if (e.sinPerfil || (e.rolPerfil == domain::UserRole::terminalBase && !e.idOperador)) {
        d.accion = Accion::detener;
        return d;
    }
    if (!e.perfilCargado) {
        return d;
    }
    const bool flotilla =
        e.rolPerfil == domain::UserRole::fleetManager || e.rolPerfil == domain::UserRole::fleetOperator;
    if (flotilla) {
        if (e.idFlotilla) {
            d = {Accion::iniciar, *e.idFlotilla, true, std::nullopt};
        }
        // A fleet role without a fleet id ends here with nada; it never falls through to the
        // active business.
        return d;
    }
    if (e.idNegocioActivo) {
        d = {Accion::iniciar, *e.idNegocioActivo, false, e.idCorte};
    }
    return d;
}

} // namespace korvel::ui::dashboard
