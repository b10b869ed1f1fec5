#pragma once

#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/caja/widgets/dialogo_seleccion_caja_cobro.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The order actions of the selling screens as the running program gives them: the state holders, the
// charge guard (an operative cash register, else the choice or the opening page), the administrator's PIN,
// kitchen tickets through the printers, and the checkout once a checkout face exists.
// What the charge guard reads in the running program; also used where an existing order is charged.
FuentesGuardiaCaja fuentesGuardiaCaja(core::ServiceContainer& c, const AperturaCajaServicios& apertura);

// What the administrator's PIN dialog reads in the running program.
FuentesAutorizacion fuentesAutorizacionAdmin(core::ServiceContainer& c, const AperturaCajaServicios& apertura);

PosOrderActions::Servicios serviciosAccionesPedido(core::ServiceContainer& c, const AperturaCajaServicios& apertura);
// What the register chooser and the charge guard read: the cash cuts, the acting user and the staff.
FuentesGuardiaCaja fuentesGuardia(core::ServiceContainer& c, const AperturaCajaServicios& apertura);

} // namespace korvel::ui
