#pragma once

#include "app/presentation/screens/caja/corte_caja_screen.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The document call of the program: saving into downloads (else documents), "Guardar como…", opening its files.
void registerSalidaDocumentos(core::ServiceContainer& c);

// The PDF report, the cut detail and the history page that the closing screen `s` opens.
void conectarHistorialCortes(core::ServiceContainer& c, CorteCajaServicios& s);

} // namespace korvel::ui
