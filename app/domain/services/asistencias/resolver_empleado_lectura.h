#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// Whose read a reader code is: walking the staff in order, the first whose stored reader code or badge token
// (both trimmed), id or phone equals the trimmed code. An empty code matches nobody.
std::optional<Empleado> resolverEmpleadoPorLectura(const QString& codigo, const std::vector<Empleado>& empleados);

} // namespace korvel::domain
