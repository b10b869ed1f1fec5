#pragma once

#include "app/presentation/screens/finanzas/deuda_korvel_reglas.h"

#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::ui::deuda {

// Everything the balance screen shows, loaded at once.
struct Estado {
    Resumen resumen;
    DatosBancarios banco;
    std::vector<core::json::Json> historial;
};

inline constexpr int kLimiteHistorial = 25;

// Loads on a worker: the summary procedure (else the business row), the bank details and the last receipts.
// Never throws: failures are written as diagnostic lines and the values loaded so far are returned.
Estado cargar(platform::BackendClient& backend, const QString& idNegocio, Estado previo);

} // namespace korvel::ui::deuda
