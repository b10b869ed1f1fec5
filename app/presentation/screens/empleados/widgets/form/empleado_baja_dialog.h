#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <functional>
#include <memory>

class QWidget;

namespace korvel::ui {

class EmpleadosProvider;

// Asks "Dar de baja empleado" and, on "Sí, dar de baja", removes the employee from the business `idNegocio`;
// `alTerminar` gets true once it is gone. Nothing runs for a view that closed meanwhile.
void confirmarBajaEmpleado(QWidget* sobre, std::shared_ptr<EmpleadosProvider> empleados,
                           const domain::Empleado& empleado, const QString& idNegocio,
                           std::function<void(bool)> alTerminar);

} // namespace korvel::ui
