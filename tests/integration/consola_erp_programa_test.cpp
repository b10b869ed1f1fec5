// Into the ERP console in the running program against the stand-in: the owner at the counter opens "Consola ERP"
// from the rail, sets the console's PIN (saved by fn_actualizar_pin_erp, then the ERP token), sees the dashboard,
// changes group and period, walks the drawer and returns to the point of sale; later a wrong PIN is refused by
// the token service without opening the console, the right one opens it, and "Cerrar sesión (Bloquear)" returns
// to the PIN screen.

#include "app/core/services/supabase_auth_bridge.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/grupos/selector_grupo.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"

#include <QToolButton>

namespace korvel::test {
namespace {

// Drives the console as an operator would, through clicks and key presses on real widgets, and
// checks the result in up to three places: the widgets, the providers taken from the program's
// container, and the database row read through the admin client. The first test is one long story
// in which each stage needs the one before: the PIN created at the start is the one validated
// later, and the group inserted before start-up supplies the balance shown on the dashboard and in
// the drawer. The second test checks that a cashier is stopped both by the missing rail tile and
// by the access request itself.
class ConsolaErpProgramaTest : public ProgramaTest {};

TEST_F(ConsolaErpProgramaTest, TheOwnerSetsThePinEntersWalksTheConsoleAndReturns) {
    // Inserted before the program starts, so the first load already finds it. As the business's
    // one group, its 1250.10 is also the total that the dashboard title and the drawer show as
    // $1,250.10.
    admin->from("grupos_negocio")
        .insert({{"id_grupo", nuevoId().toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"nombre", "Cocina"},
                 {"color", "#EF4444"},
                 {"icono", "utensils"},
                 {"balance", 1250.10},
                 {"orden", 1}})
        .execute();
    signDeviceIn();
    // The snapshot has to be taken before arrancar(), because the closing check at the end
    // compares against it; taken later, it would count the program's own widgets as having been
    // there before.
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto operador = programa->startup->container()->get<ui::ActiveEmpleadoProvider>();
    auto bridge = programa->startup->container()->get<core::SupabaseAuthBridge>();

    // Uses EXPECT and explicit null returns because a gtest ASSERT can't be used in a lambda that
    // returns a value; the callers assert on the pointer. It captures shell by reference, so it
    // follows the pointer when the counter is rebuilt.
    const auto abrirConsola = [&]() -> ui::erp::DialogoPinErp* {
        ui::RailTile* tile = shell->rail()->tile(u"erp"_s);
        EXPECT_NE(tile, nullptr) << "\"Consola ERP\" on the rail";
        if (tile == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(tile->item().label, u"Consola ERP"_s);
        QTest::mouseClick(tile, Qt::LeftButton);
        ui::erp::DialogoPinErp* d = nullptr;
        // The wait's own result is dropped: d is assigned inside the predicate and stays null on a
        // time-out, which is what the next line tests.
        waitUntil([&] { return (d = visibleEn<ui::erp::DialogoPinErp>(&programa->window)) != nullptr; });
        if (d != nullptr) {
            esperarGuardiaDialogo();
        }
        return d;
    };

    // The owner has no console PIN yet: creation mode.
    ui::erp::DialogoPinErp* d = abrirConsola();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->crear());
    saveScreenshot(programa->window, u"erp_programa_pin_creacion"_s);
    // Creation mode takes the PIN twice in a single run of keys, 135790 and again 135790, and then
    // needs the save button. Validation mode further down takes six digits and no button.
    QTest::keyClicks(d, u"135790135790"_s);
    clicEn(d->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, std::chrono::seconds(20)));
    // Three records of the same change are compared here: the operator provider's mode, the scope
    // of the token held by the bridge, and the PIN flag, both on the employee in memory and in the
    // stored row. A stale copy in memory would send the next visit back to creation mode.
    EXPECT_TRUE(operador->modoErp());
    EXPECT_TRUE(bridge->esModoErp()) << "the operator token has ERP scope";
    EXPECT_TRUE(operador->empleadoActivo()->tienePinErp);
    const Json fila =
        admin->from("empleados_negocio").select("tiene_pin_erp, acceso_erp").eq("id", uid.toStdString()).single();
    EXPECT_TRUE(fila["tiene_pin_erp"].get<bool>());

    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);
    ui::erp::ErpDashboardScreen* dash = consola->dashboard();
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    // Showing the screen does not mean its data has arrived, so the balance is compared after the
    // provider reports loaded with the one group.
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ui::ErpStatus::loaded && erp->grupos().size() == 1; },
                          std::chrono::seconds(20)));
    EXPECT_EQ(dash->titulo()->balance(), u"$1,250.10"_s);
    saveScreenshot(programa->window, u"erp_programa_dashboard"_s);

    // Group and period.
    clicEn(dash->titulo());
    ui::erp::ModalSelectorGrupo* selector = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (selector = visibleEn<ui::erp::ModalSelectorGrupo>(&programa->window)); }));
    esperarGuardiaDialogo();
    // Tile 1 is the seeded group. With a single group loaded, tile 0 is an entry that is not that
    // group, so index 0 would leave the filter untested.
    clicEn(selector->tiles().at(1));
    ASSERT_TRUE(waitUntil([&] { return erp->estado().idGrupo().has_value(); }));
    EXPECT_EQ(dash->titulo()->nombre(), u"Cocina"_s);
    EXPECT_EQ(dash->contenido(0)->lineaContexto()->text(), u"Cuenta: Cocina"_s);
    clicEn(dash->chip(0));
    EXPECT_EQ(erp->estado().filtroPeriodo(), ui::ErpPeriodoFiltro::dia);

    // The drawer: categories, then home, then back to the point of sale.
    clicEn(dash->botonMenu());
    ASSERT_TRUE(consola->drawerAbierto());
    EXPECT_EQ(consola->drawer()->textoBalance(), u"Balance: $1,250.10"_s);
    saveScreenshot(programa->window, u"erp_programa_drawer"_s);
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::categorias));
    EXPECT_EQ(consola->entradaActual(), ui::erp::EntradaConsola::categorias);
    // The menu button used above belongs to the dashboard, so from here on the drawer is opened
    // through the console screen itself.
    consola->abrirDrawer();
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::inicio));
    // Home is represented by the absence of an entry, not by EntradaConsola::inicio, even though
    // that is the button pressed.
    EXPECT_FALSE(consola->entradaActual().has_value());
    consola->abrirDrawer();
    clicEn(consola->drawer()->botonVolverPos());
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::TabletLayout*>() != nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_FALSE(operador->modoErp());
    // The provider leaves ERP mode at once, but the token is changed by a call that finishes
    // later, hence a wait here and a plain check above.
    ASSERT_TRUE(waitUntil([&] { return !bridge->esModoErp(); }, std::chrono::seconds(20)))
        << "the operator token loses its ERP scope";
    // Returning builds the counter again, so the pointer from before the console must be replaced;
    // abrirConsola reads this variable on its next call.
    shell = programa->window.findChild<ui::TabletLayout*>();
    ASSERT_NE(shell, nullptr);

    // Later: validation mode; a wrong PIN is the token service's refusal and opens nothing.
    d = abrirConsola();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->crear());
    QTest::keyClicks(d, u"000000"_s);
    // Both conditions are needed: an idle dialog with no text has not been refused yet, and a busy
    // one is not ready for the next digits.
    ASSERT_TRUE(waitUntil([&] { return !d->ocupado() && !d->error().isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(d->error(), u"PIN de ERP incorrecto."_s);
    EXPECT_FALSE(operador->modoErp());
    saveScreenshot(programa->window, u"erp_programa_pin_incorrecto"_s);
    // Typed into the same dialog without clearing it. This works because the refusal empties the
    // entry; otherwise the digits would follow the six zeros already typed.
    QTest::keyClicks(d, u"135790"_s);
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, std::chrono::seconds(20)));

    consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);
    consola->abrirDrawer();
    clicEn(consola->drawer()->botonBloquear());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    EXPECT_FALSE(operador->empleadoActivo().has_value());

    // Closing the window after the back office leaves nothing of the program behind.
    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
}

TEST_F(ConsolaErpProgramaTest, ACashierIsRefusedWithoutADialog) {
    crearEmpleado("Tomás", "cajero", "300303");
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "300303");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->rail()->tile(u"erp"_s), nullptr) << "not on a cashier's rail";
    auto sesion = ui::erp::SesionConsolaErp::desde(programa->startup->container()->get<ui::ActiveEmpleadoProvider>(),
                                                   programa->startup->container()->get<ui::ProfileProvider>(),
                                                   programa->startup->container()->get<core::SupabaseAuthBridge>(),
                                                   programa->startup->container()->get<platform::BackendClient>());
    std::optional<bool> resultado;
    // With no tile to click, the request is made directly, which checks that the role is refused
    // by the dialog's entry point and not just hidden from the rail.
    ui::erp::DialogoPinErp::solicitarAcceso(shell, sesion, [&](bool r) { resultado = r; });
    // The optional tells a refusal from silence: nullopt is not equal to false, so this fails if
    // the callback was not run. There is no wait, so the answer has to come before solicitarAcceso
    // returns.
    EXPECT_EQ(resultado, false);
    EXPECT_EQ(visibleEn<ui::erp::DialogoPinErp>(&programa->window), nullptr);
    EXPECT_TRUE(avisos(&programa->window).contains(ui::erp::DialogoPinErp::kSoloAdminAcceso));
}

} // namespace
} // namespace korvel::test
