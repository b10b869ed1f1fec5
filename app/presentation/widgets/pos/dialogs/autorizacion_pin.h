#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

using VerificacionPin = domain::VerificacionPinAutorizacion;

// Who authorised: the owner of the PIN that was typed.
struct Aprobador {
    QString id;
    QString nombre;
};

// Staff whose stored verifier may stand in for the backend: access on and a role that may authorise
// (admin, super_admin or cajero).
bool puedeAutorizarSinConexion(const domain::Empleado& empleado);

// The approver of a typed PIN. The backend decides when it answers; only when it cannot be reached do the stored
// verifiers decide: the active operator's first, then each of `personal` in order.
std::optional<Aprobador> resolverAprobador(const VerificacionPin& verificacion,
                                           const std::optional<domain::Empleado>& operador,
                                           const std::vector<domain::Empleado>& personal, const QString& idNegocio,
                                           const QString& pin);

} // namespace korvel::ui
