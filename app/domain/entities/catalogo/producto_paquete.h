#pragma once

#include "app/core/json/json.h"

#include <QMap>
#include <QString>

#include <optional>

namespace korvel::domain {

struct ProductoVariante;

// A quantity package of a product ("6 piezas por $90"), optionally priced per variant. Stored as a list
// of these maps in the product row's `paquetes_cantidad`.
struct ProductoPaquete {
    // "" when the stored package has none.
    QString id;
    QString nombre;
    int cantidad = 1;
    // Fixed package price; absent, 0 or negative: none.
    std::optional<double> precio;
    // Package price by variant id.
    QMap<QString, double> preciosPorVariante;
    int orden = 0;

    // The price of one whole package: the variant's own entry (even 0), else the fixed price when above 0,
    // else `cantidad` times the variant's price (or times `precioUnitarioBase` without a variant).
    double obtenerPrecio(const ProductoVariante* variante, double precioUnitarioBase) const;

    // All eight keys, the price and the per-variant map each written under both of their names.
    core::json::Json toJson() const;
    // Tolerant: never throws; badly typed values fall back to defaults (see the .cpp).
    static ProductoPaquete fromJson(const core::json::Json& map);
};

} // namespace korvel::domain
