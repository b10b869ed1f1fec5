#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/catalogo/producto_paquete.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// How one product is to be sold, as the modifier dialog hands it back: product, presentation, options (an
// option chosen n times stands n times), notes, units, package and, for a product sold by weight or volume,
// the amount in grams or millilitres.
struct ConfiguracionPedido {
    domain::Producto producto;
    std::optional<domain::ProductoVariante> variante;
    std::vector<domain::OpcionPersonalizacion> opciones;
    std::optional<QString> notas;
    int cantidad = 1;
    std::optional<domain::ProductoPaquete> paquete;
    std::optional<double> pesoGramos;

    // The line's amount at catalogue prices (no scheduled rule on the base), not rounded; weight is priced
    // as the cart charges it (PrecioGranel).
    double totalCalculado() const;
};

} // namespace korvel::ui
