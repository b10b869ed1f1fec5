#include "app/domain/entities/carrito/cart_item.h"

#include "app/domain/entities/catalogo/importe_linea.h"
#include "app/domain/entities/catalogo/precio_granel.h"

namespace korvel::domain {

bool CartItem::tieneGrupoVinculado() const {
    return domain::tieneGrupoVinculado(producto);
}

double CartItem::_precioBase() const {
    if (precioUnitarioAjustado) {
        return *precioUnitarioAjustado;
    }
    return variante ? variante->precio : producto.precioBase;
}

double CartItem::_extras() const {
    return sumaExtras(opciones);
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
    return importeLineaPorPieza(base, _extras(), qty, paquete ? &*paquete : nullptr, variante ? &*variante : nullptr,
                                tieneGrupoVinculado());
}

} // namespace korvel::domain
