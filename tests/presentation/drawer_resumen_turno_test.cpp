// The drawer's shift summary follows the dashboard: its figures, its refresh button, and the orders badges'
// count when no board is given.

#include "app/core/theme/app_theme.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "tests/presentation/dashboard_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using korvel::test::waitUntil;

namespace {

// A drawer built over a scripted repository starts with zero sales, then fills its labels once the
// dashboard provider is started for a business. The lambda captures pedidos by reference, so a new
// value shows only after another read, and the refresh button is what asks for it. The number of
// reads the fake has counted then tells a real refresh from a label that changed on its own.
TEST(DrawerResumenTurnoTest, ShowsTheShiftsFiguresAndRefreshesThem) {
    korvel::core::AppTheme::applyLight(*qApp);
    auto repo = std::make_shared<korvel::test::FakeDashboardRepository>();
    std::atomic<int> pedidos = 3;
    repo->resumen = [&](const QString&, const std::optional<QString>&) {
        return korvel::domain::DashboardResumen{1234.50, pedidos.load()};
    };
    auto dashboard = std::make_shared<korvel::ui::DashboardProvider>(repo);
    korvel::ui::DrawerState state;
    state.rolPerfil = korvel::domain::UserRole::admin;
    state.nombreNegocio = QStringLiteral("Taquería La Esquina");
    state.dashboard = dashboard;
    korvel::ui::KorvelDrawer drawer(state);
    drawer.resize(korvel::ui::KorvelDrawer::kWidth, 900);
    drawer.show();
    auto* ventas = drawer.findChild<QLabel*>(QStringLiteral("drawerVentasHoy"));
    auto* cuenta = drawer.findChild<QLabel*>(QStringLiteral("drawerPedidosHoy"));
    ASSERT_NE(ventas, nullptr);
    ASSERT_NE(cuenta, nullptr);
    // Nothing has been read yet: the dashboard is started only further down.
    EXPECT_EQ(ventas->text(), QStringLiteral("$0"));

    dashboard->start(QStringLiteral("n1"), false, QStringLiteral("c1"));
    // The count is the signal that the answer has landed; the sales figure comes in the same
    // DashboardResumen, so it can be checked without a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return cuenta->text() == u"3"; }));
    EXPECT_EQ(ventas->text(), QStringLiteral("$1,234.50")); // the centavos stay
    EXPECT_EQ(korvel::ui::pedidosHoy(state), 3);
    korvel::test::saveScreenshot(drawer, QStringLiteral("drawer_resumen_turno"));

    // Changed before the click, so a "4" can only come from a second read.
    pedidos = 4;
    auto* refrescar = drawer.findChild<QToolButton*>(QStringLiteral("drawerRefrescarResumen"));
    ASSERT_NE(refrescar, nullptr);
    EXPECT_EQ(refrescar->toolTip(), QStringLiteral("Refrescar"));
    QTest::mouseClick(refrescar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cuenta->text() == u"4"; }));
    // One read from start and one from the click.
    EXPECT_EQ(repo->resumenes(), 2);

    // "Cambiar de Empleado" asks the owner to end the operator's session.
    QSignalSpy cambio(&drawer, &korvel::ui::KorvelDrawer::cambiarEmpleadoRequested);
    auto* cambiar = drawer.findChild<QToolButton*>(QStringLiteral("drawerCambiarEmpleado"));
    ASSERT_NE(cambiar, nullptr);
    EXPECT_EQ(cambiar->toolTip(), QStringLiteral("Cambiar de Empleado"));
    QTest::mouseClick(cambiar, Qt::LeftButton);
    EXPECT_EQ(cambio.size(), 1);
    EXPECT_EQ(repo->resumenes(), 2) << "changing the operator refreshes nothing";
}

} // namespace
