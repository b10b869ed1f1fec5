/*
 * Flattens the variant the tables page closes with into the tagged struct that the order actions
 * take, filling just the fields that belong to the alternative held.
 */
#include "app/presentation/screens/mesas/resultado_mesa.h"

#include "app/presentation/widgets/pos/pos_order_actions.h"

namespace korvel::ui {

ResultadoSelectorMesas aResultadoSelector(const ResultadoMesa& resultado) {
    ResultadoSelectorMesas r;
    using Tipo = ResultadoSelectorMesas::Tipo;
    if (const auto* mesa = std::get_if<domain::Mesa>(&resultado)) {
        r.tipo = Tipo::mesa;
        r.nombreMesa = mesa->nombre;
        r.idMesa = mesa->id;
    } else if (std::holds_alternative<SinMesa>(resultado)) {
        r.tipo = Tipo::limpiar;
    } else if (const auto* accion = std::get_if<MesaAction>(&resultado)) {
        r.tipo = Tipo::accion;
        r.accion = accion->accion;
        r.nombreMesa = accion->mesa.nombre;
        r.idMesa = accion->mesa.id;
        r.venta = accion->venta;
        r.lineas = accion->detalles;
    }
    // A std::monostate, the back action, matches none of the branches, so r returns with its
    // default values.
    return r;
}

} // namespace korvel::ui
