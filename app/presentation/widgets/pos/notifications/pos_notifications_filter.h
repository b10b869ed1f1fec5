#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <functional>
#include <vector>

namespace korvel::ui {

// The notifications search: the text trimmed and lower-cased (accents kept); an empty one keeps the list. A
// "#" in front of a folio and the blanks or dashes inside a phone number do not matter. Input order is kept.
namespace pos_notifications_filter {

// `expandida`: the copy of an order with its lines, when the inbox has it (names and phones are read there
// first).
std::vector<domain::Venta> filterVentas(const std::vector<domain::Venta>& ventas, const QString& busqueda,
                                        const std::function<domain::Venta(const domain::Venta&)>& expandida);
std::vector<domain::Reservacion> filterReservaciones(const std::vector<domain::Reservacion>& reservaciones,
                                                     const QString& busqueda, const std::vector<domain::Mesa>& mesas);
std::vector<domain::SolicitudCancelacion> filterSolicitudes(const std::vector<domain::SolicitudCancelacion>& lista,
                                                            const QString& busqueda);

// The names of the reservation's tables that the business has, in the order of its ids (duplicates kept).
QStringList nombresMesas(const domain::Reservacion& reservacion, const std::vector<domain::Mesa>& mesas);

} // namespace pos_notifications_filter
} // namespace korvel::ui
