// The order summary before the kitchen or the checkout, in the running program: it lists every adjustment the
// ticket carries, the same rows as the ticket's totals card, so the total it shows adds up on screen.

#include "tests/integration/programa_ticket_fixture.h"

#include "app/core/utils/formatters.h"
#include "app/presentation/widgets/pos/ajustes/modal_ajustes_ticket.h"
#include "app/presentation/widgets/pos/cart/cart_totals_card.h"

#include <QLabel>
#include <QLineEdit>

namespace korvel::test {
namespace {

class ResumenComandaProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        admin->from("productos")
            .insert({{"id", flan.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Flan napolitano"},
                     {"precio_base", 45}})
            .execute();
    }
    static QString montoDe(QWidget* tarjeta, const QString& fila) {
        auto* w = tarjeta->findChild<QWidget*>(u"fila_"_s + fila);
        return w != nullptr ? w->findChild<QLabel*>(u"monto"_s)->text() : QString();
    }
    const QString flan = nuevoId();
};

TEST_F(ResumenComandaProgramaTest, TheSummaryListsTheDiscountOfTheTicketAboveItsTotal) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    const auto programa = alMostradorConUnProducto(flan, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();

    // A discount of $10.50, typed in the ticket's adjustments.
    QTest::mouseClick(panel->findChild<QPushButton*>(u"botonAjustes"_s), Qt::LeftButton);
    ui::ModalAjustesTicket* ajustes = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* m : top->findChildren<ui::ModalAjustesTicket*>()) {
                if (m->isVisible()) {
                    ajustes = m;
                }
            }
        }
        return ajustes != nullptr;
    }));
    QTest::keyClicks(ajustes->findChild<QLineEdit*>(u"descuentoMonto"_s), u"10.50"_s);
    QTest::keyClick(ajustes, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return std::abs(cart->state().descuentoTotal() - 10.5) < 0.001; }));
    const double total = cart->state().total();

    // "Crear pedido": the summary shows the line at its price, the discount, and the total that follows.
    QTest::mouseClick(botonVisible(panel, u"Crear pedido"_s), Qt::LeftButton);
    ui::ModalResumenPedidoMesero* resumen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        resumen = programa->window.findChild<ui::ModalResumenPedidoMesero*>();
        return resumen != nullptr && resumen->isVisible();
    }));
    auto* tarjeta = resumen->findChild<ui::CartTotalsCard*>();
    ASSERT_NE(tarjeta, nullptr) << "no adjustments in the summary";
    EXPECT_TRUE(tarjeta->filas().contains(u"descuento"_s)) << tarjeta->filas().join(u","_s).toStdString();
    EXPECT_FALSE(tarjeta->filas().contains(u"total"_s)) << "the summary's own total closes it";
    EXPECT_EQ(montoDe(tarjeta, u"subtotal"_s), u"$45.00"_s);
    EXPECT_EQ(montoDe(tarjeta, u"descuento"_s), u"-$10.50"_s);
    EXPECT_EQ(resumen->findChild<QLabel*>(u"totalResumen"_s)->text(), core::formatMoney(total));
    EXPECT_EQ(resumen->findChild<QLabel*>(u"totalResumen"_s)->text(), u"$34.50"_s);
    QApplication::processEvents();
    saveScreenshot(programa->window, u"resumen_comanda_con_descuento"_s);
}

} // namespace
} // namespace korvel::test
