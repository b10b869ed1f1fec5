// Merging two open orders from the orders board's joint selection in the running program against the stand-in:
// "Junto", a tap on each card, "Fusionar", who pays and the confirmation leave one order with both orders' lines
// and amounts, the other cancelled, and one card on the board. Writes programa_fusion_*.png.

#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/screens/pedidos/widgets/modal_quien_paga_cuenta.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/pedidos_tablero.h"

#include <QCursor>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>

namespace korvel::test {
namespace {

// Drives a merge of two unpaid orders through the real widgets, then checks the result both in the
// stored rows and on the board. The fixture's admin client writes the orders before the program
// starts and later reads the rows back, so the backend checks don't depend on what the screen
// shows. Cards are found by order id, and clicks go to the list that shows them. Each step waits
// for the widget or row it needs, because the program loads and saves while the event loop runs.
class PedidosFusionProgramaTest : public ProgramaTest {
protected:
    // An unpaid take-away order with one line per amount.
    QString pedidoAbierto(const QString& folio, const std::vector<double>& lineas) {
        // The id is made here, not read back from the insert, so the detail rows and the test can
        // both refer to the order by it.
        const QString id = nuevoId();
        // The total is summed from the lines so that the order row agrees with its details: {100,
        // 50} gives 150. An empty list would give an order of 0 with no lines.
        double total = 0;
        for (double l : lineas) {
            total += l;
        }
        admin->from("ventas")
            .insert({{"id_venta", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio.toStdString()},
                     {"total", total},
                     {"subtotal", total},
                     {"monto_pagado", 0},
                     {"estado_venta", "pendiente_pago"},
                     {"estado_pedido", "recibido"},
                     {"tipo_entrega", "llevar"},
                     {"nombre_cliente_mostrador", ("Cliente " + folio).toStdString()},
                     {"creado_en", data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString()}})
            .execute();
        // Lines follow the order row because they carry its id. With a quantity of 1, each
        // subtotal equals the unit price.
        for (double l : lineas) {
            admin->from("detalles_venta")
                .insert({{"id_venta", id.toStdString()}, {"cantidad", 1}, {"precio_unitario", l}, {"subtotal", l}})
                .execute();
        }
        return id;
    }
    Json filas(const char* tabla, const char* columna, const QString& valor) {
        return admin->from(tabla).select("*").eq(columna, valor.toStdString()).execute();
    }
    // A card is a list plus a row number, which can go stale when the board changes, so the test
    // looks it up again at each use.
    static TarjetaEnTablero tarjetaDe(QWidget* dentro, const QString& idVenta) {
        return tarjetaDonde(dentro, [&](const domain::Venta& v) { return v.idVenta == idVenta; });
    }
    // A tap on the card, as a person selects it.
    static void tocar(const TarjetaEnTablero& tarjeta) {
        // visualRect gives viewport coordinates, so the click must go to the viewport and not to
        // the view itself. Pass only a card that was found, since its list is used at once.
        auto* vista = tarjeta.lista->lista();
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                          vista->visualRect(vista->model()->index(tarjeta.fila, 0)).center());
    }
};

TEST_F(PedidosFusionProgramaTest, TwoOpenOrdersMergedFromTheBoardLeaveOneOrderWithBothAndOneCard) {
    // Keeps the pointer away from the window, where a hover could change the screenshots.
    QCursor::setPos(4000, 4000);
    // 150 and 80 differ from each other and from their sum, so a later 230 can't be mistaken for
    // either order left unmerged.
    const QString principal = pedidoAbierto(u"F-31"_s, {100, 50});
    const QString secundaria = pedidoAbierto(u"F-32"_s, {80});
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // The board from the rail with both cards.
    QTest::mouseClick(shell->rail()->tile(u"orders"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return tarjetaDe(shell, principal) && tarjetaDe(shell, secundaria); },
                          std::chrono::seconds(20)))
        << "both orders are on the board";
    auto* pantalla = programa->window.findChild<ui::PedidosScreen*>();
    ASSERT_NE(pantalla, nullptr);
    auto* junto = pantalla->findChild<QPushButton*>(u"botonJunto"_s);
    ASSERT_NE(junto, nullptr);
    ASSERT_TRUE(waitUntil([&] { return junto->isVisible(); })) << "the owner may charge together today";
    QTest::mouseClick(junto, Qt::LeftButton);
    ASSERT_TRUE(pantalla->modoSeleccion());

    tocar(tarjetaDe(shell, principal));
    tocar(tarjetaDe(shell, secundaria));
    // The comparison is ordered: the selection must list the cards in the order they were tapped.
    ASSERT_EQ(pantalla->seleccionados(), (QStringList{principal, secundaria}));
    EXPECT_EQ(pantalla->findChild<QLabel*>(u"barraMonto"_s)->text(), "$230.00");
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_fusion_seleccion"_s);

    // "Fusionar", the first order pays, confirmed.
    auto* fusionar = pantalla->findChild<QPushButton*>(u"botonFusionar"_s);
    ASSERT_TRUE(fusionar != nullptr && fusionar->isVisible());
    QTest::mouseClick(fusionar, Qt::LeftButton);
    ui::ModalQuienPagaCuenta* modal = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (modal = programa->window.findChild<ui::ModalQuienPagaCuenta*>()) != nullptr && modal->isVisible();
    }));
    // The button's name ends in the order id, so the payer is picked by identity and not by its
    // place in the dialog.
    QTest::mouseClick(modal->findChild<QPushButton*>(u"quienPaga_"_s + principal), Qt::LeftButton);
    QTest::mouseClick(modal->findChild<QPushButton*>(u"continuarQuienPaga"_s), Qt::LeftButton);
    QMessageBox* confirmar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (confirmar = programa->window.findChild<QMessageBox*>(u"confirmarFusion"_s)) != nullptr &&
               confirmar->isVisible();
    }));
    // The count leaves out the paying order: two selected, one merged into #F-31.
    EXPECT_TRUE(confirmar->informativeText().startsWith(
        "Se unificarán los consumos de 1 pedido(s) en la cuenta principal #F-31"))
        << confirmar->informativeText().toStdString();
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"aceptarFusion"_s), Qt::LeftButton);

    // In the backend: the main order holds both orders' lines and amounts, the other is cancelled and empty.
    ASSERT_TRUE(waitUntil([&] { return filas("ventas", "id_venta", secundaria)[0]["estado_venta"] == "cancelada"; },
                          std::chrono::seconds(20)))
        << filas("ventas", "id_venta", secundaria).dump() << avisos(&programa->window).join(u'|').toStdString();
    // Read once with no further wait, so the merged amounts must already be stored when the other
    // order shows as cancelled.
    const Json cuenta = filas("ventas", "id_venta", principal)[0];
    EXPECT_DOUBLE_EQ(cuenta["total"].get<double>(), 230);
    EXPECT_DOUBLE_EQ(cuenta["subtotal"].get<double>(), 230);
    EXPECT_EQ(cuenta["estado_venta"], "pendiente_pago");
    // Two lines plus one make three. The empty result for the other order shows that its line was
    // moved, not copied.
    EXPECT_EQ(filas("detalles_venta", "id_venta", principal).size(), 3u);
    EXPECT_TRUE(filas("detalles_venta", "id_venta", secundaria).empty());
    const Json otra = filas("ventas", "id_venta", secundaria)[0];
    EXPECT_DOUBLE_EQ(otra["total"].get<double>(), 0);
    EXPECT_EQ(otra["estado_pedido"], "cancelado");

    // On the board: the mode ends and one card is left, with the merged amount.
    ASSERT_TRUE(waitUntil([&] {
        return avisos(&programa->window)
            .contains("¡Cuentas fusionadas exitosamente en el "
                      "Pedido #F-31!");
    }));
    EXPECT_FALSE(pantalla->modoSeleccion());
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto t = tarjetaDe(shell, principal);
            // The found check comes first because venta() is dereferenced. Exact equality works
            // here since 100, 50 and 80 are whole numbers, which doubles add without rounding.
            return t && t.venta()->total == 230 && !tarjetaDe(shell, secundaria);
        },
        std::chrono::seconds(20)))
        << "one card left";
    // The lookup above returns a single card, so a duplicate would go unseen. Counting rows across
    // the visible lists catches one.
    int tarjetas = 0;
    for (auto* cuerpo : shell->findChildren<ui::PedidosListBody*>()) {
        for (int i = 0; cuerpo->isVisible() && i < cuerpo->modelo()->rowCount(); ++i) {
            const auto* v = cuerpo->modelo()->venta(i);
            // Rows without an order give null and add nothing. Either id counts, so a leftover
            // card of the cancelled order would also raise the total.
            tarjetas += v != nullptr && (v->idVenta == principal || v->idVenta == secundaria) ? 1 : 0;
        }
    }
    EXPECT_EQ(tarjetas, 1);
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_fusion_hecha"_s);
}

} // namespace
} // namespace korvel::test
