/*
 * Finds the employee behind a scanned code by a linear search and returns a copy.
 */
#include "app/domain/services/asistencias/resolver_empleado_lectura.h"

namespace korvel::domain {

std::optional<Empleado> resolverEmpleadoPorLectura(const QString& codigo, const std::vector<Empleado>& empleados) {
    const QString buscado = codigo.trimmed();
    // Without this exit, a stored code made only of blanks would trim to empty and match an empty
    // read.
    if (buscado.isEmpty()) {
        return std::nullopt;
    }
    for (const Empleado& e : empleados) {
        if ((e.huellaTemplate && e.huellaTemplate->trimmed() == buscado) ||
            (e.tokenQrAsistencia && e.tokenQrAsistencia->trimmed() == buscado) || e.id == buscado ||
            (e.telefono && *e.telefono == buscado)) {
            return e;
        }
    }
    return std::nullopt;
}

} // namespace korvel::domain
