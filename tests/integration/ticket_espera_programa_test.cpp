// The waiting ticket in the running program: with the ticket's "Imprimir ticket de espera" switch on, "Crear pedido"
// prints the kitchen ticket and the customer's waiting ticket on the loopback printer, the waiting one without
// prices.

#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/cart/dialogos_pedido.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"

#include <QCheckBox>
#include <QCursor>
#include <QSignalSpy>

namespace korvel::test {
namespace {

// Plays a cashier's whole take-away sale with mouse clicks on the running window and then reads
// what came out of the printer. The setup stores the printer and a product whose id the test later
// uses to find its cell on the grid, so both exist before the program starts. The cart is filled,
// the order type and the ticket box are set, and the summary dialog is confirmed. The stored print
// jobs are then decoded to text and told apart by their content.
class TicketEsperaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // One printer for the counter and the kitchen, as the demo's.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja y Cocina", "mixta", true));
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Agua de jamaica"},
                     {"precio_base", 35}})
            .execute();
    }

    const QString producto = nuevoId();
};

TEST_F(TicketEsperaProgramaTest, ASentTakeAwayOrderPrintsItsWaitingTicket) {
    // Listens before the program starts, so no job can be stored unseen.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
    // A product with modifiers opens a dialog and one without goes straight into the cart; waiting
    // for either outcome lets the same test serve both.
    ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart->state().isEmpty(); }));
    if (auto* dialogo = modificadoresAbiertos()) {
        QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    }
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    QCheckBox* espera = nullptr;
    // Looks the box up again on each poll, so it may be created or shown some time after the
    // take-away click.
    ASSERT_TRUE(waitUntil([&] {
        espera = panel->findChild<QCheckBox*>(u"ticketEspera"_s);
        return espera != nullptr && espera->isVisible();
    }));
    // A click toggles the box, so one that starts checked must be left alone. QCheckBox reacts
    // only over its indicator and label, hence a point 8 pixels from the left edge instead of the
    // centre of a possibly wide widget.
    if (!espera->isChecked()) {
        QTest::mouseClick(espera, Qt::LeftButton, {}, QPoint(8, espera->height() / 2));
    }
    ASSERT_TRUE(espera->isChecked());
    QPushButton* crear = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* b : panel->findChildren<QPushButton*>(u"SecondaryCtaButton"_s)) {
            if (b->isVisible() && b->text().startsWith(u"Crear pedido"_s)) {
                crear = b;
            }
        }
        return crear != nullptr;
    }));
    QTest::mouseClick(crear, Qt::LeftButton);
    ui::ModalResumenPedidoMesero* resumen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        resumen = programa->window.findChild<ui::ModalResumenPedidoMesero*>();
        return resumen != nullptr && resumen->isVisible();
    }));
    QTest::mouseClick(resumen->botonConfirmar(), Qt::LeftButton);

    // The kitchen ticket and the waiting ticket, each once.
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 2; }, std::chrono::seconds(20)));
    // The wait above ends at the second job; this pause gives a surplus third one time to show up
    // before the exact count.
    QTest::qWait(300);
    ASSERT_EQ(trabajos.count(), 2);
    QStringList textos;
    for (const auto& t : trabajos) {
        const auto job = t.at(0).value<platform::escpos::VirtualPrinterJob>();
        textos
            << platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(job.stream).textLines().join(u'\n');
    }
    // Searches by heading because the two jobs may be stored in either order.
    const auto esperaTexto =
        std::find_if(textos.begin(), textos.end(), [](const QString& t) { return t.contains(u"TICKET DE ESPERA"_s); });
    ASSERT_NE(esperaTexto, textos.end()) << textos.join(u"\n----\n"_s).toStdString();
    EXPECT_TRUE(esperaTexto->contains(u"Agua de jamaica"_s)) << esperaTexto->toStdString();
    // The product was seeded at 35, so there was a price to leak. The sign is checked and not the
    // digits, which could also occur in a time.
    EXPECT_FALSE(esperaTexto->contains(u"$"_s)) << esperaTexto->toStdString();
    EXPECT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(10)));
}

} // namespace
} // namespace korvel::test
