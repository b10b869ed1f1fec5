#pragma once

#include "app/domain/entities/ventas/detalle_venta.h"
#include "app/domain/enums/estado_pedido.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// The lines a cancellation ticket tells the kitchen not to prepare: none once the order had left the kitchen
// (prepared, on its way or delivered: a refund, not a stop), else those the kitchen has not finished, by the
// order's own flags and by what its kitchen ticket shows (`terminadasEnCocina`, when the feed had one).
std::vector<DetalleVenta> lineasPorAnularEnCocina(EstadoPedido estadoAntes, const std::vector<DetalleVenta>& lineas,
                                                  const std::optional<QStringList>& terminadasEnCocina);

} // namespace korvel::domain
