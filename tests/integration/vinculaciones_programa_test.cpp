// Device linking in the running program, as the owner reaches it: "Vinculaciones" on the rail authorises a PC's
// code, the new terminal is listed and revoked; "Escanear" on the selling column opens the pairing sheet with the
// scanner hint.

#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include "app/presentation/screens/vinculaciones/terminales_vinculadas_screen.h"
#include "app/presentation/screens/vinculaciones/vinculaciones_sheet.h"
#include "app/presentation/screens/vinculaciones/vincular_dispositivo_sheet.h"
#include "app/presentation/screens/vinculaciones/vincular_pc_sheet.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

class VinculacionesProgramaTest : public ProgramaTest {
protected:
    // Finds the first child of type T that is on show, or null. The visibility check matters
    // because a sheet that was closed may still exist as a child of the window, and findChild
    // alone could return it.
    template <typename T>
    static T* visible(QWidget& ventana) {
        for (T* w : ventana.findChildren<T*>()) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    // Fails on a null widget instead of clicking it. The assertion returns from this helper only,
    // so the test goes on and stops at its next wait, when the expected sheet does not appear.
    static void clicTrasAbrir(QWidget* w) {
        ASSERT_NE(w, nullptr);
        // The wait is the platform's double-click interval plus 50 ms: with an interval of 400 ms
        // the click comes after 450 ms, too late to count as the second half of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50); // the sheet's click guard
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

TEST_F(VinculacionesProgramaTest, TheOwnerAuthorisesAPcFromTheMenuSeesItListedAndRevokesIt) {
    // Moves the pointer far from the window's usual place, so that hover effects do not alter the
    // screenshots.
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    QWidget& ventana = programa->window;

    // "Escanear" on the selling column: the pairing sheet with the scanner hint.
    clicTrasAbrir(ventana.findChild<QPushButton*>(u"escanear"_s));
    // The pointer is assigned inside the condition, so the widget that ended the wait is the one
    // used afterwards.
    ui::VincularDispositivoSheet* carrito = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (carrito = visible<ui::VincularDispositivoSheet>(ventana)) != nullptr; }));
    EXPECT_TRUE(carrito->pista()->isVisible());
    QTest::keyClick(carrito, Qt::Key_Escape);
    // The pairing sheet has to be gone before the rail is clicked; otherwise the click could land
    // while it still covers the window.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::VincularDispositivoSheet>(ventana) == nullptr; }));

    ui::TabletRail* rail = shell->rail();
    ASSERT_TRUE(rail->entryIds().contains(u"vinculaciones"_s));
    QTest::mouseClick(rail->tile(u"vinculaciones"_s), Qt::LeftButton);
    ui::VinculacionesSheet* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = visible<ui::VinculacionesSheet>(ventana)) != nullptr; }));
    saveScreenshot(ventana, u"vinculaciones_programa_menu"_s);
    clicTrasAbrir(menu->findChild<QPushButton*>(u"vincularPc"_s));
    ui::VincularPcSheet* pc = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pc = visible<ui::VincularPcSheet>(ventana)) != nullptr; }));
    // Choosing the PC entry replaces the menu: both sheets must not be on show together.
    EXPECT_EQ(visible<ui::VinculacionesSheet>(ventana), nullptr);

    // The PC's sign-in screen shows its code; the owner types it.
    const QString codigo = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    // The fields are used directly rather than through clicTrasAbrir(), so the pause that the
    // sheet needs after opening is made here.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::keyClicks(pc->campoNombre(), u"caja del fondo"_s);
    QTest::keyClicks(pc->campoCodigo(), codigo);
    QTest::mouseClick(pc->botonAutorizar(), Qt::LeftButton);
    // Authorising goes to the backend, hence the longer limit of 20 seconds. If it runs out, the
    // sheet's error text is printed with the failure.
    ASSERT_TRUE(waitUntil([&] { return pc->exito()->isVisible(); }, 20s)) << pc->error()->text().toStdString();
    saveScreenshot(ventana, u"vinculaciones_programa_pc"_s);
    // Nothing is clicked here: the sheet has to close by itself after its success message, and the
    // rail is used again only then.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::VincularPcSheet>(ventana) == nullptr; }, 10s));

    QTest::mouseClick(rail->tile(u"vinculaciones"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (menu = visible<ui::VinculacionesSheet>(ventana)) != nullptr; }));
    clicTrasAbrir(menu->findChild<QPushButton*>(u"terminalesVinculadas"_s));
    ui::TerminalesVinculadasScreen* lista = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up on each try, because the screen may not exist yet. The size is read only
            // once loading has ended, and one terminal is expected because this test authorised
            // one code.
            lista = visible<ui::TerminalesVinculadasScreen>(ventana);
            return lista != nullptr && !lista->cargando() && lista->terminales().size() == 1u;
        },
        20s));
    const auto terminal = lista->terminales().front();
    // The name was typed as "caja del fondo"; it is listed with each word capitalised.
    EXPECT_EQ(terminal.nombre, u"Caja Del Fondo"_s);
    QApplication::processEvents();
    saveScreenshot(ventana, u"vinculaciones_programa_terminales"_s);
    auto* tarjeta = lista->findChild<QWidget*>(u"terminal_"_s + terminal.id);
    ASSERT_NE(tarjeta, nullptr);
    QTest::mouseClick(tarjeta->findChild<QPushButton*>(u"alternarTerminal"_s), Qt::LeftButton);
    // The click only opens the question. Nothing is revoked until its confirming button is
    // pressed, so the test waits for the box to be visible first.
    QMessageBox* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        pregunta = lista->findChild<QMessageBox*>(u"confirmarRevocacion"_s);
        return pregunta != nullptr && pregunta->isVisible();
    }));
    QTest::mouseClick(pregunta->findChild<QPushButton*>(u"confirmarRevocacionSi"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        // The row is read from the table with the admin client, so the wait ends when the change
        // is stored, not when the screen merely shows it.
        const Json fila = admin->from("terminales_negocio").select("revocada").eq("id", terminal.id).single();
        return fila["revocada"] == true;
    }));
    EXPECT_TRUE(waitUntil([&] { return avisos(&ventana).contains(u"Terminal \"Caja Del Fondo\" revocada."_s); }));
}

} // namespace
} // namespace korvel::test
