// The counter and tablet shell: its layout by window size, sections and back, the rail by role, the pin, the
// kitchen-station pin, the branch sheet and the rules behind them.

#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/opciones_sucursal_rail.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/kit_pixeles.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::UserRole;
using test::waitUntil;
namespace tb = tablet;

// ---- rules -------------------------------------------------------------------------------------------------

TEST(TabletRules, GeometryFollowsTheWindowSize) {
    // One expected layout per window: strip is the width the content leaves for the rail, drawer
    // the width of the cart's end drawer and panel that of the docked cart. A drawer of 0 goes
    // with an expanded window, where the cart is docked.
    struct Row {
        QSize size;
        bool pinPref;
        bool expanded, pinned;
        int strip, drawer, panel;
    };
    // The rows stand one pixel apart at both thresholds: 839 against 840 for the expanded layout,
    // and 1023 against 1024 for the wider cart panel. The stored pin is true on both sides of 840,
    // so only the window size decides whether it takes effect.
    const std::vector<Row> rows{
        {{839, 800}, true, false, false, 76, 380, 380},  // medium: never pinned, even when stored
        {{600, 800}, false, false, false, 76, 380, 380}, // 85 % of 600 is 510, clamped
        {{700, 480}, false, false, false, 76, 380, 380}, // 595 clamped
        {{353, 600}, false, false, false, 76, 300, 300}, // (compact in the home screen; the rule clamps low)
        {{840, 800}, false, true, false, 76, 0, 336},    // expanded: docked at 336
        {{840, 800}, true, true, true, 252, 0, 336},     // pinned in place
        {{1024, 768}, false, true, false, 76, 0, 380},   // from 1024 wide: 380
        {{1023, 768}, false, true, false, 76, 0, 336},
    };
    for (const Row& r : rows) {
        const auto g = tb::tabletGeometry(r.size, r.pinPref);
        // All rows share the same expectations below, so the trace adds the window size, such as
        // 839x800, to a failure message.
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(r.size.width()).arg(r.size.height()).toStdString());
        EXPECT_EQ(g.expanded, r.expanded);
        EXPECT_EQ(g.pinned, r.pinned);
        EXPECT_EQ(g.railStrip, r.strip);
        EXPECT_EQ(g.endDrawerWidth, r.drawer);
        EXPECT_EQ(g.cartPanelWidth, r.panel);
        // Docking has no column of its own because it must equal the expanded flag in every row.
        EXPECT_EQ(g.dockedCart, r.expanded);
    }
}

// Back has a fixed priority: end drawer, overlay, open section, kitchen pin. One press does one
// step, so a press that closes the drawer leaves the overlay and the section for later presses.
TEST(TabletRules, BackRunsTheFirstMatchOnly) {
    using A = tb::AccionAtras;
    struct Row {
        tb::EstadoAtras e;
        A expected;
    };
    // The arguments follow the order in which back considers them, so a row reads from left to
    // right and its first true flag names the expected action. The kitchen pin is the exception:
    // it needs both the board flag and the pin flag, and it also depends on the role.
    const auto e = [](bool drawer, bool overlay, bool seccion, bool kds, bool pin, std::optional<UserRole> rol) {
        tb::EstadoAtras s;
        s.drawerAbierto = drawer;
        s.overlay = overlay;
        s.seccionAbierta = seccion;
        s.vistaKds = kds;
        s.cocinaFijada = pin;
        s.rol = rol;
        return s;
    };
    // The first row sets every flag and the next ones drop the leading flag, which proves the
    // order and not just each rule alone. The last two rows set only one of the board and pin
    // flags, and back then does nothing.
    const std::vector<Row> rows{
        {e(true, true, true, true, true, UserRole::cajero), A::cerrarDrawer},
        {e(false, true, true, false, false, UserRole::cajero), A::cerrarOverlay},
        {e(false, false, true, true, true, UserRole::cajero), A::volverSeccion},
        {e(false, false, false, true, true, UserRole::cajero), A::quitarPinCocina},
        {e(false, false, false, true, true, std::nullopt), A::quitarPinCocina},
        {e(false, false, false, true, true, UserRole::cocinero), A::nada}, // a cook's board stays
        {e(false, false, false, true, false, UserRole::cajero), A::nada},
        {e(false, false, false, false, true, UserRole::cajero), A::nada},
    };
    // The rows have no names, so the index in the message is what identifies a failing one.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(tb::decidirAtras(rows[i].e), rows[i].expected) << "row " << i;
    }
}

// Each rail key has its own list of roles, checked apart from whether the rail shows a tile for
// it. This matters because a key can also reach the shell through onRailSelect without a tile.
TEST(TabletRules, RoleGuardsOfTheRailKeys) {
    struct Row {
        const char* key;
        std::optional<UserRole> rol;
        bool allowed;
    };
    // A missing role is not treated the same for every key: it may open the kitchen board but not
    // the activity log. Unknown and empty keys are refused even to an administrator, so a new key
    // stays closed until the rule knows it.
    const std::vector<Row> rows{
        {"pos", UserRole::mesero, true},
        {"orders", UserRole::mesero, true},
        {"kds", UserRole::mesero, false},
        {"kds", UserRole::lavador, false},
        {"kds", std::nullopt, true},
        {"agenda", UserRole::mesero, false},
        {"cash", UserRole::mesero, false},
        {"cash", UserRole::cajero, true},
        {"cash", UserRole::superAdmin, true},
        {"cuentas_por_cobrar", UserRole::cajero, true},
        {"reports", UserRole::cajero, false},
        {"reports", UserRole::admin, true},
        {"activity_log", std::nullopt, false},
        {"vinculaciones", UserRole::admin, true},
        {"vinculaciones", UserRole::cajero, false},
        {"settings", UserRole::cocinero, true},
        {"diagnostico_soporte", UserRole::mesero, true},
        {"erp", UserRole::admin, true}, // "Consola ERP": administrators, through its PIN gate
        {"erp", UserRole::cajero, false},
        {"no_existe", UserRole::admin, false},
        {"", UserRole::admin, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(tb::puedeAbrirClave(QString::fromLatin1(r.key), r.rol), r.allowed)
            << r.key << " " << (r.rol ? domain::memberName(*r.rol).toStdString() : "none");
    }
}

TEST(TabletRules, MoneyNotificationsAndStartingView) {
    // Cents appear only when there are some, and then with two digits: 999 gives $999 while 0.5
    // gives $0.50. Thousands get a comma from 1000 on.
    const std::vector<std::pair<double, QString>> money{
        {1234567.5, "$1,234,567.50"}, {999, "$999"}, {1000, "$1,000"}, {0.5, "$0.50"}, {0.49, "$0.49"}, {0, "$0"}};
    for (const auto& [amount, text] : money) {
        EXPECT_EQ(tb::dineroRail(amount), text) << amount;
    }
    // The permission has three states. Only an explicit false stops a waiter or a washer, while an
    // unset value counts as allowed. For a cashier or a missing role even false changes nothing.
    EXPECT_FALSE(tb::notificacionesPermitidas(UserRole::mesero, false));
    EXPECT_FALSE(tb::notificacionesPermitidas(UserRole::lavador, false));
    EXPECT_TRUE(tb::notificacionesPermitidas(UserRole::mesero, std::nullopt));
    EXPECT_TRUE(tb::notificacionesPermitidas(UserRole::mesero, true));
    EXPECT_TRUE(tb::notificacionesPermitidas(UserRole::cajero, false));
    EXPECT_TRUE(tb::notificacionesPermitidas(std::nullopt, false));
    // A cook starts on the board without any device pin. A cashier starts there only when the
    // second argument, the device's kitchen mode, is true.
    EXPECT_EQ(tb::vistaInicial(UserRole::cocinero, false), "kds");
    EXPECT_EQ(tb::vistaInicial(UserRole::cajero, true), "kds");
    EXPECT_EQ(tb::vistaInicial(UserRole::cajero, false), "pos");
    // The first argument counts the ticket's lines and the second tells whether an order is being
    // edited. Either one blocks the branch change.
    EXPECT_TRUE(tb::puedeCambiarSucursal(0, false));
    EXPECT_FALSE(tb::puedeCambiarSucursal(1, false));
    EXPECT_FALSE(tb::puedeCambiarSucursal(0, true)); // an edit with every line removed is still in progress
}

TEST(TabletRules, BranchSearchFoldsAccentsEnyeAndBlanks) {
    std::vector<domain::Negocio> sucursales;
    // The names are UTF-8 literals, so they go through fromUtf8 to keep their accents. The id is
    // the name in lower case, which later gives the tile of the first branch its object name.
    for (const char* nombre : {"San José", "Niños Héroes", "Centro", "Peñón"}) {
        domain::Negocio n;
        n.id = QString::fromUtf8(nombre).toLower();
        n.nombre = QString::fromUtf8(nombre);
        sucursales.push_back(n);
    }
    // Returns the names in the order the filter gives them, so the comparisons below check both
    // the matches and that nothing else slipped in.
    const auto nombres = [&](const QString& q) {
        QStringList out;
        for (const auto& n : filtrarSucursales(sucursales, q)) {
            out << n.nombre;
        }
        return out;
    };
    // Folding applies to both sides: a plain query finds an accented name, and an upper-case query
    // with outer blanks finds "Niños Héroes".
    EXPECT_EQ(nombres(QStringLiteral("jose")), QStringList{QStringLiteral("San José")});
    EXPECT_EQ(nombres(QStringLiteral("  NIÑOS  ")), QStringList{QStringLiteral("Niños Héroes")});
    EXPECT_EQ(nombres(QStringLiteral("penon")), QStringList{QStringLiteral("Peñón")});
    // A query of blanks is trimmed to nothing and then filters nothing, so all four branches stay.
    EXPECT_EQ(nombres(QStringLiteral("   ")).size(), 4);
    EXPECT_TRUE(nombres(QStringLiteral("xyz")).isEmpty());

    // From here the same rules are checked through the widget, where the text of the field drives
    // the visible list. The second argument is the id of the active branch.
    RailSucursalSearchList list(sucursales, QStringLiteral("centro"));
    ASSERT_NE(list.campo(), nullptr);
    list.campo()->setText(QStringLiteral("  héroes "));
    EXPECT_EQ(list.nombresVisibles(), QStringList{QStringLiteral("Niños Héroes")});
    // The field still holds the earlier query, and typed keys would be added to it, so it is
    // emptied first.
    list.campo()->clear();
    QTest::keyClicks(list.campo(), QStringLiteral(" zz "));
    auto* vacio = list.findChild<QLabel*>(QStringLiteral("sinResultados"));
    ASSERT_NE(vacio, nullptr);
    // The message quotes the trimmed query, without the blanks that were typed around it.
    EXPECT_EQ(vacio->text(), QStringLiteral("No se encontraron negocios para \"zz\""));

    // One branch: no search field; it is the active one and inert.
    RailSucursalSearchList una({sucursales.front()}, sucursales.front().id);
    EXPECT_EQ(una.campo(), nullptr);
    // The spy is connected before the click, since it records only signals emitted after its
    // creation.
    QSignalSpy elegidas(&una, &RailSucursalSearchList::elegida);
    // The object name is "sucursal_" followed by the branch id, here the lower-cased name with its
    // accent and its blank.
    auto* tile = una.findChild<QWidget*>(QStringLiteral("sucursal_san josé"));
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_EQ(elegidas.count(), 0);
}

// A prediction may speak of the current hour or of the next one. The next hour counts only from a
// quarter past, and the average must reach 0.8 orders.
TEST(TabletRules, KitchenPredictionAtTheQuarterHourAndOnSunday) {
    // Builds one row of the hourly history in the form the rule reads. The weekday runs from 0 for
    // Sunday, so Thursday is 4.
    const auto row = [](int dia, int hora, double promedio) {
        return Json{{"dia_semana", dia}, {"hora", hora}, {"promedio_pedidos", promedio}};
    };
    // The dates are fixed so that the weekday, and with it the matching rows, does not depend on
    // the day the test runs.
    const QDate jueves(2026, 12, 17); // Thursday: 4
    const QDate domingo(2026, 12, 20);
    const auto at = [](QDate d, int h, int m) { return QDateTime(d, QTime(h, m)); };

    // At 14:14 the row for 15 h is still too early. One minute later it qualifies, and the message
    // names the hour as 3:00 PM.
    EXPECT_FALSE(tb::elegirPrediccion({row(4, 15, 2)}, at(jueves, 14, 14)));
    const auto proxima = tb::elegirPrediccion({row(4, 15, 2)}, at(jueves, 14, 15));
    ASSERT_TRUE(proxima);
    EXPECT_EQ(proxima->mensaje(), QStringLiteral("Se aproxima una hora de alta demanda histórica (3:00 PM). Te "
                                                 "sugerimos encender parrillas y preparar stock."));
    // The badge needs only the average, the first value here, so it is checked on a prediction
    // built by hand.
    EXPECT_EQ((tb::PrediccionCocina{1.5, 15, false}.insignia()), QStringLiteral("~1.5 ped/hr"));
    // Both qualify at 14:40: the first in list order.
    const auto primera = tb::elegirPrediccion({row(4, 15, 3), row(4, 14, 1)}, at(jueves, 14, 40));
    ASSERT_TRUE(primera);
    EXPECT_EQ(primera->hora, 15);
    // The current hour qualifies from its first minute, and an average of exactly 0.8 is enough.
    // The row with 0.79 below falls just short.
    const auto actual = tb::elegirPrediccion({row(4, 14, 0.8)}, at(jueves, 14, 0));
    ASSERT_TRUE(actual);
    EXPECT_TRUE(actual->horaActual);
    EXPECT_TRUE(actual->mensaje().startsWith(QStringLiteral("Estamos en hora de alta demanda")));
    EXPECT_FALSE(tb::elegirPrediccion({row(4, 14, 0.79)}, at(jueves, 14, 0)));
    // At 23:30 the next hour is computed as 24 and is not carried over to hour 0 of Friday, so the
    // row for day 5 is not found.
    EXPECT_FALSE(tb::elegirPrediccion({row(5, 0, 5)}, at(jueves, 23, 30))); // hour 24 never matches
    // A row without a weekday is skipped, although its hour and its average would match.
    EXPECT_FALSE(tb::elegirPrediccion({Json{{"hora", 14}, {"promedio_pedidos", 5}}}, at(jueves, 14, 0)));
    // Qt numbers Sunday 7, but the rows use 0. This pair fails if the conversion is dropped: day 0
    // must match on a Sunday and day 7 must not.
    EXPECT_TRUE(tb::elegirPrediccion({row(0, 10, 1)}, at(domingo, 10, 5)));
    EXPECT_FALSE(tb::elegirPrediccion({row(7, 10, 1)}, at(domingo, 10, 5)));
    EXPECT_FALSE(tb::elegirPrediccion({}, at(domingo, 10, 5)));
    // Both 0 and 12 are written as 12 on the twelve-hour clock and differ only in AM and PM, which
    // is where a plain modulo would print 0.
    const std::vector<std::pair<int, QString>> horas{
        {0, "12:00 AM"}, {12, "12:00 PM"}, {9, "9:00 AM"}, {18, "6:00 PM"}, {23, "11:00 PM"}};
    for (const auto& [h, text] : horas) {
        EXPECT_EQ(tb::horaPrediccion(h), text);
    }
}

// ---- the shell ---------------------------------------------------------------------------------------------

class TabletShellTest : public ::testing::Test {
protected:
    // Every test gets its own preferences, store and cart in a temporary folder, so a pin or a
    // ticket from one test cannot reach the next. The shell itself is not built here, because the
    // tests first change what it reads when it opens.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Moves the pointer far from the windows, so that a real hover does not widen the rail.
        QCursor::setPos(4000, 4000);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
        servicios = std::make_shared<ShellServicios>();
        servicios->preferences = prefs;
        servicios->cart = std::make_shared<CartProvider>();
        // The callbacks for shift change and sign-out only count their calls. Tests can then tell
        // that one was not called, or was called exactly once.
        servicios->relevoTurno = [this] { ++relevos; };
        servicios->cerrarSesion = [this] { ++cierres; };
    }
    // The shell goes first, while the services it uses still exist. The loop then closes top-level
    // windows a test may have left open, since they would otherwise stay on the screen of the next
    // test.
    void TearDown() override {
        shell.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->close();
        }
    }

    // Gives the session one kitchen and one till and, when an id is passed, pins this device to
    // that kitchen. Call it before abrir, because it replaces the provider in the shared services.
    // An empty argument writes no pin but does not remove one stored earlier.
    void conImpresoras(const QString& cocinaFijada = {}) {
        prefs->setString(PrintersProvider::cocinasKey(QStringLiteral("neg-1")),
                         QStringLiteral(R"([{"id":"coc-1","nombre":"Parrilla"}])"));
        prefs->setString(PrintersProvider::cajasKey(QStringLiteral("neg-1")),
                         QStringLiteral(R"([{"id":"caja-1","nombre":"Caja 1"}])"));
        if (!cocinaFijada.isEmpty()) {
            prefs->setString(PrintersProvider::localCocinaKey(QStringLiteral("neg-1")), cocinaFijada);
        }
        PrintersProvider::Dependencias deps;
        deps.preferences = prefs;
        // The business id here must equal the one in the preference keys above and the one abrir
        // gives the shell, or the stations and the pin would be looked up under another key.
        deps.negocioDeSesion = [] { return std::optional<QString>(QStringLiteral("neg-1")); };
        // The provider gets a bare pointer, so the fixture's store has to outlive it.
        deps.store = store.get();
        deps.cola.spacingMs = 0;
        servicios->printers = std::make_shared<PrintersProvider>(std::move(deps));
        servicios->printers->vincularNegocio(QStringLiteral("neg-1"));
    }

    // Opens a shell for one role and window size and waits until it is on screen. Each call
    // destroys the shell of the call before, so references and child pointers taken from that one
    // must not be used afterwards.
    TabletLayout& abrir(std::optional<UserRole> rol, QSize size = {1280, 720}) {
        DrawerState d;
        d.rolOperador = rol;
        d.rolPerfil = rol;
        d.idNegocio = QStringLiteral("neg-1");
        d.nombreNegocio = QStringLiteral("Taquería Doña Cuca");
        d.nombreOperador = QStringLiteral("Ana Martínez");
        // This count and the notification permission are copied from the fixture when the shell
        // opens. A test has to set them before calling abrir, as later changes do not reach the
        // open shell.
        d.pedidosHoy = pedidosHoy;
        d.puedeRecibirNotificaciones = puedeRecibir;
        d.serviciosAgenda = true;
        shell = std::make_unique<TabletLayout>(d, servicios);
        shell->resize(size);
        shell->show();
        // The fatal assertion macros return without a value and do not compile in a function that
        // returns a reference, so this check only records the failure.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
        QApplication::processEvents();
        // The pointer of the offscreen screen starts over the rail: take it away so hover is only what a
        // test sends.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(shell->rail(), &leave);
        QApplication::processEvents();
        return *shell;
    }

    // Clicks a rail tile as a user would, so the tile must exist for the role. To try a key the
    // rail does not offer, tests call onRailSelect instead.
    void tocar(const QString& key) {
        RailTile* tile = shell->rail()->tile(key);
        ASSERT_NE(tile, nullptr) << key.toStdString();
        QTest::mouseClick(tile, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Sends Escape, the key for back, to the content stack itself, so the result does not depend
    // on which widget holds the focus.
    void esc() {
        QTest::keyClick(shell->contenido(), Qt::Key_Escape);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order: the shell, then the services with the printers
    // provider, then the store that provider points to, and the folder with the files last. Keep
    // this order when adding members.
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<ShellServicios> servicios;
    std::unique_ptr<TabletLayout> shell;
    int pedidosHoy = 3;
    // Left unset by default, which counts as permitted. Only the notifications test sets it to
    // false.
    std::optional<bool> puedeRecibir;
    int relevos = 0;
    int cierres = 0;
};

TEST_F(TabletShellTest, LayoutByWindowSizeWithTheCartDockedOrInTheEndDrawer) {
    auto& s = abrir(UserRole::cajero, {1280, 720});
    auto* panel = s.findChild<QWidget*>(QStringLiteral("TabletCartPanel"));
    ASSERT_NE(panel, nullptr);
    // 1280 is at least 1024 wide, so the docked panel takes the larger width.
    EXPECT_EQ(panel->width(), 380);
    EXPECT_EQ(s.findChild<QWidget*>(QStringLiteral("CartBar")), nullptr);
    EXPECT_EQ(s.rail()->width(), 76);
    test::saveScreenshot(s, QStringLiteral("tablet_shell_expandido"));

    // 900 is still expanded but below 1024, so the cart stays docked and narrows to 336. The panel
    // is looked up again instead of relying on the pointer from the first layout.
    s.resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(s.findChild<QWidget*>(QStringLiteral("TabletCartPanel"))->width(), 336);

    // One pixel below the expanded range the docked panel goes away and the cart is reached
    // through a bar at the bottom and the end drawer.
    s.resize(839, 800);
    QApplication::processEvents();
    auto* bar = s.findChild<QPushButton*>(QStringLiteral("CartBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible()) << "the bar waits for the first article";
    // One article at 25 is enough to bring the bar up, and its text is then the count and the
    // total: "1 artículo · $25".
    ConfiguracionLinea linea;
    linea.producto = testing::producto(QStringLiteral("taco"), 25);
    servicios->cart->addConfiguracion(linea);
    ASSERT_TRUE(test::waitUntil([&] { return bar->isVisible(); }));
    EXPECT_EQ(bar->text(), QStringLiteral("1 artículo · $25"));
    EXPECT_LE(bar->width(), 460);
    EXPECT_EQ(s.findChild<QWidget*>(QStringLiteral("TabletCartPanel")), nullptr);
    QTest::mouseClick(bar, Qt::LeftButton);
    ASSERT_TRUE(s.isEndDrawerOpen());
    auto* drawer = s.findChild<QWidget*>(QStringLiteral("endDrawer"));
    EXPECT_EQ(drawer->width(), 380);
    // QRect::right() is the last column inside the rectangle, so a drawer flush with the window
    // edge ends at the width minus one, here 838.
    EXPECT_EQ(drawer->geometry().right(), s.width() - 1);
    test::saveScreenshot(s, QStringLiteral("tablet_shell_medio_drawer"));
    esc(); // the end drawer closes first
    EXPECT_FALSE(s.isEndDrawerOpen());
    QTest::mouseClick(bar, Qt::LeftButton);
    // The drawer covers the rightmost 380 columns, from 459 to 838. A click near the top left
    // corner therefore lands on the scrim beside it.
    QTest::mouseClick(s.findChild<QWidget*>(QStringLiteral("endDrawerScrim")), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(s.isEndDrawerOpen());
}

TEST_F(TabletShellTest, SectionsStandOneAboveTheRootAndBackSelectsTheRootKey) {
    auto& s = abrir(UserRole::admin);
    // Kept to compare the pointer at the end: the same object after several selections proves that
    // the rail's content was reused.
    QWidget* contenidoRail = s.rail()->findChild<QWidget*>(QStringLiteral("railContent"));
    ASSERT_NE(contenidoRail, nullptr);
    tocar(QStringLiteral("catalog"));
    EXPECT_EQ(s.contenido()->depth(), 1);
    EXPECT_EQ(s.selectedKey(), "catalog");
    EXPECT_TRUE(s.rail()->tile(QStringLiteral("catalog"))->isSelected());
    // The depth stays at 1 because a second section replaces the first instead of being stacked on
    // it. That is why a single back press is enough to return to the root.
    tocar(QStringLiteral("orders"));
    EXPECT_EQ(s.contenido()->depth(), 1);
    EXPECT_EQ(s.contenido()->top()->objectName(), "PedidosScreen");
    EXPECT_EQ(s.selectedKey(), "orders");
    // The rail stays visible beside the section.
    EXPECT_TRUE(s.rail()->isVisible());
    test::saveScreenshot(s, QStringLiteral("tablet_shell_seccion"));
    esc();
    EXPECT_EQ(s.contenido()->depth(), 0);
    EXPECT_EQ(s.selectedKey(), "pos");
    // All three tiles are checked, since a highlight left behind on an earlier section would not
    // show in selectedKey alone.
    EXPECT_TRUE(s.rail()->tile(QStringLiteral("pos"))->isSelected());
    EXPECT_FALSE(s.rail()->tile(QStringLiteral("catalog"))->isSelected());
    EXPECT_FALSE(s.rail()->tile(QStringLiteral("orders"))->isSelected());
    // Switching sections only moves the highlight: the rail is not built again.
    EXPECT_EQ(s.rail()->findChild<QWidget*>(QStringLiteral("railContent")), contenidoRail);

    // "cash" covers the whole window through the home screen's pages; the selection does not move.
    HomeScreen home(DrawerState{}, {}, nullptr, servicios);
    home.resize(1280, 720);
    home.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    auto* enCasa = home.findChild<TabletLayout*>();
    ASSERT_NE(enCasa, nullptr); // the home screen shows the shell on a counter-size window
    enCasa->onRailSelect(QStringLiteral("catalog"));
    // There are two page stacks: the home screen's, which covers the whole window, and the shell's
    // own content. A section such as the catalog must leave the home screen's stack empty.
    EXPECT_EQ(home.pages()->depth(), 0);
    home.close();
}

TEST_F(TabletShellTest, CashOpensOverTheWholeWindowForCashiersOnly) {
    // The same steps run for a role that may open the cash screen and for one that may not, so the
    // refusal is compared with a case known to work.
    for (const auto& [rol, abre] :
         std::vector<std::pair<UserRole, bool>>{{UserRole::cajero, true}, {UserRole::mesero, false}}) {
        DrawerState d;
        d.rolOperador = rol;
        HomeScreen home(d, {}, nullptr, servicios);
        home.resize(1280, 720);
        home.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
        auto* s = home.findChild<TabletLayout*>();
        ASSERT_NE(s, nullptr);
        s->onRailSelect(QStringLiteral("cash"));
        // The cash screen goes to the home screen's stack, over the rail as well. The shell's
        // content and its selected key therefore stay as they were.
        EXPECT_EQ(home.pages()->depth(), abre ? 1 : 0);
        EXPECT_EQ(s->contenido()->depth(), 0);
        EXPECT_EQ(s->selectedKey(), "pos");
        if (abre) {
            EXPECT_EQ(home.pages()->top()->objectName(), "CorteCajaScreen");
        }
        // In contrast to the cash screen, the agenda opens inside the shell's own content. The
        // waiter is refused here too.
        s->onRailSelect(QStringLiteral("agenda"));
        EXPECT_EQ(s->contenido()->depth(), abre ? 1 : 0);
    }
}

TEST_F(TabletShellTest, RailEntriesAndBadgesByRole) {
    // With no orders today the badge must be empty instead of showing a zero, which the waiter's
    // case below checks.
    pedidosHoy = 0;
    EXPECT_EQ(abrir(UserRole::cocinero).rail()->entryIds(), (QStringList{"kds", "settings"}));
    EXPECT_EQ(shell->shellView(), "kds");
    esc(); // a cook's back at the root of the board does nothing
    EXPECT_EQ(shell->shellView(), "kds");
    tocar(QStringLiteral("kds"));
    EXPECT_EQ(shell->shellView(), "kds");

    EXPECT_EQ(abrir(UserRole::mesero).rail()->entryIds(),
              (QStringList{"pos", "orders", "settings", "diagnostico_soporte"}));
    EXPECT_EQ(shell->rail()->tile(QStringLiteral("orders"))->badgeText(), "");
    // Selecting refused keys as a waiter does nothing; the kitchen board is not offered either.
    shell->onRailSelect(QStringLiteral("cash"));
    shell->onRailSelect(QStringLiteral("agenda"));
    shell->onRailSelect(QStringLiteral("no_existe"));
    // The result tells that a shell was found for the given view, not that the board opened. For a
    // waiter it is true and the view stays on the till, while a null pointer gives false.
    EXPECT_TRUE(TabletLayout::abrirKdsSiAplica(shell->vistaRaiz()));
    QApplication::processEvents();
    EXPECT_EQ(shell->shellView(), "pos");
    EXPECT_EQ(shell->contenido()->depth(), 0);
    EXPECT_FALSE(TabletLayout::abrirKdsSiAplica(nullptr));

    // 100 is the first count shown as "99+", and 99 further down is the last one written out.
    pedidosHoy = 100;
    const QStringList admin = abrir(UserRole::admin).rail()->entryIds();
    EXPECT_EQ(admin.first(), "pos");
    EXPECT_EQ(admin.last(), "diagnostico_soporte");
    EXPECT_TRUE(admin.contains("reports") && admin.contains("cash") && admin.contains("agenda"));
    EXPECT_EQ(shell->rail()->tile(QStringLiteral("orders"))->badgeText(), "99+");
    // A cashier reaches the board from the rail.
    pedidosHoy = 99;
    abrir(UserRole::cajero);
    EXPECT_EQ(shell->rail()->tile(QStringLiteral("orders"))->badgeText(), "99");
    EXPECT_FALSE(shell->rail()->entryIds().contains("reports"));
    EXPECT_TRUE(TabletLayout::abrirKdsSiAplica(shell->vistaRaiz()));
    // The switch to the board is not complete when the call returns, so the test waits for the
    // view before looking for its widgets.
    ASSERT_TRUE(waitUntil([&] { return shell->shellView() == "kds"; }));
    EXPECT_NE(shell->findChild<QWidget*>(QStringLiteral("TabletKdsBoard")), nullptr);
    EXPECT_EQ(shell->findChild<QWidget*>(QStringLiteral("TabletCartPanel")), nullptr);
}

TEST_F(TabletShellTest, HoverWidensTheRailAndThePinIsStoredButNotAppliedInAMediumWindow) {
    auto& s = abrir(UserRole::admin, {839, 800});
    // The pin button stores the choice at any size. In a window 839 wide the choice is kept, but
    // the rail stays at 76.
    QTest::mouseClick(s.rail()->findChild<QToolButton*>(QStringLiteral("pinButton")), Qt::LeftButton);
    EXPECT_EQ(prefs->getBool(QStringLiteral("tablet_rail_pinned")), true);
    EXPECT_TRUE(s.pinnedPreference());
    EXPECT_FALSE(s.geometria().pinned);
    EXPECT_EQ(s.rail()->width(), 76);

    // Hovering widens it over the content, and leaving narrows it again.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    // Enter and leave events are sent by hand, because the fixture keeps the real pointer away
    // from the rail. The width is animated, hence the wait after each of them.
    QApplication::sendEvent(s.rail(), &enter);
    EXPECT_TRUE(s.rail()->isExpanded());
    ASSERT_TRUE(waitUntil([&] { return s.rail()->width() == 252; }));
    EXPECT_EQ(s.geometria().railStrip, 76); // the content does not move
    test::saveScreenshot(s, QStringLiteral("tablet_shell_rail_hover"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(s.rail(), &leave);
    ASSERT_TRUE(waitUntil([&] { return s.rail()->width() == 76; }));

    // The same stored pin applies in an expanded window; unpinning stores false.
    auto& wide = abrir(UserRole::admin, {1280, 720});
    // Nothing sets the pin again: this shell reads the value stored by the click in the medium
    // window.
    EXPECT_TRUE(wide.geometria().pinned);
    EXPECT_EQ(wide.rail()->width(), 252);
    // A pinned rail moves the content aside, so the reserved strip grows to the same 252. With a
    // hover the strip stays at 76 and the rail lies over the content.
    EXPECT_EQ(wide.findChild<QWidget*>(QStringLiteral("railStrip"))->width(), 252);
    auto* footer = wide.rail()->findChild<QWidget*>(QStringLiteral("RailFooter"));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->findChild<QLabel*>(QStringLiteral("ventasHoy"))->text(), "$0");
    EXPECT_EQ(footer->findChild<QLabel*>(QStringLiteral("railOperatorDetail"))->toolTip(),
              QStringLiteral("Admin · Taquería Doña Cuca"));
    test::saveScreenshot(wide, QStringLiteral("tablet_shell_fijado"));
    QTest::mouseClick(wide.rail()->findChild<QToolButton*>(QStringLiteral("pinButton")), Qt::LeftButton);
    EXPECT_EQ(prefs->getBool(QStringLiteral("tablet_rail_pinned")), false);
    EXPECT_EQ(wide.rail()->width(), 76);
}

// The rail's width animation repaints only the strip each frame uncovers: at every frame the window shows what a
// full repaint shows, growing and shrinking, and after the window's height changes. (A gradient painted in strips
// may differ from one painted whole by one step of a channel, which no eye tells apart.)
TEST_F(TabletShellTest, EveryFrameOfTheRailAnimationShowsWhatAFullRepaintShows) {
    auto& s = abrir(UserRole::admin, {839, 640});
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(s.rail(), &enter);
    ASSERT_TRUE(waitUntil([&] { return s.rail()->width() == 252; }));
    // Compares two images of the same moment: grabWindow takes what the window shows on screen,
    // while grab renders the whole widget again. A strip that was not repainted appears only in
    // the first, so it shows up as a difference.
    const auto diferencia = [&] {
        const QImage mostrado = s.screen()->grabWindow(s.winId()).toImage();
        const QImage completo = s.grab().toImage();
        // Images of different sizes cannot be compared point by point, so they count as 255, the
        // largest difference a channel can have.
        return mostrado.size() == completo.size() ? test::mayorDiferencia(mostrado, completo) : 255;
    };
    // The animation's last frame sets the width first; its repaint reaches the window on a later turn.
    EXPECT_TRUE(waitUntil([&] { return diferencia() <= 1; })) << diferencia();
    // The widths include large jumps, a step of a single pixel from 77 to 76, and changes of
    // direction, so that strips are both uncovered and given back. Setting the width directly
    // makes each frame the same on every run.
    for (const int ancho : {76, 90, 131, 200, 252, 240, 180, 77, 76, 163, 252}) {
        s.rail()->setRailWidth(ancho);
        QApplication::processEvents();
        // This one is fatal because each frame builds on the pixels left by the one before. After
        // a bad frame the later results would say nothing.
        ASSERT_LE(diferencia(), 1) << ancho;
    }
    // The height grows to 1000 and then drops to 420, each time followed by a width change, so
    // that a strip is also repainted after the rest of the window was resized.
    for (const int alto : {1000, 420}) {
        s.resize(839, alto);
        QApplication::processEvents();
        s.rail()->setRailWidth(120);
        QApplication::processEvents();
        EXPECT_LE(diferencia(), 1) << alto;
    }
}

TEST_F(TabletShellTest, FooterShowsTheSummaryOnlyToAdministratorsWithTheRailExpanded) {
    // The pin is written before opening because the shell reads it then. It makes the rail
    // expanded, so for the cashier only the role can be what hides the sales figure.
    prefs->setBool(QStringLiteral("tablet_rail_pinned"), true);
    auto& s = abrir(UserRole::cajero);
    auto* footer = s.rail()->findChild<QWidget*>(QStringLiteral("RailFooter"));
    EXPECT_EQ(footer->findChild<QLabel*>(QStringLiteral("ventasHoy")), nullptr);
    EXPECT_EQ(footer->findChild<QLabel*>(QStringLiteral("railOperatorName"))->toolTip(),
              QStringLiteral("Ana Martínez"));
    EXPECT_EQ(footer->findChild<QLabel*>(QStringLiteral("railOperatorDetail"))->toolTip(),
              QStringLiteral("Cajero · Taquería Doña Cuca"));
    prefs->setBool(QStringLiteral("tablet_rail_pinned"), false);
    // Now the role would allow the figure, but the rail is collapsed. Figure and operator name are
    // both left out, and only the avatar remains.
    auto& collapsed = abrir(UserRole::admin);
    auto* f = collapsed.rail()->findChild<QWidget*>(QStringLiteral("RailFooter"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("ventasHoy")), nullptr);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("railOperatorName")), nullptr);
    EXPECT_NE(f->findChild<QWidget*>(QStringLiteral("railAvatar")), nullptr);
}

TEST_F(TabletShellTest, KitchenStationPinSwitchesTheRootView) {
    conImpresoras(QStringLiteral("coc-1"));
    auto& s = abrir(UserRole::cajero);
    EXPECT_EQ(s.shellView(), "kds");
    // The till entry keeps its key and changes its label while the device is pinned, because
    // selecting it then also removes the pin.
    EXPECT_EQ(s.rail()->tile(QStringLiteral("pos"))->item().label, QStringLiteral("Salir de KDS (POS)"));
    // A cashier's back at the root of the board removes the pin; the listener shows the selling view.
    esc();
    // The pin is already gone here, but the view follows through the provider's change notice.
    // That is why the next check waits.
    EXPECT_FALSE(servicios->printers->esModoKdsDispositivo());
    ASSERT_TRUE(waitUntil([&] { return s.shellView() == "pos"; }));
    EXPECT_EQ(s.selectedKey(), "pos");

    // Pinning a station while a section is open closes it and shows the board.
    tocar(QStringLiteral("orders"));
    ASSERT_EQ(s.contenido()->depth(), 1);
    // The provider is changed directly, without the rail, so the shell has to react to its notice:
    // it closes the open section and moves the selection to the board.
    servicios->printers->setLocalCocina(QStringLiteral("coc-1"));
    ASSERT_TRUE(waitUntil([&] { return s.shellView() == "kds"; }));
    EXPECT_EQ(s.contenido()->depth(), 0);
    EXPECT_EQ(s.selectedKey(), "kds");
    // "pos" from the rail unpins the device first.
    tocar(QStringLiteral("pos"));
    EXPECT_EQ(s.shellView(), "pos");
    EXPECT_FALSE(servicios->printers->esModoKdsDispositivo());
    // The key itself must be removed. A pin left in the preferences would bring the board back at
    // the next start.
    EXPECT_FALSE(prefs->contains(PrintersProvider::localCocinaKey(QStringLiteral("neg-1"))));

    // A cook stays on the board when the pin goes.
    conImpresoras(QStringLiteral("coc-1"));
    auto& cook = abrir(UserRole::cocinero);
    servicios->printers->setLocalCocina(std::nullopt);
    // There is no event to wait for when nothing should happen, so the test leaves time in which a
    // wrong switch would have shown.
    QTest::qWait(20);
    EXPECT_EQ(cook.shellView(), "kds");
}

TEST_F(TabletShellTest, NotificationsOverlayComesBackFirstAndStaysOffForAWaiterWithoutThem) {
    auto& s = abrir(UserRole::cajero);
    s.toggleNotifs();
    ASSERT_NE(s.findChild<QWidget*>(QStringLiteral("NotificationsPanel")), nullptr);
    // In an expanded window the notifications take the place of the docked cart, so only one of
    // the two exists at a time.
    EXPECT_EQ(s.findChild<QWidget*>(QStringLiteral("TabletCartPanel")), nullptr);
    EXPECT_FALSE(s.rail()->tile(QStringLiteral("pos"))->isSelected()); // nothing highlighted
    test::saveScreenshot(s, QStringLiteral("tablet_shell_notificaciones"));
    // A section opened over the panel leaves the overlay set behind it.
    tocar(QStringLiteral("orders"));
    EXPECT_TRUE(s.overlayAbierto());
    EXPECT_FALSE(s.rail()->tile(QStringLiteral("orders"))->isSelected());
    // Two presses are needed: the first closes the overlay and leaves the section at depth 1, the
    // second closes the section and brings the cart back. This is the order decidirAtras gives.
    esc();
    EXPECT_FALSE(s.overlayAbierto());
    EXPECT_EQ(s.contenido()->depth(), 1);
    EXPECT_TRUE(s.rail()->tile(QStringLiteral("orders"))->isSelected());
    esc();
    EXPECT_EQ(s.contenido()->depth(), 0);
    EXPECT_NE(s.findChild<QWidget*>(QStringLiteral("TabletCartPanel")), nullptr);

    // An explicit false keeps the panel closed for a waiter. After the reset to unset, the same
    // role in the same window can open it.
    puedeRecibir = false;
    auto& mesero = abrir(UserRole::mesero, {839, 800});
    mesero.toggleNotifs();
    EXPECT_EQ(mesero.findChild<QWidget*>(QStringLiteral("NotificationsPanel")), nullptr);
    puedeRecibir = std::nullopt;
    auto& conPermiso = abrir(UserRole::mesero, {839, 800});
    conPermiso.toggleNotifs();
    EXPECT_NE(conPermiso.findChild<QWidget*>(QStringLiteral("NotificationsPanel")), nullptr);
    // In a medium window a scrim tap closes it.
    QTest::mouseClick(conPermiso.findChild<QWidget*>(QStringLiteral("notifScrim")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(conPermiso.overlayAbierto());
}

TEST_F(TabletShellTest, BranchSheetForACashierIsReadOnlyAndSignOutAsksFirst) {
    conImpresoras();
    auto& s = abrir(UserRole::cajero);
    QTest::mouseClick(s.rail()->findChild<QWidget*>(QStringLiteral("railOperatorRow")), Qt::LeftButton);
    auto* sheet = s.findChild<QWidget*>(QStringLiteral("OpcionesSucursalRail"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("tituloSheet"))->text(), QStringLiteral("Sucursal Asignada"));
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("registrarSucursal")), nullptr);
    // No text field exists anywhere in the sheet, so a cashier gets no branch search, just as
    // there are no station chips to press.
    EXPECT_EQ(sheet->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("chipCaja_caja-1")), nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("estacionActual"))->text(),
              QStringLiteral("Terminal Móvil (Libre)"));
    test::saveScreenshot(*s.window(), QStringLiteral("tablet_sucursal_cajero"));

    // Sign-out: cancelled first, then confirmed.
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("cerrarSesionNegocio")), Qt::LeftButton);
    auto* dialog = s.findChild<QDialog*>(QStringLiteral("confirmarCierreSesion"));
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelar")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(cierres, 0);
    // The operator row is clicked again before every choice and the sheet looked up anew, as the
    // earlier pointer belongs to a sheet that has already been used.
    QTest::mouseClick(s.rail()->findChild<QWidget*>(QStringLiteral("railOperatorRow")), Qt::LeftButton);
    sheet = s.findChild<QWidget*>(QStringLiteral("OpcionesSucursalRail"));
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("relevoTurno")), Qt::LeftButton);
    EXPECT_EQ(relevos, 1);
    QTest::mouseClick(s.rail()->findChild<QWidget*>(QStringLiteral("railOperatorRow")), Qt::LeftButton);
    sheet = s.findChild<QWidget*>(QStringLiteral("OpcionesSucursalRail"));
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("cerrarSesionNegocio")), Qt::LeftButton);
    dialog = s.findChild<QDialog*>(QStringLiteral("confirmarCierreSesion"));
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmar")), Qt::LeftButton);
    // The count covers both attempts, so exactly one means the cancelled dialog never reached the
    // callback.
    EXPECT_EQ(cierres, 1);
}

TEST_F(TabletShellTest, AnAdministratorPinsTheStationFromTheSheetAndTheSheetCloses) {
    conImpresoras(QStringLiteral("coc-1"));
    auto& s = abrir(UserRole::admin);
    QTest::mouseClick(s.rail()->findChild<QWidget*>(QStringLiteral("railOperatorRow")), Qt::LeftButton);
    auto* sheet = s.findChild<QWidget*>(QStringLiteral("OpcionesSucursalRail"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("tituloSheet"))->text(), QStringLiteral("Cambiar de Sucursal"));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("estacionActual"))->text(), QStringLiteral("KDS: Parrilla"));
    test::saveScreenshot(*s.window(), QStringLiteral("tablet_sucursal_admin"));
    // The sheet lies on the drawer's dark ground, from its panel's top edge to its content.
    auto* panel = BottomSheet::of(sheet)->panel();
    // The first point lies 6 pixels below the panel's top edge, above the content, and the next
    // check takes a corner of the sheet itself. Equal colours show that no lighter edge remains
    // between the two.
    EXPECT_EQ(panel->grab().toImage().pixelColor(panel->width() / 2 - 60, 6).rgb(),
              core::brand::drawerBackground.rgb());
    EXPECT_EQ(sheet->grab().toImage().pixelColor(3, 3).rgb(), core::brand::drawerBackground.rgb());
    // A QPointer turns null when its widget is deleted. The wait below can therefore accept a
    // sheet that was deleted as well as one that is only hidden.
    QPointer<QWidget> guard(sheet);
    // A device holds one station at a time: choosing the till also clears the kitchen pin, and
    // that in turn sends the shell back to the selling view.
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("chipCaja_caja-1")), Qt::LeftButton);
    EXPECT_EQ(servicios->printers->localCaja()->nombre, QStringLiteral("Caja 1"));
    EXPECT_FALSE(servicios->printers->localCocina().has_value());
    ASSERT_TRUE(waitUntil([&] { return guard == nullptr || !guard->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return s.shellView() == "pos"; })); // the kitchen pin went

    // "Terminal Móvil" takes every pin away before the sheet closes; the pill then reads the free terminal.
    QTest::mouseClick(s.rail()->findChild<QWidget*>(QStringLiteral("railOperatorRow")), Qt::LeftButton);
    sheet = s.findChild<QWidget*>(QStringLiteral("OpcionesSucursalRail"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("estacionActual"))->text(), QStringLiteral("Caja: Caja 1"));
    QPointer<QWidget> abierta(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("chipMovil")), Qt::LeftButton);
    EXPECT_FALSE(servicios->printers->localCaja().has_value());
    EXPECT_FALSE(servicios->printers->localCocina().has_value());
    EXPECT_FALSE(servicios->printers->localAutoservicio().has_value());
    ASSERT_TRUE(waitUntil([&] { return abierta == nullptr || !abierta->isVisible(); }));
    EXPECT_EQ(s.shellView(), "pos");
}

// A phone pinned to a kitchen station opens on the kitchen screen; the drawer's "Salir de KDS (POS)" takes the
// pin away and the selling page comes back.
TEST_F(TabletShellTest, APhonePinnedToAKitchenLeavesItFromTheDrawer) {
    conImpresoras(QStringLiteral("coc-1"));
    // A plain label stands in for the kitchen screen, so the test covers only which layout the
    // home screen picks.
    servicios->pantallaCocina = [](bool, std::function<void()>) -> QWidget* {
        auto* cocina = new QLabel(QStringLiteral("Cocina"));
        cocina->setObjectName(QStringLiteral("pantallaCocina"));
        return cocina;
    };
    DrawerState d;
    d.rolOperador = UserRole::cajero;
    d.rolPerfil = UserRole::cajero;
    d.idNegocio = QStringLiteral("neg-1");
    HomeScreen home(d, {}, nullptr, servicios);
    // This window is narrow enough for the phone layout, so leaving the board must lead to the
    // phone page and not to the tablet shell.
    home.resize(420, 820);
    home.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    EXPECT_EQ(home.layoutShown(), HomeScreen::Layout::kds);
    home.openDrawer();
    ASSERT_NE(home.drawer(), nullptr);
    auto* salir = home.drawer()->findChild<QPushButton*>(QStringLiteral("nav_pos"));
    ASSERT_NE(salir, nullptr);
    EXPECT_EQ(salir->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Salir de KDS (POS)"));
    QTest::mouseClick(salir, Qt::LeftButton);
    // The pin is removed at once by the click, while the layout follows later and is waited for.
    EXPECT_FALSE(servicios->printers->localCocina().has_value());
    ASSERT_TRUE(waitUntil([&] { return home.layoutShown() == HomeScreen::Layout::phone; }));
    // The drawer is opened again to read the entry in its new state: without the pin the same
    // nav_pos button is the ordinary till entry.
    home.openDrawer();
    EXPECT_EQ(home.drawer()
                  ->findChild<QPushButton*>(QStringLiteral("nav_pos"))
                  ->findChild<QLabel*>(QStringLiteral("label"))
                  ->text(),
              QStringLiteral("Punto de Venta"));
}

TEST_F(TabletShellTest, ABranchSwitchIsRefusedWhileATicketIsInProgress) {
    auto& s = abrir(UserRole::admin);
    ConfiguracionLinea linea;
    linea.producto = testing::producto(QStringLiteral("taco"), 25);
    servicios->cart->addConfiguracion(linea);
    // The options are built directly, without opening the sheet, so the refusal is shown to lie in
    // the action itself and not in how the sheet displays its branches.
    const OpcionesSucursal o = opcionesSucursal(&s, DrawerState{}, *servicios);
    ASSERT_TRUE(o.cambiarSucursal);
    o.cambiarSucursal(QStringLiteral("otra"));
    QApplication::processEvents();
    auto* snack = s.window()->findChild<SnackBar*>();
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), tb::kMensajeTicketEnCurso);
    EXPECT_EQ(servicios->cart->state().items().size(), 1u); // nothing of the ticket was touched
}

// The ticket's buttons reach the shell's order actions; in the end drawer of a medium window a send closes the
// drawer only once the order was stored.
TEST_F(TabletShellTest, TheEndDrawersSendClosesTheDrawerOnlyOnceTheOrderIsStored) {
    int creados = 0;
    bool falla = true;
    QStringList comandas;
    // The factory is set before the shell opens, because the shell takes its order actions from
    // it. The captured shared pointer keeps the cart alive, while the actions hold only a bare
    // pointer to it.
    servicios->accionesPedido = [&, cart = servicios->cart] {
        PosOrderActions::Servicios s;
        s.carrito = cart.get();
        s.perfil = [] {
            domain::UserProfile p;
            p.id = QStringLiteral("u1");
            p.idNegocio = QStringLiteral("neg-1");
            return std::optional(p);
        };
        // Counts every attempt before choosing the outcome, so failed sends are counted too. An
        // empty optional means the order was not stored. Both outcomes are ready futures, so no
        // real waiting is involved.
        s.crearPedido = [&](const domain::VentaDraft& d) {
            ++creados;
            if (falla) {
                return QtFuture::makeReadyFuture(std::optional<domain::Venta>());
            }
            domain::Venta v;
            // The stored order takes over the draft's id, which lets the end of the test prove
            // that the kitchen ticket belongs to this very ticket.
            v.idVenta = d.id.value_or(QString());
            v.folio = QStringLiteral("17");
            return QtFuture::makeReadyFuture(std::optional(v));
        };
        s.errorVentas = [] { return QStringLiteral("sin conexión"); };
        s.imprimirComandas = [&](QWidget*, const ImpresionComandas& c) { comandas << c.venta.idVenta; };
        return s;
    };
    auto& s = abrir(UserRole::cajero, {839, 800});
    ASSERT_NE(s.accionesPedido(), nullptr);
    ConfiguracionLinea linea;
    linea.producto = testing::producto(QStringLiteral("Tlayuda"), 95);
    servicios->cart->addConfiguracion(linea);
    servicios->cart->setModality(domain::OrderModality::llevar);
    QTest::mouseClick(s.findChild<QPushButton*>(QStringLiteral("CartBar")), Qt::LeftButton);
    ASSERT_TRUE(s.isEndDrawerOpen());
    // Finds the visible send button by the start of its text, and only inside the drawer. It is
    // looked up for each click, because the ticket may have been drawn again after a failed send,
    // and it gives null when there is none.
    const auto crear = [&]() -> QPushButton* {
        for (auto* b : s.findChild<QWidget*>(QStringLiteral("endDrawer"))->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->text().startsWith(QStringLiteral("Crear pedido"))) {
                return b;
            }
        }
        return nullptr;
    };
    ASSERT_NE(crear(), nullptr);
    QTest::mouseClick(crear(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return creados == 1; }));
    // Lets the handling of the finished send run first. Otherwise a drawer that closed wrongly
    // could still look open in the next check.
    QApplication::processEvents();
    EXPECT_TRUE(s.isEndDrawerOpen()) << "a failed send leaves the drawer and the ticket for a retry";
    EXPECT_EQ(servicios->cart->state().items().size(), 1u);
    EXPECT_TRUE(comandas.isEmpty());

    falla = false;
    // The draft id has to be read before the send, since a stored order empties the cart.
    const QString draftId = servicios->cart->state().draftId();
    QTest::mouseClick(crear(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !s.isEndDrawerOpen(); }));
    // One failed attempt and one stored make two. A higher count would mean that a single click
    // sent the order twice.
    EXPECT_EQ(creados, 2);
    EXPECT_TRUE(servicios->cart->state().isEmpty());
    EXPECT_EQ(comandas, QStringList{draftId}) << "the kitchen ticket of the stored order";
}

} // namespace
} // namespace korvel::ui
