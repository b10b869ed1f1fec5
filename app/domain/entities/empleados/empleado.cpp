#include "app/domain/entities/empleados/empleado.h"

#include "app/domain/entities/hora_del_dia.h"

namespace korvel::domain {

QList<UserRole> Empleado::rolesAsignados() const {
    return roles.isEmpty() ? QList<UserRole>{rol} : roles;
}

bool Empleado::tieneRol(UserRole role) const {
    return rol == role || rolesAsignados().contains(role);
}

bool Empleado::esMultiRol() const {
    return rolesAsignados().size() > 1;
}

bool Empleado::puedeFiltrarKds() const {
    return tieneRol(UserRole::cocinero) || tieneRol(UserRole::admin) || tieneRol(UserRole::superAdmin);
}

bool Empleado::estaEnTurno(const QDateTime& momento, bool sinHorario) const {
    if (!estadoAcceso) {
        return false;
    }
    if (!restringirFueraHorario) {
        return true;
    }
    if (!horaInicio || !horaFin) {
        return sinHorario;
    }
    const PartesHora desde = partesHora(*horaInicio);
    const PartesHora hasta = partesHora(*horaFin);
    // Hours that do not read ("9", "x:30") are treated as missing: letting the employee in around the
    // clock would defeat the restriction.
    if (!desde.minutosDelDia() || !hasta.minutosDelDia()) {
        return sinHorario;
    }
    const int inicio = *desde.minutosDelDia();
    const int fin = *hasta.minutosDelDia();
    const QTime hora = momento.time();
    const int ahora = hora.hour() * 60 + hora.minute();
    if (inicio < fin) {
        return inicio <= ahora && ahora <= fin;
    }
    return ahora >= inicio || ahora <= fin;
}

} // namespace korvel::domain
