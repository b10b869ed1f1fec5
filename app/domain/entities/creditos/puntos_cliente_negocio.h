#pragma once

#include "app/core/json/json.h"

namespace korvel::domain {

// A customer's loyalty points at one business (a `puntos_fidelidad_cliente` row).
struct PuntosClienteNegocio {
    int puntosSaldo = 0;
    int totalPuntosVencidos = 0;

    // Strict: "id_cliente" and "id_negocio" must be texts and the point counts integers (or null),
    // else TypeError.
    static PuntosClienteNegocio fromJson(const core::json::Json& row);
};

} // namespace korvel::domain
