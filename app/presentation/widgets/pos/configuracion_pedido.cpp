/*
 * Prices one configured product line by choosing between two formulas: by weight when a positive
 * amount is set, by piece otherwise.
 */
#include "app/presentation/widgets/pos/configuracion_pedido.h"

#include "app/domain/entities/catalogo/importe_linea.h"
#include "app/domain/entities/catalogo/precio_granel.h"

namespace korvel::ui {

double ConfiguracionPedido::totalCalculado() const {
    const double base = variante ? variante->precio : producto.precioBase;
    const double extras = domain::sumaExtras(opciones);
    // A zero or negative weight falls through to piece pricing. On the weight path neither
    // cantidad nor paquete enters the amount.
    if (pesoGramos && *pesoGramos > 0) {
        return domain::PrecioGranel::importe(base + extras, *pesoGramos, producto.unidadMedida);
    }
    return domain::importeLineaPorPieza(base, extras, cantidad, paquete ? &*paquete : nullptr,
                                        variante ? &*variante : nullptr, domain::tieneGrupoVinculado(producto));
}

} // namespace korvel::ui
