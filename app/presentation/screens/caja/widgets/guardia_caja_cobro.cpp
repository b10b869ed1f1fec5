/*
 * Decides whether a charge can go ahead, needs a cash cut to be picked or is stopped by an alert,
 * and supplies the texts for those cases. The functions keep no state and show nothing: the caller
 * passes in the cuts and staff, then acts on the returned decision.
 */
#include "app/presentation/screens/caja/widgets/guardia_caja_cobro.h"

#include "app/core/utils/formatters.h"

namespace korvel::ui {

using domain::CorteCaja;
using domain::UserRole;

std::vector<CorteCaja> candidatosCajaCobro(const ActorCaja& actor, const std::vector<CorteCaja>& activos,
                                           const std::vector<CorteCaja>& regularesActivos) {
    if (actor.rol != UserRole::superAdmin) {
        return regularesActivos;
    }
    std::vector<CorteCaja> candidatos;
    for (const CorteCaja& c : activos) {
        // A cut flagged esSuperAdmin by user 7 stays for actor 7 and is dropped for actor 9;
        // unflagged cuts stay for both.
        if (!c.esSuperAdmin || c.idUsuario == actor.idUsuario) {
            candidatos.push_back(c);
        }
    }
    return candidatos;
}

// The order matters: an operative cut wins for every role, and only administrators get as far as
// the candidates. An actor without a role counts as a non-administrator.
DecisionCajaCobro decidirCajaParaCobro(const ActorCaja& actor, const std::optional<CorteCaja>& operativaParaRol,
                                       const std::vector<CorteCaja>& activos,
                                       const std::vector<CorteCaja>& regularesActivos) {
    if (operativaParaRol) {
        return {DecisionCajaCobro::Tipo::operativa, {}};
    }
    if (!actor.esAdministrador()) {
        return {DecisionCajaCobro::Tipo::alertaCajaCerrada, {}};
    }
    auto candidatos = candidatosCajaCobro(actor, activos, regularesActivos);
    if (candidatos.empty()) {
        return {DecisionCajaCobro::Tipo::alertaSinCajas, {}};
    }
    return {DecisionCajaCobro::Tipo::elegirCaja, std::move(candidatos)};
}

QString nombreCajeroCorte(const QString& idUsuario, const std::vector<domain::Empleado>& empleados,
                          const QString& idPerfil, const QString& nombrePerfil) {
    for (const auto& e : empleados) {
        if (e.id == idUsuario) {
            return e.nombre;
        }
    }
    // The empty check stops a missing profile id from matching an empty idUsuario and lending it
    // the profile's name.
    if (!idPerfil.isEmpty() && idPerfil == idUsuario && !nombrePerfil.isEmpty()) {
        return nombrePerfil;
    }
    return QStringLiteral("Cajero (%1)").arg(idUsuario);
}

QString lineaCorteAbierto(const CorteCaja& corte) {
    // Shown in the terminal's time zone: an opening at 14:05 UTC reads 08:05 at UTC-6.
    return QStringLiteral("Abierta a las %1 · Fondo: %2")
        .arg(corte.fechaApertura.toLocalTime().toString(QStringLiteral("HH:mm")),
             core::formatPlainMoney(corte.fondoInicial));
}

TextosAlertaCaja textosAlertaCaja(DecisionCajaCobro::Tipo tipo) {
    if (tipo == DecisionCajaCobro::Tipo::alertaSinCajas) {
        return {QStringLiteral("Sin cajas abiertas"),
                QStringLiteral("No hay ninguna caja abierta en el negocio actualmente. Debes abrir una caja para "
                               "comenzar a registrar cobros.")};
    }
    // Every type other than alertaSinCajas ends here, so call this only for the two alert
    // decisions.
    return {QStringLiteral("Caja cerrada"), QStringLiteral("Para poder realizar cobros y ventas debes realizar la "
                                                           "apertura de tu caja con tu fondo inicial.")};
}

} // namespace korvel::ui
