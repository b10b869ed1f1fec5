#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>

namespace korvel::domain {

// What one chosen option of a stored order line names: its id ("id", else the older "idOpcion"; a number counts
// in its text form), the price it was sold at ("precioExtra", else "precio_adicional") and its name ("nombre", a
// text), when written. An entry that is not an object names nothing.
struct OpcionGuardada {
    std::optional<QString> id;
    std::optional<double> precio;
    std::optional<QString> nombre;
};
OpcionGuardada leerOpcionGuardada(const core::json::Json& entrada);

} // namespace korvel::domain
