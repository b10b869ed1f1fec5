#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/presentation/providers/cart/cart_state.h"
#include "app/presentation/screens/reservaciones/reservaciones_servicios.h"

#include <QFuture>

#include <functional>
#include <vector>

class QWidget;

namespace korvel::ui {

// The cart lines a reservation's pre-order becomes: lines without a product, or whose product the catalogue
// no longer holds, are left out; options the catalogue lost are rebuilt from the stored line.
std::vector<ConfiguracionLinea>
configuracionesDePrePedido(const domain::Reservacion& reservacion,
                           const std::function<const domain::Producto*(const QString&)>& producto);

// Confirms the reservation's tables (or lets the user pick a free one) and seats the party.
void mostrarSentarComensalModal(QWidget* contexto, const domain::Reservacion& reservacion,
                                const ReservacionesServicios& servicios = ReservacionesServicios::predeterminado());

// Prepares the cart for `mesas` (the first is the main table) with the customer and the pre-order, then marks
// the reservation seated. A cart that already has lines is discarded only after the user agrees. The future
// ends when the status write has ended (or at once when nothing was done).
QFuture<void> sentarComensalEnMesas(QWidget* contexto, const domain::Reservacion& reservacion,
                                    const std::vector<domain::Mesa>& mesas,
                                    const ReservacionesServicios& servicios = ReservacionesServicios::predeterminado());

// The five states; choosing one stores it.
void mostrarCambiarEstatusModal(QWidget* contexto, const domain::Reservacion& reservacion,
                                const ReservacionesServicios& servicios = ReservacionesServicios::predeterminado());

// A reserved table was tapped: seat the party, use the table anyway (the callback gets true) or mark a no-show.
void mostrarMesaReservadaSheet(QWidget* contexto, const domain::Mesa& mesa, const domain::Reservacion& reservacion,
                               std::function<void(bool usarMesa)> alCerrar,
                               const ReservacionesServicios& servicios = ReservacionesServicios::predeterminado());

} // namespace korvel::ui
