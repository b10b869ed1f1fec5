#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/catalogo/producto.h"

namespace korvel::data {

// A `producto_variantes` row.
struct ProductoVarianteModel : domain::ProductoVariante {
    static ProductoVarianteModel fromEntity(const domain::ProductoVariante& variante) { return {variante}; }

    static ProductoVarianteModel fromJson(const core::json::Json& row);
    // Without "activo".
    core::json::Json toJson() const;
};

// A `productos` row joined with its variants, modifier-group links and packages.
struct ProductoModel : domain::Producto {
    static ProductoModel fromEntity(const domain::Producto& producto) { return {producto}; }

    // Keeps the active variants only; skips links without a group. Throws TypeError on the first required
    // key that is missing or any typed key holding another type.
    static ProductoModel fromJson(const core::json::Json& row);
    // The product row with its packages; variants and groups are rows of their own.
    core::json::Json toJson() const;
};

} // namespace korvel::data
