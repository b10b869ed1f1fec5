#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/repositories/precios_programados_repository.h"
#include "app/presentation/providers/cart/cart_carga.h"

#include <QFuture>

#include <functional>
#include <memory>

namespace korvel::ui {

// A stored sale after re-pricing at checkout; `cambio` says whether any line's price moved.
struct VentaRepreciada {
    domain::Venta venta;
    bool cambio = false;
};

// Re-pricing of a stored order by the charging rules in force, and pushing its new prices to the backend.
namespace PreciosProgramadosUtils {

// The sale priced by the charging rule of each line's product (the catalogue's current prices as base).
// Orders from the consumer app, lines of unknown products, lines without a rule, weighed lines and
// package lines keep their stored prices. When the sale applies tax, the tax is recomputed on the new
// subtotal less the discount. Pure: the caller takes the rule lookup at one moment.
VentaRepreciada recalcularVentaAlCobrar(const domain::Venta& venta,
                                        const std::function<const domain::Producto*(const QString&)>& buscarProducto,
                                        const ReglaAlCobrar& regla);

// Writes the re-priced lines, subtotal and total off the GUI thread; the future gives whether the backend
// took them (a failure is logged). Checkout must not charge at prices the backend lacks.
QFuture<bool> sincronizarPreciosVentaActualizados(std::shared_ptr<domain::PreciosProgramadosRepository> repository,
                                                  domain::Venta venta);

} // namespace PreciosProgramadosUtils

} // namespace korvel::ui
