#pragma once

#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_actions_coordinator.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

struct PedidosServicios;

// The order detail's collaborators in the running program: the board cards' own, and the detail's checkout of
// chosen lines, credit reload, server name, staff load and tip editor.
PedidoDetalleServicios serviciosPedidoDetalle(core::ServiceContainer& c, const PedidosServicios& pedidos);
// Lets every opener (the board's cards, an occupied table, ...) push the detail of an order.
void registrarAperturaPedidoDetalle(core::ServiceContainer& c, const PedidosServicios& pedidos);

} // namespace korvel::ui
