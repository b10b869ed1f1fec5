#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QFuture>

#include <functional>

class QWidget;

namespace korvel::ui {

// What the board, the kitchen displays and the order detail do with an order that already exists: charge it
// in the counter's checkout and hand it to a driver. Built once over the application's holders and kept in
// the service container.
struct AccionesPedidoExistente {
    // The cash-register guard of every checkout: true when a charge may go on.
    std::function<QFuture<bool>(QWidget* contexto)> validarCaja;
    // The checkout for the order; ends when it closes, charged or not.
    std::function<QFuture<void>(QWidget* contexto, const domain::Venta& venta)> abrirCobro;
    // "Entrega a Repartidor"; true after a confirmed hand-over.
    std::function<QFuture<bool>(QWidget* contexto, const domain::Venta& venta)> entregarARepartidor;

    // The guard, then the checkout: true once the checkout closed, false when the guard stopped it.
    QFuture<bool> cobrar(QWidget* contexto, const domain::Venta& venta) const;
};

} // namespace korvel::ui
