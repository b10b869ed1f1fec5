/*
 * Builds a profile from one joined row, in which the employee's values outrank the profile's own
 * for name, role and business. The employee row is located once and then feeds both the
 * working-hours fields, which come from it alone, and the lookups that fall back to the profile. A
 * null pointer stands for "no employee" throughout.
 */
#include "app/domain/entities/empleados/user_profile.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"

namespace korvel::domain {

using namespace core::json;

namespace {

// The employee row: the map itself or the first element of a non-empty list.
const Json* filaEmpleado(const Json& row) {
    const Json* valor = find(row, "empleados_negocio");
    if (valor == nullptr) {
        return nullptr;
    }
    if (valor->is_object()) {
        return valor;
    }
    if (!valor->is_array() || valor->empty()) {
        return nullptr;
    }
    // Only the first element is checked. A list such as [5] throws, while an empty list or a plain
    // value counts as no employee.
    if (!valor->front().is_object()) {
        throw core::TypeError(QStringLiteral("Tipo inválido en \"empleados_negocio\": se esperaba una lista de mapas"));
    }
    return &valor->front();
}

// The employee row's value first, then the profile's.
std::optional<QString> textoPreferente(const Json* empleado, const Json& perfil, std::string_view clave,
                                       std::string_view claveDelPerfil) {
    if (empleado != nullptr) {
        // The test is on presence, not content: an empty text held by the employee row would still
        // win over the profile's.
        if (auto texto = optText(*empleado, clave)) {
            return texto;
        }
    }
    return optText(perfil, claveDelPerfil);
}

} // namespace

UserProfile UserProfile::fromJson(const Json& json) {
    UserProfile p;
    const Json* negocio = find(json, "negocios");
    p.negocioBloqueado = negocio != nullptr && negocio->is_object() && trueOnly(*negocio, "bloqueado");

    const Json* empleado = filaEmpleado(json);
    if (empleado != nullptr) {
        p.estadoAcceso = optFlag(*empleado, "estado_acceso");
        p.restringirFueraHorario = optFlag(*empleado, "restringir_fuera_horario");
        p.horaInicio = optText(*empleado, "hora_inicio");
        p.horaFin = optText(*empleado, "hora_fin");
    }
    p.id = requiredText(json, "id");
    p.email = optText(json, "email");
    p.nombre = textoPreferente(empleado, json, "nombre_pos", "display_name").value_or(QStringLiteral("Usuario"));
    // With no role in either place userRoleFromWire receives an empty string, so its answer, not
    // the struct's default, becomes the role.
    p.rol = userRoleFromWire(textoPreferente(empleado, json, "rol", "rol").value_or(QString()));
    p.idNegocio = textoPreferente(empleado, json, "id_negocio", "id_negocio");
    p.telefono = optText(json, "telefono");
    return p;
}

} // namespace korvel::domain
