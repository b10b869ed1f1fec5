/*
 * Checks the shell from the inside out: size classes, drawer entries, the home screen around the
 * drawer, the root view that picks a screen, and the container that makes services. State goes in
 * as plain structs, and the results are read from object names, visible texts and signals. The
 * root view pulls its state through a callback, so a test edits the snapshot and then calls
 * refresh() to make the change count.
 */
#include "app/core/services/service_container.h"
#include "app/core/theme/responsive_utils.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace korvel::ui {
using namespace Qt::StringLiterals;
using domain::UserRole;
namespace {

TEST(ResponsiveUtils, SizeClassesAtTheBreakpoints) {
    using core::WindowSizeClass;
    // Both sides decide: 600x479 is compact although its width reaches medium, and 840x480 is the
    // smallest expanded size listed. A NaN width counts as medium, but a height of 300 still pulls
    // the result down to compact.
    const struct {
        double w, h;
        WindowSizeClass expected;
    } cases[] = {
        {599, 900, WindowSizeClass::compact},  {600, 479, WindowSizeClass::compact},
        {600, 480, WindowSizeClass::medium},   {839, 1000, WindowSizeClass::medium},
        {840, 480, WindowSizeClass::expanded}, {NAN, NAN, WindowSizeClass::medium},
        {NAN, 300, WindowSizeClass::compact},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::toDebugString(core::ResponsiveUtils::windowSizeClassOf(QSizeF(c.w, c.h))),
                  core::toDebugString(c.expected))
            << c.w << "x" << c.h;
    }
}

TEST(DrawerEntries, FollowTheActingRole) {
    // Builds a drawer for one pair of roles and returns its entry ids in display order. The first
    // role is the operator's, the second the profile's; either may be empty.
    const auto ids = [](std::optional<UserRole> operador, std::optional<UserRole> perfil, bool kds = false,
                        bool agenda = true) {
        DrawerState state;
        state.rolOperador = operador;
        state.rolPerfil = perfil;
        state.kdsMode = kds;
        state.serviciosAgenda = agenda;
        return KorvelDrawer(state).entryIds();
    };
    EXPECT_EQ(ids(UserRole::cocinero, {}), (QStringList{u"kds"_s, u"settings"_s}));
    // Expected for a waiter and a washer alike, even though the agenda flag is on by default in
    // the helper.
    const QStringList waiter{u"pos"_s, u"orders"_s, u"settings"_s, u"diagnostico_soporte"_s};
    EXPECT_EQ(ids(UserRole::mesero, {}), waiter);
    EXPECT_EQ(ids(UserRole::lavador, {}), waiter);
    EXPECT_EQ(ids(UserRole::mesero, UserRole::admin), waiter) << "the operator's role wins over the profile's";
    // With the agenda flag off, a cashier's list holds no agenda entry.
    EXPECT_EQ(ids(UserRole::cajero, {}, false, false),
              (QStringList{u"pos"_s, u"orders"_s, u"kds"_s, u"cash"_s, u"cuentas_por_cobrar"_s, u"staff"_s,
                           u"settings"_s, u"diagnostico_soporte"_s}));
    const QStringList admin = ids({}, UserRole::admin);
    EXPECT_EQ(admin.size(), 19);
    EXPECT_TRUE(admin.contains(u"erp"_s)) << "\"Consola ERP\" for administrators";
    // The agenda comes third here because the helper leaves its flag on.
    EXPECT_EQ(admin.mid(0, 3), (QStringList{u"pos"_s, u"orders"_s, u"agenda"_s}));
    EXPECT_EQ(ids(UserRole::superAdmin, {}), admin);
    EXPECT_EQ(ids({}, {}).first(), u"pos"_s);

    DrawerState kds;
    // A cashier in KDS mode keeps the nav_pos button, but its label turns into the way out of that
    // mode.
    kds.rolOperador = UserRole::cajero;
    kds.kdsMode = true;
    KorvelDrawer drawer(kds);
    EXPECT_EQ(drawer.findChild<QPushButton*>(u"nav_pos"_s)->findChild<QLabel*>(u"label"_s)->text(),
              u"Salir de KDS (POS)"_s);
    EXPECT_EQ(drawer.findChild<QWidget*>(u"DrawerShiftSummary"_s), nullptr);
    EXPECT_EQ(drawer.findChild<QLabel*>(u"adminTag"_s), nullptr) << "a cashier sees no ADMIN tags";
}

TEST(DrawerEntries, CounterPillAndTapSignal) {
    EXPECT_EQ(badgeText(0), QString());
    EXPECT_EQ(badgeText(7), u"7"_s);
    // Two digits are the limit of the pill: 7 shows as it is, while 100 here and 120 further down
    // both show "99+". Zero gives an empty text.
    EXPECT_EQ(badgeText(100), u"99+"_s);
    EXPECT_EQ(rolLabel(UserRole::cocinero), u"Cocina"_s);
    EXPECT_EQ(rolLabel(std::nullopt), u"Empleado"_s);

    DrawerState state;
    state.rolPerfil = UserRole::admin;
    state.pedidosHoy = 120;
    KorvelDrawer drawer(state);
    drawer.resize(KorvelDrawer::kWidth, 900);
    EXPECT_EQ(drawer.findChild<QPushButton*>(u"nav_orders"_s)->findChild<QLabel*>(u"badge"_s)->text(), u"99+"_s);
    EXPECT_NE(drawer.findChild<QWidget*>(u"DrawerShiftSummary"_s), nullptr);
    // The spy has to exist before the click, since it records only what is emitted after it
    // connects.
    QSignalSpy spy(&drawer, &KorvelDrawer::entrySelected);
    QTest::mouseClick(drawer.findChild<QPushButton*>(u"nav_cash"_s), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), u"cash"_s);
}

TEST(HomeScreen, LayoutFollowsTheWindowAndTheDrawerOpensFromTheMenu) {
    DrawerState state;
    state.rolOperador = UserRole::admin;
    state.nombreNegocio = u"Tacos Lupita"_s;
    state.nombreOperador = u"Ana Torres"_s;
    state.pedidosHoy = 12;
    HomeScreen home(state);
    // The width picks the layout: 420 gives the phone one and 1024 the tablet one. The same window
    // is resized later, so the switch happens on a live screen.
    home.resize(420, 800);
    home.show();
    EXPECT_EQ(home.layoutShown(), HomeScreen::Layout::phone);
    test::saveScreenshot(home, u"home_phone"_s);

    QSignalSpy navigation(&home, &HomeScreen::navigationRequested);
    QTest::mouseClick(home.findChild<QToolButton*>(u"menuButton"_s), Qt::LeftButton);
    EXPECT_TRUE(home.isDrawerOpen());
    test::saveScreenshot(home, u"home_drawer"_s);
    // One tap has two effects, checked together: the drawer closes and a single navigation request
    // carries the entry's id.
    QTest::mouseClick(home.drawer()->findChild<QPushButton*>(u"nav_settings"_s), Qt::LeftButton);
    EXPECT_FALSE(home.isDrawerOpen());
    ASSERT_EQ(navigation.count(), 1);
    EXPECT_EQ(navigation.at(0).at(0).toString(), u"settings"_s);

    home.resize(1024, 768);
    EXPECT_EQ(home.layoutShown(), HomeScreen::Layout::tablet);
    test::saveScreenshot(home, u"home_tablet"_s);

    DrawerState cook;
    cook.rolOperador = UserRole::cocinero;
    HomeScreen kitchen(cook);
    // At 400 wide a cook gets the kitchen layout; at 700 the width outweighs the role.
    kitchen.resize(400, 700);
    kitchen.show();
    EXPECT_EQ(kitchen.layoutShown(), HomeScreen::Layout::kds);
    kitchen.resize(700, 700);
    EXPECT_EQ(kitchen.layoutShown(), HomeScreen::Layout::tablet) << "every role gets the tablet shell when wide";
}

TEST(RootView, ReplacesTheScreenOnlyWhenTheDecisionChanges) {
    AccessSnapshot snapshot;
    // The snapshot is captured by reference, so edits made below are what the next refresh()
    // reads. It is declared before the root view and so outlives it.
    RootView root([&snapshot] { return snapshot; }, [] { return DrawerState{}; });
    root.resize(420, 800);
    QWidget* login = root.currentScreen();
    EXPECT_EQ(login->objectName(), u"LoginPhoneScreen"_s);

    // A QPointer turns null when its widget is deleted, which lets the test tell a screen that was
    // destroyed from one that was merely hidden.
    QPointer<QWidget> kept(login);
    root.refresh();
    EXPECT_EQ(root.currentScreen(), login) << "same decision: the screen and its state stay";

    // A signed-in cashier profile with its business loaded, but no operator yet: the decision
    // moves from the login to the PIN screen.
    snapshot.hasSignedInUser = true;
    snapshot.profileStatus = AccessSnapshot::ProfileStatus::loaded;
    snapshot.hasProfile = true;
    snapshot.profileRole = UserRole::cajero;
    snapshot.profileIdNegocio = u"n"_s;
    snapshot.negocioStatus = AccessSnapshot::NegocioStatus::loaded;
    snapshot.operatorInShift = true;
    snapshot.cajaStatus = AccessSnapshot::CajaStatus::ready;
    snapshot.negocioTieneCajaAbierta = false;
    QSignalSpy logout(&root, &RootView::logoutRequested);
    root.refresh();
    EXPECT_EQ(root.currentScreen()->objectName(), u"PinLoginScreen"_s);
    EXPECT_TRUE(kept.isNull());

    snapshot.hasOperator = true;
    snapshot.operatorId = u"e1"_s;
    // A waiter cannot open the register, and the snapshot still says that none is open. The result
    // is a loading screen now and a logout signal once the event loop runs.
    snapshot.operatorRole = UserRole::mesero;
    root.refresh();
    EXPECT_EQ(root.currentScreen()->objectName(), u"LoadingScreen"_s);
    EXPECT_EQ(logout.count(), 0) << "the logout waits for the current event to finish";
    ASSERT_TRUE(logout.wait(1000));
    EXPECT_EQ(logout.at(0).at(0).toString(),
              u"No hay ninguna caja abierta en el negocio. Espera a que se realice la apertura de caja."_s);

    // The register is still closed, yet a cashier with a confirmed session reaches the home
    // screen.
    snapshot.operatorRole = UserRole::cajero;
    snapshot.sessionConfirmed = true;
    root.refresh();
    QPointer<QWidget> home(root.currentScreen());
    EXPECT_EQ(home->objectName(), u"HomeScreen"_s);
    // Only the operator's id changes, so the id must be part of what refresh() compares; the role
    // alone would keep the old operator's screen.
    snapshot.operatorId = u"e2"_s;
    root.refresh();
    EXPECT_TRUE(home.isNull()) << "another operator gets a fresh home screen";
    EXPECT_EQ(root.currentScreen()->objectName(), u"HomeScreen"_s);
}

struct Early {};
// Needs an Early to be built, which makes the order of the two registrations matter.
struct Late {
    std::shared_ptr<Early> early;
};

TEST(ServiceContainer, OneInstancePerTypeMadeOnFirstUseInDeclarationOrder) {
    core::ServiceContainer container;
    int made = 0;
    // Counts its runs: zero after add(), one after build(), and still one after the later get()
    // calls.
    container.add<Early>([&made](core::ServiceContainer&) {
        ++made;
        return std::make_shared<Early>();
    });
    // The final true marks the entry as eager, so build() makes it, and its factory pulls in
    // Early.
    container.add<Late>([](core::ServiceContainer& c) { return std::make_shared<Late>(Late{c.get<Early>()}); }, true);
    EXPECT_EQ(made, 0);
    container.build();
    EXPECT_EQ(made, 1) << "the eager entry made its input";
    EXPECT_EQ(container.get<Late>()->early, container.get<Early>());
    EXPECT_EQ(made, 1);
    // A type that already has an entry cannot be added again.
    EXPECT_THROW(container.add<Early>([](core::ServiceContainer&) { return std::make_shared<Early>(); }),
                 core::ServiceContainerError);

    core::ServiceContainer backwards;
    // Late is declared first, so its factory asks for an entry that comes after it and get()
    // throws. Early has no such input and still works after both failures.
    backwards.add<Late>([](core::ServiceContainer& c) { return std::make_shared<Late>(Late{c.get<Early>()}); });
    backwards.add<Early>([](core::ServiceContainer&) { return std::make_shared<Early>(); });
    EXPECT_THROW(backwards.get<Late>(), core::ServiceContainerError) << "a factory reads only earlier entries";
    EXPECT_THROW(backwards.get<Late>(), core::ServiceContainerError) << "a failed entry stays unusable";
    EXPECT_NE(backwards.get<Early>(), nullptr);
}

} // namespace
} // namespace korvel::ui
