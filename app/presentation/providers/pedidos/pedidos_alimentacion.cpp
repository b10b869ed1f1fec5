/*
 * Decides whether the orders feed starts, stops or is left alone, from the profile, the operator
 * and the remembered identity, which comes back updated in the result.
 */
#include "app/presentation/providers/pedidos/pedidos_alimentacion.h"

namespace korvel::ui::pedidos {

DecisionAlimentacion decidirAlimentacion(const EntradaAlimentacion& e) {
    using Perfil = EntradaAlimentacion::Perfil;
    DecisionAlimentacion d;
    d.identidad = e.identidadRecordada;
    // Tested first, so a base terminal without an operator stops even with its profile loaded.
    if (e.rolPerfil == domain::UserRole::terminalBase && !e.idOperador) {
        d.accion = DecisionAlimentacion::Accion::detener;
        d.identidad.reset();
        return d;
    }
    if (e.perfil == Perfil::cargado && e.hayPerfil && e.idNegocioActivo && !e.rolPendiente) {
        const QString identidad = e.idOperador && e.rolOperador
                                      ? *e.idOperador + QLatin1Char('_') + domain::toWire(*e.rolOperador)
                                      : QStringLiteral("base");
        // A first identity forces nothing; only a change from a remembered one does.
        d.force = e.identidadRecordada && *e.identidadRecordada != identidad;
        d.identidad = identidad;
        d.idNegocio = *e.idNegocioActivo;
        if (d.force || e.tableroInicial || e.negocioTablero != e.idNegocioActivo) {
            d.accion = DecisionAlimentacion::Accion::iniciar;
        }
        return d;
    }
    // Other states, such as a loaded profile with its role pending, keep the default action and
    // the remembered identity.
    if (e.perfil == Perfil::noEncontrado || (e.perfil == Perfil::inicial && !e.hayPerfil)) {
        d.accion = DecisionAlimentacion::Accion::detener;
        d.identidad.reset();
    }
    return d;
}

} // namespace korvel::ui::pedidos
