#pragma once

#include <QString>

namespace korvel::domain {

// How far an order's preparation and delivery have gone; stored in the column `estado_pedido`.
enum class EstadoPedido {
    recibido,
    enPreparacion,
    preparado,
    enCamino,
    repartidorEnPuerta,
    entregado,
    cancelado,
};

// The wire string the backend stores.
QString toWire(EstadoPedido value);
// The member name ("enPreparacion"); the text form is "EstadoPedido." followed by it.
QString name(EstadoPedido value);
QString textForm(EstadoPedido value);
// Exact comparison; "rechazado" reads as cancelado. Anything else throws InvalidArgumentError
// ("EstadoPedido desconocido: <text>").
EstadoPedido estadoPedidoFromWire(const QString& wire);

} // namespace korvel::domain
