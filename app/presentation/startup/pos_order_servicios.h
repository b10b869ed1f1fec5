#pragma once

#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The order actions' collaborators that the application already has: cart, profile and operator, the
// sales state holder, catalogue (categories, stock), activity log, cash cut (operative cut, cash refund)
// and the device's waiting-ticket preference. The selling screens add the rest (dialogs, checkout,
// printing) as those pieces are placed. Without an operative cash cut the checkout is refused with a
// message.
PosOrderActions::Servicios serviciosPosDeLaAplicacion(core::ServiceContainer& contenedor);

// The checkout over `contexto`: the dialog on the tablet shell, the page on a phone-sized window. Ends when it
// closes, charged or not.
QFuture<void> abrirCheckout(QWidget* contexto, const EntradaCheckout& entrada);

} // namespace korvel::ui
