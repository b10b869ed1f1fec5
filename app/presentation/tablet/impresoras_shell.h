#pragma once

#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

namespace korvel::ui {

struct ShellServicios;

// The printers and stations screen's holders as the counter shell has them.
ImpresorasServicios serviciosImpresoras(const ShellServicios& shell);

} // namespace korvel::ui
