/*
 * Picks the lines of an order that the kitchen must still be told to drop, first by the order's
 * state before the cancellation, then line by line.
 */
#include "app/domain/services/anulacion_cocina.h"

namespace korvel::domain {

std::vector<DetalleVenta> lineasPorAnularEnCocina(EstadoPedido estadoAntes, const std::vector<DetalleVenta>& lineas,
                                                  const std::optional<QStringList>& terminadasEnCocina) {
    switch (estadoAntes) {
    case EstadoPedido::preparado:
    case EstadoPedido::enCamino:
    case EstadoPedido::repartidorEnPuerta:
    case EstadoPedido::entregado:
        return {};
    case EstadoPedido::recibido:
    case EstadoPedido::enPreparacion:
    case EstadoPedido::cancelado:
        break;
    }
    std::vector<DetalleVenta> pendientes;
    for (const DetalleVenta& linea : lineas) {
        // Either source is enough to count a line as finished; without a kitchen ticket the line's
        // own flag decides alone.
        const bool terminada = linea.preparado || (terminadasEnCocina && terminadasEnCocina->contains(linea.idDetalle));
        if (!terminada) {
            pendientes.push_back(linea);
        }
    }
    return pendientes;
}

} // namespace korvel::domain
