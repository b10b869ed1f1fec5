/*
 * Prices one configured order line; the first matching case wins, in the order weight, package,
 * linked quantity, plain.
 */
#include "app/presentation/screens/catalogo/widgets/modificadores/configuracion_pedido.h"

#include "app/domain/entities/catalogo/precio_granel.h"

#include <algorithm>
#include <numeric>

namespace korvel::ui {

double ConfiguracionPedido::totalCalculado() const {
    const double base = variante ? variante->precio : producto.precioBase;
    const double extras =
        std::accumulate(opciones.cbegin(), opciones.cend(), 0.0,
                        [](double suma, const domain::OpcionPersonalizacion& o) { return suma + o.precioAdicional; });
    if (pesoGramos && *pesoGramos > 0) {
        return domain::PrecioGranel::importe(base + extras, *pesoGramos, producto.unidadMedida);
    }
    // A package of 3 at 120, with 5 pieces at 50 and extras of 10, gives 120 + 2 × 50 + 10 = 230.
    if (paquete && cantidad >= paquete->cantidad) {
        const domain::ProductoVariante* elegida = variante ? &*variante : nullptr;
        return paquete->obtenerPrecio(elegida, base) + (cantidad - paquete->cantidad) * base + extras;
    }
    const auto& grupos = producto.gruposPersonalizacion;
    // One linked group is enough to charge extras once: 3 pieces at 50 with extras of 5 cost 155,
    // not 165.
    if (std::any_of(grupos.cbegin(), grupos.cend(),
                    [](const domain::GrupoPersonalizacion& g) { return g.vincularCantidad; })) {
        return base * cantidad + extras;
    }
    return (base + extras) * cantidad;
}

} // namespace korvel::ui
