/*
 * Decides who owns a typed PIN from the backend's verdict and, failing a verdict, from verifiers
 * held locally. An accepted or rejected verdict returns at once; only the no-connection state goes
 * on to gather candidates and compare the PIN with their verifiers.
 */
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

} // namespace

bool puedeAutorizarSinConexion(const Empleado& empleado) {
    return empleado.estadoAcceso &&
           (rolAutoriza(empleado.rol) || std::any_of(empleado.roles.begin(), empleado.roles.end(), rolAutoriza));
}

std::optional<Aprobador> resolverAprobador(const VerificacionPin& verificacion, const std::optional<Empleado>& operador,
                                           const std::vector<Empleado>& personal, const QString& /*idNegocio*/,
                                           const QString& pin) {
    switch (verificacion.estado) {
    case VerificacionPin::Estado::autorizado:
        return Aprobador{verificacion.idEmpleado, verificacion.nombre.trimmed()};
    case VerificacionPin::Estado::rechazado:
        return std::nullopt;
    case VerificacionPin::Estado::sinConexion:
        break;
    }
    // The operator first, then the staff; the typed PIN is derived once for all of them.
    std::vector<const Empleado*> candidatos;
    if (operador) {
        candidatos.push_back(&*operador);
    }
    for (const Empleado& e : personal) {
        candidatos.push_back(&e);
    }
    std::vector<std::optional<QString>> verificadores;
    for (const Empleado* e : candidatos) {
        // An ineligible person gets an empty entry instead of being left out, so positions in both
        // lists stay equal and the index found below names the right candidate. With an operator
        // who may not authorise and a match on the first of personal, the index is 1 in both.
        verificadores.push_back(puedeAutorizarSinConexion(*e) ? e->offlinePinVerifier : std::nullopt);
    }
    const auto hallado = core::PinHashHelper::findOfflineVerifier(verificadores, pin);
    if (!hallado) {
        return std::nullopt;
    }
    return Aprobador{candidatos[*hallado]->id, candidatos[*hallado]->nombre};
}

} // namespace korvel::ui
