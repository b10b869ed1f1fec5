#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/enums/user_role.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// Who acts at the terminal: the active operator when it has a role and an id, else the signed-in profile.
struct ActorCaja {
    std::optional<domain::UserRole> rol;
    QString idUsuario;

    bool esAdministrador() const { return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin; }
};

// What the charge guard does before a checkout opens.
struct DecisionCajaCobro {
    enum class Tipo {
        operativa,         // a cut is there: go on, nothing shown
        elegirCaja,        // an administrator picks one of `candidatos`
        alertaSinCajas,    // administrator, no candidate: "Sin cajas abiertas"
        alertaCajaCerrada, // anyone else: "Caja cerrada"
    };
    Tipo tipo = Tipo::operativa;
    std::vector<domain::CorteCaja> candidatos;
};

// The cuts an administrator may charge into: for super_admin the active cuts less other users' test cuts, for
// everyone else the regular active cuts.
std::vector<domain::CorteCaja> candidatosCajaCobro(const ActorCaja& actor,
                                                   const std::vector<domain::CorteCaja>& activos,
                                                   const std::vector<domain::CorteCaja>& regularesActivos);

DecisionCajaCobro decidirCajaParaCobro(const ActorCaja& actor, const std::optional<domain::CorteCaja>& operativaParaRol,
                                       const std::vector<domain::CorteCaja>& activos,
                                       const std::vector<domain::CorteCaja>& regularesActivos);

// The name shown for a cut's operator: the staff member's name, else the profile's display name when it is that
// user, else "Cajero (<id>)".
QString nombreCajeroCorte(const QString& idUsuario, const std::vector<domain::Empleado>& empleados,
                          const QString& idPerfil, const QString& nombrePerfil);

// "Abierta a las 08:05 · Fondo: $500.00"
QString lineaCorteAbierto(const domain::CorteCaja& corte);

struct TextosAlertaCaja {
    QString titulo;
    QString cuerpo;
};
TextosAlertaCaja textosAlertaCaja(DecisionCajaCobro::Tipo tipo);

} // namespace korvel::ui
