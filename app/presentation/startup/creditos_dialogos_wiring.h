#pragma once

#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/servicios_dialogos_credito.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// What the payment, voucher and limit dialogs reach in the running program.
ServiciosDialogosCredito serviciosDialogosCredito(core::ServiceContainer& c, const AperturaCajaServicios& apertura);

} // namespace korvel::ui
