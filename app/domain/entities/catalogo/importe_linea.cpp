/*
 * Computes the amount of a line from plain numbers, while two helpers reduce a product and a list
 * of options to values of the kind its `grupoVinculado` and `extras` parameters take.
 */
#include "app/domain/entities/catalogo/importe_linea.h"

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/catalogo/producto_paquete.h"

#include <algorithm>
#include <numeric>

namespace korvel::domain {

double importeLineaPorPieza(double base, double extras, int cantidad, const ProductoPaquete* paquete,
                            const ProductoVariante* variante, bool grupoVinculado) {
    // Tested first, so a reached package wins over the linked-group rule. With 6 pieces at 90,
    // base 20, extras 5 and `cantidad` 8: 90 + 2 * 20 + 5 = 135.
    if (paquete && cantidad >= paquete->cantidad) {
        return paquete->obtenerPrecio(variante, base) + (cantidad - paquete->cantidad) * base + extras;
    }
    if (grupoVinculado) {
        return base * cantidad + extras;
    }
    return (base + extras) * cantidad;
}

bool tieneGrupoVinculado(const Producto& producto) {
    const auto& grupos = producto.gruposPersonalizacion;
    return std::any_of(grupos.cbegin(), grupos.cend(),
                       [](const GrupoPersonalizacion& g) { return g.vincularCantidad; });
}

double sumaExtras(const std::vector<OpcionPersonalizacion>& opciones) {
    return std::accumulate(opciones.cbegin(), opciones.cend(), 0.0,
                           [](double suma, const OpcionPersonalizacion& o) { return suma + o.precioAdicional; });
}

} // namespace korvel::domain
