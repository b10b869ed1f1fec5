#pragma once

#include "app/domain/enums/user_role.h"

#include <QString>

#include "app/core/json/json.h"

#include <optional>

namespace korvel::domain {

// The signed-in user's profile as the access guard sees it.
struct UserProfile {
    QString id;
    std::optional<QString> email;
    QString nombre;
    UserRole rol = UserRole::cliente; // the employee row's role wins over the profile's
    std::optional<QString> idNegocio;
    std::optional<QString> telefono;
    bool negocioBloqueado = false;
    std::optional<bool> estadoAcceso; // absent without an employee row
    std::optional<bool> restringirFueraHorario;
    std::optional<QString> horaInicio;
    std::optional<QString> horaFin;

    // Reads a profiles row with its optional joins "negocios" and "empleados_negocio".
    static UserProfile fromJson(const core::json::Json& json);
};

} // namespace korvel::domain
