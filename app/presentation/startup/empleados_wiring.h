#pragma once

#include "app/presentation/screens/empleados/widgets/form/empleado_form_sheet.h"

#include <functional>

class QWidget;

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// What the employee form uses, from the container's state holders.
EmpleadoFormServicios serviciosFormEmpleado(core::ServiceContainer& c);

struct DrawerState;

// The fleet staff view of a fleet's administrator: as the root page it lands on (with the side drawer of
// `cajon`), or as a pushed page when `cajon` is empty.
std::function<QWidget*(std::function<DrawerState()> cajon)> fabricaFlotillaEmpleados(core::ServiceContainer& c);

// The staff screen ("staff") with the state holders of the container.
void registrarPantallaEmpleados(core::ServiceContainer& c);
void quitarPantallaEmpleados();

} // namespace korvel::ui
