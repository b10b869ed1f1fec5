#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"

#include <vector>

namespace korvel::domain {

struct Producto;
struct ProductoPaquete;
struct ProductoVariante;

// How a line sold by the piece is priced, once for the cart, the modifier dialog and the dialog's answer:
// a package taken whole (its price, the extra pieces at the base price, the extras once); a product with a
// quantity-linked group (the base per unit, the extras once for the whole line); else every unit carries
// the extras. A package is only used while `cantidad` reaches its pieces.
double importeLineaPorPieza(double base, double extras, int cantidad, const ProductoPaquete* paquete,
                            const ProductoVariante* variante, bool grupoVinculado);

// Any of the product's groups (visible or not) has its choices follow the line quantity.
bool tieneGrupoVinculado(const Producto& producto);

// The extra prices of a list of options, an option standing n times counted n times.
double sumaExtras(const std::vector<OpcionPersonalizacion>& opciones);

} // namespace korvel::domain
