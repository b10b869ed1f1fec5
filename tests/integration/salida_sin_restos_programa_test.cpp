// Closing the program leaves none of its holders alive: a holder that outlives the start-up object keeps its
// timers and streams running against a device store that is already closed (the next program's fixture frees it),
// and locks a freed mutex there. Checked after the simplest start and after a cash sale charged at the counter.
// The sign-in and the backend credentials go too: a callback they keep that holds them back keeps every session
// copy past the program.

#include "app/presentation/screens/home/home_screen.h"
#include "tests/integration/holders_del_programa.h"
#include "tests/integration/venta_en_efectivo_fixture.h"
#include "tests/support/qstring_printer.h"

#include <QCursor>

namespace korvel::test {
namespace {

class SalidaSinRestosProgramaTest : public ProgramaTest {};

TEST_F(SalidaSinRestosProgramaTest, ClosingAfterOpeningTheRegisterLeavesNoHolderAlive) {
    signDeviceIn();
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ASSERT_NE(hastaElMostrador(*programa), nullptr);
    const Holders holders = holdersDe(programa->startup->container());
    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
    EXPECT_EQ(vivos(holders), QStringList{});
}

class SalidaSinRestosDemoProgramaTest : public VentaEnEfectivoDemoTest {};

TEST_F(SalidaSinRestosDemoProgramaTest, ClosingAfterACashSaleLeavesNoHolderAlive) {
    QCursor::setPos(4000, 4000);
    platform::SettingsPreferences(datos() + u"/preferences.ini"_s)
        .setBool(ui::HomeScreen::claveTour(u"demo-negocio"_s), true);
    signDeviceIn(u"demo-dueno"_s);
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    ASSERT_NO_FATAL_FAILURE(venderEnEfectivo(*programa, shell, u"demo-prod-refresco"_s, u"50.50"_s));
    const Holders holders = holdersDe(programa->startup->container());
    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
    EXPECT_EQ(vivos(holders), QStringList{});
}

} // namespace
} // namespace korvel::test
