#pragma once

#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/pedidos/acciones_pedido_existente.h"
#include "app/presentation/screens/pedidos/widgets/entrega/dialogo_entrega_repartidor.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_handlers.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The own delivery drivers: data source, repository and state holder.
void registerRepartidoresServices(core::ServiceContainer& c);
// The hand-over dialog's collaborators in the running program.
EntregaRepartidorServicios serviciosEntregaRepartidor(core::ServiceContainer& c);
// Charging an existing order (the counter's guard and checkout) and the hand-over to a driver.
// Cancelling an order from the board: the reason or the administrator's PIN, the activity log and the refund.
CancelacionPedidoServicios serviciosCancelacionPedido(core::ServiceContainer& c, const AperturaCajaServicios& apertura);
// The cash refund of a cancelled paid order (whole, or the overpaid part after a line was cancelled), told over
// the screen that asked. `version` names the change it pays for: one refund per version, however often asked.
std::function<QFuture<void>(QWidget* anfitrion, const domain::Venta& venta, double monto, const QString& version)>
devolucionPedidoPorVersion(core::ServiceContainer& c, bool esCancelacionTotal);
// The refund of a whole cancellation: one per order.
std::function<QFuture<void>(QWidget* anfitrion, const domain::Venta& venta, double monto)>
registrarDevolucionPedido(core::ServiceContainer& c, bool esCancelacionTotal);
AccionesPedidoExistente accionesPedidoExistente(core::ServiceContainer& c, const AperturaCajaServicios& apertura);

} // namespace korvel::ui
