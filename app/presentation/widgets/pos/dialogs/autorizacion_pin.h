#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// The backend's word on an authorisation PIN: authorised (its owner), refused, or not reachable.
struct VerificacionPin {
    enum class Estado {
        autorizado,
        rechazado,
        sinConexion,
    };
    Estado estado = Estado::sinConexion;
    QString nombre;
    QString idEmpleado;

    static VerificacionPin autorizado(QString nombre, QString idEmpleado) {
        return {Estado::autorizado, std::move(nombre), std::move(idEmpleado)};
    }
    static VerificacionPin rechazado() { return {Estado::rechazado, {}, {}}; }
    static VerificacionPin sinConexion() { return {Estado::sinConexion, {}, {}}; }
};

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
