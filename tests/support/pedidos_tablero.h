#pragma once

#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QTest>

#include <functional>

namespace korvel::test {

// A card the orders board shows: its list and row.
struct TarjetaEnTablero {
    ui::PedidosListBody* lista = nullptr;
    int fila = -1;
    const domain::Venta* venta() const { return lista != nullptr ? lista->modelo()->venta(fila) : nullptr; }
    explicit operator bool() const { return lista != nullptr; }
};

// The first card, in a visible list of the board under `dentro`, whose order passes `es`; else none.
inline TarjetaEnTablero tarjetaDonde(QWidget* dentro, const std::function<bool(const domain::Venta&)>& es) {
    for (auto* cuerpo : dentro->findChildren<ui::PedidosListBody*>()) {
        for (int i = 0; cuerpo->isVisible() && i < cuerpo->modelo()->rowCount(); ++i) {
            const domain::Venta* v = cuerpo->modelo()->venta(i);
            if (v != nullptr && es(*v)) {
                return {cuerpo, i};
            }
        }
    }
    return {};
}

// The board from the counter's rail, and the card of the order once it shows; none, with the failure recorded,
// when it does not come.
inline TarjetaEnTablero tarjetaDelTablero(ui::TabletLayout* shell, const QString& idVenta) {
    QTest::mouseClick(shell->rail()->tile(QStringLiteral("orders")), Qt::LeftButton);
    TarjetaEnTablero tarjeta;
    if (!waitUntil(
            [&] {
                return bool(tarjeta =
                                tarjetaDonde(shell, [&](const domain::Venta& v) { return v.idVenta == idVenta; }));
            },
            std::chrono::seconds(20))) {
        ADD_FAILURE() << "the order is on the board";
    }
    return tarjeta;
}

// The board and a tap on the order's card (its upper half, away from the action row): the order's detail once it
// shows that order; none, with the failure recorded, when a step did not come.
inline ui::PedidoDetalleScreen* abrirDetalleDelTablero(QWidget& ventana, ui::TabletLayout* shell,
                                                       const QString& idVenta) {
    const TarjetaEnTablero tarjeta = tarjetaDelTablero(shell, idVenta);
    if (!tarjeta) {
        return nullptr;
    }
    auto* vista = tarjeta.lista->lista();
    const QRect celda = vista->visualRect(vista->model()->index(tarjeta.fila, 0));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(celda.center().x(), celda.top() + 24));
    ui::PedidoDetalleScreen* detalle = nullptr;
    if (!waitUntil(
            [&] {
                detalle = ventana.findChild<ui::PedidoDetalleScreen*>();
                return detalle != nullptr && detalle->isVisible() && detalle->acciones() != nullptr &&
                       detalle->carga()->detalle() && detalle->carga()->detalle()->venta.idVenta == idVenta;
            },
            std::chrono::seconds(20))) {
        ADD_FAILURE() << "the detail opens from the card";
        return nullptr;
    }
    return detalle;
}

// A secondary click on the card in row `fila`, as the window system turns it into a menu request (the offscreen
// platform does not): the order's action menu once it shows, else none.
inline QMenu* menuDeTarjeta(ui::PedidosListBody* lista, int fila) {
    auto* vista = lista->lista();
    const QPoint celda = vista->visualRect(vista->model()->index(fila, 0)).center();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, celda, vista->viewport()->mapToGlobal(celda));
    QApplication::sendEvent(vista->viewport(), &clic);
    QMenu* menu = nullptr;
    waitUntil([&] {
        menu = vista->viewport()->findChild<QMenu*>(QStringLiteral("menuAccionesPedido"));
        return menu != nullptr && menu->isVisible();
    });
    return menu != nullptr && menu->isVisible() ? menu : nullptr;
}

inline QAction* accionDeMenu(QMenu* menu, const QString& etiqueta) {
    for (auto* a : menu->actions()) {
        if (a->text() == etiqueta) {
            return a;
        }
    }
    return nullptr;
}

// Picks the menu's item `etiqueta` with a real click; false when the menu has none.
inline bool elegirEnMenu(QMenu* menu, const QString& etiqueta) {
    QAction* accion = menu != nullptr ? accionDeMenu(menu, etiqueta) : nullptr;
    if (accion == nullptr) {
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(accion).center());
    return true;
}

} // namespace korvel::test
