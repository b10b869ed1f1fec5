// The ways to "Registros no sincronizados": the phone drawer's sync row and the closing screen's notice, each
// shown to an administrator with the count only while the backend refused something.

#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/registros_no_sincronizados_provider.h"
#include "app/presentation/screens/sync/registros_no_sincronizados_screen.h"
#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/support/event_wait.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

// A cash queue whose refused records the test sets.
class CajaConRechazos : public test::FakeCortesRepo {
public:
    // The vector is copied while the lock is held, so a discard running on another thread cannot
    // change it halfway through the copy.
    std::vector<domain::RegistroCajaRechazado> getRegistrosRechazados() override {
        std::lock_guard lock(candado);
        return rechazos;
    }
    // Answers whether something was really removed, by comparing sizes before and after the erase:
    // an unknown id leaves the list as it was and gives false. The first argument is ignored, so
    // the ids set by a test must be distinct on their own.
    bool descartarRechazado(const QString&, const QString& id) override {
        std::lock_guard lock(candado);
        const auto antes = rechazos.size();
        std::erase_if(rechazos, [&](const auto& r) { return r.idRegistro == id; });
        return rechazos.size() != antes;
    }
    // Guards rechazos in both overrides.
    std::mutex candado;
    std::vector<domain::RegistroCajaRechazado> rechazos;
};

domain::RegistroCajaRechazado rechazo(const QString& id, double monto) {
    domain::RegistroCajaRechazado r;
    r.tipo = u"movimiento"_s;
    r.idRegistro = id;
    r.monto = monto;
    r.codigo = u"23503"_s;
    r.rechazadoEn = QDateTime::currentDateTimeUtc();
    return r;
}

class AccesoRegistrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Filled without the lock because no provider exists yet to read it; the two records are
        // the count of 2 that the tests expect.
        caja->rechazos = {rechazo(u"m1"_s, 10.5), rechazo(u"m2"_s, 0.01)};
        RegistrosNoSincronizadosProvider::Dependencias d;
        d.cortes = caja;
        registros = std::make_shared<RegistrosNoSincronizadosProvider>(d);
        // Loading finishes asynchronously. Waiting here lets each test start with both records
        // present, and a timeout is a fatal failure in SetUp, so gtest does not run the test body.
        auto carga = registros->recargar();
        ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }));
    }
    // Kept by its concrete type so that SetUp can fill the list; the provider shares the same
    // object through d.cortes.
    std::shared_ptr<CajaConRechazos> caja = std::make_shared<CajaConRechazos>();
    std::shared_ptr<RegistrosNoSincronizadosProvider> registros;
};

TEST_F(AccesoRegistrosTest, TheDrawersSyncRowShowsTheCountToAnAdministratorAndLeadsToTheScreen) {
    DrawerState admin;
    admin.rolPerfil = domain::UserRole::admin;
    admin.registrosNoSincronizados = registros;
    KorvelDrawer drawer(admin);
    drawer.resize(KorvelDrawer::kWidth, 900);
    // isVisible() is true only when the ancestors are shown too, so the checks on the row need the
    // drawer on screen.
    drawer.show();
    auto* fila = drawer.findChild<QPushButton*>(u"drawerSyncRow"_s);
    ASSERT_NE(fila, nullptr);
    EXPECT_TRUE(fila->isVisible());
    EXPECT_EQ(fila->findChild<NotificationBadge*>()->count(), 2);
    QSignalSpy elegidas(&drawer, &KorvelDrawer::entrySelected);
    QTest::mouseClick(fila, Qt::LeftButton);
    ASSERT_EQ(elegidas.count(), 1);
    EXPECT_EQ(elegidas.at(0).at(0).toString(), RegistrosNoSincronizadosScreen::kIdNavegacion);
    // The id sent by the click must also exist in the destinations table, restricted there to
    // administrators.
    const NavDestination* destino = findDestination(RegistrosNoSincronizadosScreen::kIdNavegacion);
    ASSERT_NE(destino, nullptr);
    EXPECT_EQ(destino->check, NavCheck::admin);

    // One discarded: the count follows; none left: the row goes.
    auto primero = registros->descartar(registros->registros().front());
    // The discard ends later, so the badge is polled until it falls from 2 to 1.
    ASSERT_TRUE(test::waitUntil([&] { return fila->findChild<NotificationBadge*>()->count() == 1; }));
    // Taken after the badge shows 1, so front() is the record still left and not the one just
    // discarded.
    auto segundo = registros->descartar(registros->registros().front());
    ASSERT_TRUE(test::waitUntil([&] { return !fila->isVisible(); }));

    // A cashier's drawer has no such row.
    DrawerState cajero = admin;
    // The role is the one difference from the administrator's state. findChild also finds hidden
    // widgets, so nullptr means the row was not built at all, unlike the administrator's row,
    // which exists but is hidden at zero.
    cajero.rolPerfil = domain::UserRole::cajero;
    KorvelDrawer otro(cajero);
    EXPECT_EQ(otro.findChild<QPushButton*>(u"drawerSyncRow"_s), nullptr);
}

TEST_F(AccesoRegistrosTest, TheClosingScreensNoticeOpensTheScreen) {
    // The registration lives outside the fixture while its factory captures this, so it is
    // withdrawn at the end of the test.
    registerNavigationScreen(RegistrosNoSincronizadosScreen::kIdNavegacion, [this](const NavigationContext&) {
        return new RegistrosNoSincronizadosScreen(registros);
    });
    QWidget ventana;
    ventana.resize(800, 600);
    auto* pila = new PageStack(new QWidget, &ventana);
    pila->setGeometry(ventana.rect());
    auto* aviso = crearAccesoRegistrosNoSincronizados(registros);
    // The builder hands over the widget already made, which lets the test keep a pointer to the
    // notice for the checks and the click.
    pila->push([aviso] { return aviso; });
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    ASSERT_TRUE(test::waitUntil([&] { return aviso->isVisible(); }));
    EXPECT_EQ(aviso->findChild<NotificationBadge*>()->count(), 2);
    QTest::mouseClick(aviso, Qt::LeftButton);
    // Checks the type of the top page, which proves that the click went through the registered
    // factory and pushed onto this stack.
    ASSERT_TRUE(test::waitUntil([&] { return qobject_cast<RegistrosNoSincronizadosScreen*>(pila->top()) != nullptr; }));
    unregisterNavigationScreen(RegistrosNoSincronizadosScreen::kIdNavegacion);
}

} // namespace
} // namespace korvel::ui
