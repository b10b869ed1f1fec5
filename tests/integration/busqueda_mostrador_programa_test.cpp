// The counter's product search in the running program: F3 and Ctrl+F jump into the search bar from anywhere on
// the selling view and select what was typed, Escape clears it and then leaves it, as on the phone.

#include "tests/integration/programa_ticket_fixture.h"

#include <QLineEdit>

namespace korvel::test {
namespace {

class BusquedaMostradorProgramaTest : public ProgramaConTicketTest {
protected:
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        productoDePrueba(tacos);
        admin->from("productos")
            .insert({{"id", agua.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Agua de jamaica"},
                     {"precio_base", 25.5}})
            .execute();
    }
    // A key as the cashier presses it: to whatever has the keyboard focus in the window.
    static void tecla(QWidget* ventana, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco != nullptr ? foco : ventana, key, mods);
    }
    const QString tacos = nuevoId();
    const QString agua = nuevoId();
};

TEST_F(BusquedaMostradorProgramaTest, F3CtrlFAndEscapeWorkTheCounterSearchBar) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto* grid = shell->findChild<ui::ProductGrid*>();
    auto* campo = shell->findChild<QLineEdit*>(u"buscarProducto"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(campo, nullptr);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(tacos).isValid() && grid->rectDe(agua).isValid(); },
                          std::chrono::seconds(20)));
    EXPECT_FALSE(campo->hasFocus());
    programa->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&programa->window));

    // F3 from the selling view: the cursor is in the search, and typing filters the grid.
    tecla(&programa->window, Qt::Key_F3);
    ASSERT_TRUE(waitUntil([&] { return campo->hasFocus(); }));
    QTest::keyClicks(campo, u"tacos"_s);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(tacos).isValid() && !grid->rectDe(agua).isValid(); }));
    saveScreenshot(programa->window, u"busqueda_mostrador_f3"_s);

    // Ctrl+F with the focus on the grid: back in the search with the text selected, so typing replaces it.
    grid->vista()->setFocus(Qt::MouseFocusReason);
    ASSERT_FALSE(campo->hasFocus());
    tecla(&programa->window, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return campo->hasFocus() && campo->selectedText() == u"tacos"_s; }));
    QTest::keyClicks(campo, u"jamaica"_s);
    EXPECT_EQ(campo->text(), u"jamaica"_s);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(agua).isValid() && !grid->rectDe(tacos).isValid(); }));

    // Escape clears it and keeps the cursor there; a second Escape leaves the search.
    tecla(&programa->window, Qt::Key_Escape);
    EXPECT_EQ(campo->text(), QString());
    EXPECT_TRUE(campo->hasFocus());
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(agua).isValid() && grid->rectDe(tacos).isValid(); }));
    tecla(&programa->window, Qt::Key_Escape);
    EXPECT_FALSE(campo->hasFocus());
    programa->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&programa->window));
    EXPECT_EQ(shell->shellView(), u"pos"_s) << "the selling view stays";
}

} // namespace
} // namespace korvel::test
