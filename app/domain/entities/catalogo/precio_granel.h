#pragma once

#include <QString>

namespace korvel::domain {

// The one place that turns an amount sold by weight or volume into money and back, so the dialog, the
// converter and the cart charge the same: "gr" and "ml" are priced per gram or millilitre, every other
// unit ("kg", "lts", ...) per kilogram or litre. Units are read trimmed and in lower case.
struct PrecioGranel {
    // "pza" sells by the piece; every other unit sells by weight or volume.
    static bool esPieza(const QString& unidadMedida);
    // True for "gr" and "ml": the price is per gram or millilitre.
    static bool porUnidadMenor(const QString& unidadMedida);
    // The money for `gramos` grams (or millilitres) at `precioUnitario` per unit of `unidadMedida`.
    static double importe(double precioUnitario, double gramos, const QString& unidadMedida);
    // The grams (or millilitres) that `monto` buys; 0 when the price is not above 0.
    static double gramosPorImporte(double monto, double precioUnitario, const QString& unidadMedida);
};

} // namespace korvel::domain
