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

// What a kitchen ticket takes from a stored option: "id" and "nombre" in their text form, and the price in
// the text form of "precioExtra", else of "precio_adicional", read as a decimal (0 when it does not read).
// An entry that is not an object gives nullopt.
struct OpcionParaCocina {
    std::optional<QString> id;
    std::optional<QString> nombre;
    double precio = 0.0;
};
std::optional<OpcionParaCocina> leerOpcionParaCocina(const core::json::Json& entrada);

// What re-pricing a stored option reads from it: the id ("idOpcion", else "id_opcion", in text form) and the
// price it was sold at ("precioExtra", else "precio_adicional", else 0; a value of another type fails).
// An entry that is not an object gives nullopt.
struct OpcionARepreciar {
    QString idOpcion;
    double precio = 0.0;
};
std::optional<OpcionARepreciar> leerOpcionARepreciar(const core::json::Json& entrada);
// The entry with `precio` under the key its price was stored with ("precio_adicional" when that key is there,
// else "precioExtra"); every other key stays as it was.
core::json::Json conPrecioGuardado(const core::json::Json& entrada, double precio);

} // namespace korvel::domain
