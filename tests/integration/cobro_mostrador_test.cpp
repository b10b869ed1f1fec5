// The counter's checkout in the running program against the stand-in: a ticket charged from the selling view's
// "Cobrar" through the checkout dialog, part now and the rest later, leaves one paid order and its cash
// movements.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"

#include <QCursor>
#include <QPushButton>

namespace korvel::test {
namespace {

class CobroMostradorTest : public ProgramaTest {
protected:
    // The base set-up runs first because the insert needs its admin client and business id. The
    // price of 65 is the figure the later amounts rest on: 40 on account leaves 25.
    void SetUp() override {
        ProgramaTest::SetUp();
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Orden de tacos"},
                     {"precio_base", 65}})
            .execute();
    }

    Json filas(const char* tabla, const char* columna, const QString& valor) {
        return admin->from(tabla).select("*").eq(columna, valor.toStdString()).execute();
    }

    // Set when the fixture is constructed, so the same id serves for the inserted row and for
    // finding the product in the grid.
    const QString producto = nuevoId();
};

TEST_F(CobroMostradorTest, ACashierChargesPartNowAndTheRestLaterThroughTheDialog) {
    // The pointer is shared by the whole desktop, so it is moved away before a window opens; a
    // widget under it would receive hover events.
    QCursor::setPos(4000, 4000);
    // The device is signed in before the program starts, and the test then expects the PIN screen
    // as the first stop.
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)));

    ui::AperturaCajaScreen* apertura = nullptr;
    // The screen is looked up again on each poll because it may not exist yet. Being visible is
    // not enough: the amount is entered only once it is no longer busy.
    ASSERT_TRUE(waitUntil(
        [&] {
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
        },
        std::chrono::seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (shell = programa->window.findChild<ui::TabletLayout*>()) != nullptr && shell->isVisible(); },
        std::chrono::seconds(20)));

    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    // The cell has no valid rectangle until the product has reached the grid, and a click before
    // that would have no target.
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
    // A tap has two valid outcomes: the modifiers dialog opens, or the line goes straight into the
    // cart. The dialog is confirmed only in the first case, and both end with one line in the
    // panel.
    ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart->state().isEmpty(); }));
    if (auto* dialogo = modificadoresAbiertos()) {
        QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    }
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    // The order type is picked only if the cart has none yet.
    if (!cart->state().modality()) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    }

    // "Cobrar": the cash register is open, so the checkout dialog opens on the ticket.
    QPushButton* cobrar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobrar = botonVisible(panel, u"Cobrar"_s)) != nullptr; }));
    QTest::mouseClick(cobrar, Qt::LeftButton);
    // The order summary first, when the counter shows one.
    QPushButton* confirmarResumen = nullptr;
    // This wait is not asserted: without a summary it runs out after three seconds and the test
    // goes on to the checkout dialog.
    if (waitUntil([&] { return (confirmarResumen = botonVisible(&programa->window, u"Confirmar y cobrar"_s)); },
                  std::chrono::seconds(3))) {
        QTest::mouseClick(confirmarResumen, Qt::LeftButton);
    }
    ui::CobroDialog* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = ui::CobroDialog::abierto(&programa->window)) != nullptr; },
                          std::chrono::seconds(10)));
    ASSERT_TRUE(waitUntil([&] { return dialogo->hasFocus(); }));
    EXPECT_EQ(dialogo->tituloLabel()->text(), u"Cobrar Pedido"_s);

    // 40 in cash now: a payment on account; the dialog stays open on the balance.
    QTest::keyClicks(dialogo, u"40"_s);
    saveScreenshot(*dialogo, u"cobro_mostrador_abono"_s);
    QTest::keyClick(dialogo, Qt::Key_Return);
    // The payment shows in the session total and the dialog has to stop processing before more
    // keys are sent. Comparing with 39 avoids testing a double for equality with 40.
    ASSERT_TRUE(
        waitUntil([&] { return dialogo->estado()->montoPagadoSesion() > 39 && !dialogo->estado()->procesando(); },
                  std::chrono::seconds(20)));
    // The field must be empty again, or the next keys would be added to the old ones and read as
    // 40100.
    EXPECT_EQ(dialogo->estado()->recibidoTexto(), QString());
    const Json ventas = filas("ventas", "id_negocio", negocio);
    ASSERT_EQ(ventas.size(), 1u);
    const QString idVenta = QString::fromStdString(ventas[0]["id_venta"].get<std::string>());
    EXPECT_NEAR(ventas[0]["monto_pagado"].get<double>(), 40, 1e-6);

    // The rest with a 100 bill: the same order is charged, the change reported, the dialog closed.
    QTest::keyClicks(dialogo, u"100"_s);
    QTest::keyClick(dialogo, Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return ui::CobroDialog::abierto(&programa->window) == nullptr; }, std::chrono::seconds(20)));
    const Json despues = filas("ventas", "id_negocio", negocio);
    ASSERT_EQ(despues.size(), 1u) << "the order is created once";
    EXPECT_EQ(despues[0]["estado_venta"], "Pagada");
    EXPECT_NEAR(despues[0]["monto_pagado"].get<double>(), 65, 1e-6);
    // The cash movements are polled for separately, since they may reach the backend after the
    // dialog has closed. Two are expected, one for each payment.
    ASSERT_TRUE(waitUntil([&] { return filas("movimientos_caja", "id_venta", idVenta).size() == 2; },
                          std::chrono::seconds(10)));
    QStringList conceptos;
    for (const auto& m : filas("movimientos_caja", "id_venta", idVenta)) {
        conceptos << QString::fromStdString(m["concepto"].get<std::string>());
    }
    // The query asks for no order, so the concepts are sorted before comparing; "Abono" then comes
    // ahead of "Cobro".
    conceptos.sort();
    // The folio is accepted as a JSON string or as a number, and both become the same text for the
    // concepts.
    const QString folio =
        QString::fromStdString(despues[0]["folio"].is_string() ? despues[0]["folio"].get<std::string>()
                                                               : std::to_string(despues[0]["folio"].get<long long>()));
    EXPECT_EQ(conceptos, (QStringList{u"Abono efectivo · pedido #%1"_s.arg(folio),
                                      u"Cobro de saldo restante (efectivo) · pedido #%1"_s.arg(folio)}));
    // Once the order is fully paid the cart must be empty, ready for the next ticket.
    EXPECT_TRUE(cart->state().isEmpty());
    saveScreenshot(programa->window, u"cobro_mostrador_cobrado"_s);
}

} // namespace
} // namespace korvel::test
