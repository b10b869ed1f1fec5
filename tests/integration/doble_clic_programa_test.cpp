// A hurried double click in the running program: the second click lands on the dialog that the first one
// opened, and that dialog ignores it; a click after the double-click interval works as always.

#include "tests/integration/programa_ticket_fixture.h"
#include "tests/support/gestos_puntero.h"

#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/screens/cobro/widgets/cobro_efectivo.h"

namespace korvel::test {
namespace {

class DobleClicProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        productoDePrueba(producto);
    }
    static QPushButton* billete(ui::CobroDialog* dialogo, const QString& texto) {
        for (QPushButton* b : dialogo->billetes()->botones()) {
            if (b->isVisible() && b->text().contains(texto)) {
                return b;
            }
        }
        return nullptr;
    }
    const QString producto = nuevoId();
};

TEST_F(DobleClicProgramaTest, TheSecondClickOnConfirmAndChargeDoesNotPickABillInTheCheckout) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    const auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);

    QPushButton* cobrar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobrar = botonVisible(panel, u"Cobrar"_s)) != nullptr; }));
    QTest::mouseClick(cobrar, Qt::LeftButton);
    QPushButton* confirmar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmar = botonVisible(&programa->window, u"Confirmar y cobrar"_s)); }));
    QTest::mouseClick(confirmar, Qt::LeftButton);
    const quint64 segundo = segundoClicTras(120);
    ui::CobroDialog* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = ui::CobroDialog::abierto(&programa->window)) != nullptr; },
                          std::chrono::seconds(10)));
    QPushButton* doscientos = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (doscientos = billete(dialogo, u"$200"_s)) != nullptr; }));

    // The second half of the double click, 120 ms after the first, lands on the "$200" bill.
    clicConMarca(dialogo, doscientos->mapTo(dialogo, doscientos->rect().center()), segundo);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogo->estado()->recibidoTexto(), QString());
    saveScreenshot(*dialogo, u"doble_clic_cobro_sin_billete"_s);

    // A click of its own, after the interval, picks the bill.
    QTest::mouseClick(doscientos, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return dialogo->estado()->recibidoTexto() == u"200"_s; }))
        << dialogo->estado()->recibidoTexto().toStdString();
}

} // namespace
} // namespace korvel::test
