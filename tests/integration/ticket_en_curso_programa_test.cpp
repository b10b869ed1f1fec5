// The ticket in progress in the running program: the cashier closes the window with lines on the ticket, is asked
// first, closes anyway, starts the program again and after the PIN finds the same ticket; once charged, the next
// start finds an empty ticket.

#include "tests/integration/programa_ticket_fixture.h"

#include "app/data/datasources/local/ticket_en_curso_local_data_source.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/ticket_en_curso.h"
#include "app/presentation/startup/confirmacion_cierre.h"

#include <QMessageBox>

namespace korvel::test {
namespace {

class TicketEnCursoProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        productoDePrueba(producto);
    }
    // The program started again on this device, taken from the PIN to the counter (the register is open already).
    std::unique_ptr<Programa> deNuevoAlMostrador(ui::TabletLayout*& shell) {
        auto programa = arrancar();
        shell = nullptr;
        if (!waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20))) {
            ADD_FAILURE() << "no PIN screen";
            return programa;
        }
        typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa->gates)));
        if (!waitUntil(
                [&] {
                    return (shell = programa->window.findChild<ui::TabletLayout*>()) != nullptr && shell->isVisible();
                },
                std::chrono::seconds(30))) {
            ADD_FAILURE() << "no counter";
        }
        return programa;
    }
    static QMessageBox* pregunta() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w);
                box != nullptr && box->isVisible() && box->objectName() == ui::ConfirmacionCierre::kNombreDialogo) {
                return box;
            }
        }
        return nullptr;
    }
    const QString producto = nuevoId();
};

TEST_F(TicketEnCursoProgramaTest, AClosedWindowKeepsTheTicketUntilTheNextPinAndAChargedOneIsGone) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    cart->setClienteNombreManual(u"Don Beto Ruíz"_s);

    // The window's close: asked first; "Cancelar" keeps it open, "Cerrar Korvel" closes it with the ticket kept.
    EXPECT_FALSE(programa->window.close());
    QMessageBox* box = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (box = pregunta()) != nullptr; }));
    EXPECT_EQ(box->informativeText(), u"Hay un ticket en curso. ¿Cerrar Korvel de todos modos?"_s);
    saveScreenshot(*box, u"ticket_en_curso_cerrar"_s);
    QTest::mouseClick(box->findChild<QPushButton*>(u"seguirEnKorvel"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pregunta() == nullptr; }));
    EXPECT_TRUE(programa->window.isVisible());
    EXPECT_FALSE(programa->window.close());
    ASSERT_TRUE(waitUntil([&] { return (box = pregunta()) != nullptr; }));
    QTest::mouseClick(box->findChild<QPushButton*>(u"cerrarKorvel"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !programa->window.isVisible(); }));
    programa.reset();

    // Started again: after the PIN the same ticket is back, with the notice.
    programa = deNuevoAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
    cart = programa->startup->container()->get<ui::CartProvider>();
    ASSERT_TRUE(waitUntil([&] { return cart->state().count() == 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(cart->state().items().front().producto.id, producto);
    EXPECT_EQ(cart->state().clienteNombre().value_or(QString()), u"Don Beto Ruíz"_s);
    EXPECT_DOUBLE_EQ(cart->state().total(), 65);
    EXPECT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(ui::TicketEnCurso::kRecuperado); }));
    panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    saveScreenshot(programa->window, u"ticket_en_curso_recuperado"_s);

    // Charged: the cart empties, the window closes without a question, and the next start has nothing to bring.
    ui::CobroDialog* dialogo = abrirCobro(&programa->window, panel);
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dialogo->hasFocus(); }));
    QTest::keyClicks(dialogo, u"100"_s);
    QTest::keyClick(dialogo, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    programa->startup->container()->get<ui::TicketEnCurso>()->esperarEscrituras();
    EXPECT_TRUE(programa->window.close());
    programa.reset();
    programa = deNuevoAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
    cart = programa->startup->container()->get<ui::CartProvider>();
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(cart->state().isEmpty());
    EXPECT_FALSE(avisos(&programa->window).contains(ui::TicketEnCurso::kRecuperado));
    EXPECT_FALSE(data::TicketEnCursoLocalDataSource(*programa->startup->container()->get<platform::LocalStore>())
                     .leer()
                     .has_value());
}

} // namespace
} // namespace korvel::test
