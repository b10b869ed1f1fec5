#include "app/domain/entities/carrito/cart_item.h"

#include "app/domain/entities/catalogo/precio_granel.h"

#include <algorithm>
#include <numeric>

namespace korvel::domain {

bool CartItem::tieneGrupoVinculado() const {
    const auto& grupos = producto.gruposPersonalizacion;
    return std::any_of(grupos.cbegin(), grupos.cend(),
                       [](const GrupoPersonalizacion& g) { return g.vincularCantidad; });
}

double CartItem::_precioBase() const {
    if (precioUnitarioAjustado) {
        return *precioUnitarioAjustado;
    }
    return variante ? variante->precio : producto.precioBase;
}

double CartItem::_extras() const {
    return std::accumulate(opciones.cbegin(), opciones.cend(), 0.0,
                           [](double suma, const OpcionPersonalizacion& o) { return suma + o.precioAdicional; });
}

bool CartItem::_precioDesdeElImporte() const {
    // A line sold by weight, and a package line below the package's quantity without a linked group, are
    // priced per unit like any plain line, so that neither price depends on the other.
    if (pesoGramos) {
        return false;
    }
    return tieneGrupoVinculado() || (paquete && qty >= paquete->cantidad);
}

double CartItem::precioUnitario() const {
    if (!_precioDesdeElImporte()) {
        return _precioBase() + _extras();
    }
    return qty > 0 ? subtotal() / qty : _precioBase();
}

double CartItem::subtotal() const {
    const double base = _precioBase();
    if (pesoGramos) {
        return PrecioGranel::importe(precioUnitario(), *pesoGramos, producto.unidadMedida);
    }
    if (paquete && qty >= paquete->cantidad) {
        const ProductoVariante* elegida = variante ? &*variante : nullptr;
        return paquete->obtenerPrecio(elegida, base) + (qty - paquete->cantidad) * base + _extras();
    }
    if (tieneGrupoVinculado()) {
        return base * qty + _extras();
    }
    return (base + _extras()) * qty;
}

} // namespace korvel::domain
