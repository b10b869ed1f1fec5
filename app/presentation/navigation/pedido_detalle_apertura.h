#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korvel::ui {

// How the running program builds the order detail of one order; set once at start.
using FabricaPedidoDetalle = std::function<QWidget*(const QString& idVenta)>;
void setFabricaPedidoDetalle(FabricaPedidoDetalle fabrica);

// Pushes the order detail of `idVenta` as a page onto the page stack that holds `desde`. False when there is no
// stack, no factory or no id. `alCerrar` runs when that page is closed.
bool abrirPedidoDetalle(QWidget* desde, const QString& idVenta, std::function<void()> alCerrar = {});

} // namespace korvel::ui
