#include "app/presentation/widgets/pos/dialogs/autorizacion_pin.h"

#include "app/core/services/pin_hash_helper.h"

#include <algorithm>

namespace korvel::ui {

using domain::Empleado;
using domain::UserRole;

namespace {

bool rolAutoriza(UserRole rol) {
    return rol == UserRole::admin || rol == UserRole::superAdmin || rol == UserRole::cajero;
}

bool verificadorCoincide(const Empleado& e, const QString& idNegocio, const QString& pin) {
    return puedeAutorizarSinConexion(e) &&
           core::PinHashHelper::verifyOfflineVerifier(e.offlinePinVerifier, e.id, idNegocio, pin);
}

} // namespace

bool puedeAutorizarSinConexion(const Empleado& empleado) {
    return empleado.estadoAcceso &&
           (rolAutoriza(empleado.rol) || std::any_of(empleado.roles.begin(), empleado.roles.end(), rolAutoriza));
}

std::optional<Aprobador> resolverAprobador(const VerificacionPin& verificacion, const std::optional<Empleado>& operador,
                                           const std::vector<Empleado>& personal, const QString& idNegocio,
                                           const QString& pin) {
    switch (verificacion.estado) {
    case VerificacionPin::Estado::autorizado:
        return Aprobador{verificacion.idEmpleado, verificacion.nombre.trimmed()};
    case VerificacionPin::Estado::rechazado:
        return std::nullopt;
    case VerificacionPin::Estado::sinConexion:
        break;
    }
    if (operador && verificadorCoincide(*operador, idNegocio, pin)) {
        return Aprobador{operador->id, operador->nombre};
    }
    for (const Empleado& e : personal) {
        if (verificadorCoincide(e, idNegocio, pin)) {
            return Aprobador{e.id, e.nombre};
        }
    }
    return std::nullopt;
}

} // namespace korvel::ui
