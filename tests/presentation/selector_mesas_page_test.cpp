// The tables page offscreen with real clicks and keys, over the real floor-plan holder and scripted
// repositories: onboarding, the waiter's view, the create dialogs, acting on an occupied table, the shown
// state of each table and the reservations banner.

#include "app/core/utils/clock.h"
#include "app/domain/repositories/reservaciones_repository.h"
#include "app/presentation/providers/pos_order_actions.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/mesas_dialogos.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/mesas_fakes.h"
#include "tests/presentation/shell_screenshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolButton>

using namespace korvel::test::mesas;
using korvel::domain::EstadoPedido;
using korvel::domain::EstadoVenta;
using korvel::domain::EstatusReservacion;
using korvel::domain::Reservacion;
using korvel::domain::Venta;
using korvel::ui::EstadoMostrado;
using korvel::ui::MesaAction;
using korvel::ui::ResultadoMesa;
using korvel::ui::SelectorMesasPage;
using korvel::ui::SelectorMesasServicios;

namespace {

template <typename F>
bool hasta(F listo, int ms = 5000) {
    QElapsedTimer reloj;
    reloj.start();
    while (!listo() && reloj.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return listo();
}

template <typename T>
T* visible(const QString& nombre = {}) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        for (T* hijo : w->findChildren<T*>(nombre)) {
            if (hijo->isVisible()) {
                return hijo;
            }
        }
    }
    return nullptr;
}

struct SinReservas : korvel::domain::ReservacionesRepository {
    std::vector<Reservacion> filas;
    std::vector<Reservacion> getReservaciones(const QString&) override { return filas; }
    Reservacion crearReservacion(const Reservacion& r) override { return r; }
    void editarReservacion(const Reservacion&) override {}
    void actualizarEstatus(EstatusReservacion, const std::optional<QString>&, const QString&) override {}
    std::vector<Reservacion> getReservacionesEntrantesB2C(const QString&) override { return {}; }
    void aceptarReservacionB2C(const QString&, bool) override {}
    void rechazarReservacionB2C(const QString&, const std::optional<QString>&, const std::optional<QString>&) override {
    }
    void marcarAnticipoVerificado(const QString&, bool) override {}
};

class SelectorMesasPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        korvel::core::Clock::setOverride([this] { return ahora; });
        plano = std::make_shared<Plano>();
        plano->areas["n1"] = {AreaMesa{"salon", "Salón", true, 0}};
        plano->mesas["n1"] = {mesa("m1", "salon", 2300, 2400), mesa("m2", "salon", 2440, 2400),
                              mesa("m3", "salon", 2580, 2400, MesaForma::redonda)};
        reservas = std::make_shared<SinReservas>();
        provider = std::make_shared<MesasProvider>(plano, plano, plano);
        reservaciones = std::make_shared<korvel::ui::ReservacionesProvider>(reservas);
    }
    void TearDown() override {
        ventana.reset();
        provider->esperarTrabajador();
        korvel::core::Clock::reset();
    }

    // The page pushed on a stack in a 1100 x 760 window, as the counter pushes it.
    SelectorMesasPage* abrir(bool admin = false) {
        SelectorMesasServicios s;
        s.mesas = provider;
        s.reservaciones = reservaciones;
        s.idNegocio = [] { return std::optional<QString>("n1"); };
        s.esAdmin = [admin] { return admin; };
        s.ventas = [this] { return ventas; };
        s.refrescarPedidos = [this](std::function<void()> listo) {
            ++refrescos;
            listo();
        };
        ventana = std::make_unique<QWidget>();
        ventana->resize(1100, 760);
        auto* base = new QWidget;
        auto* pila = new korvel::ui::PageStack(base, ventana.get());
        pila->resize(1100, 760);
        ventana->show();
        korvel::ui::abrirSelectorMesas(base, s, [this](const ResultadoMesa& r) { resultados.push_back(r); });
        auto* pagina = pila->findChild<SelectorMesasPage*>();
        EXPECT_TRUE(hasta([&] {
            return pagina && !provider->isLoading() && (pagina->canvas()->isVisible() || provider->needsOnboarding());
        }));
        QTest::qWait(20);
        return pagina;
    }

    void tocar(SelectorMesasPage* pagina, const QString& id) {
        auto* canvas = pagina->canvas();
        auto* item = canvas->itemMesa(id);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {},
                          canvas->mapFromScene(item->sceneBoundingRect().center()));
    }

    QDateTime ahora = QDateTime(QDate(2027, 3, 10), QTime(13, 45), Qt::LocalTime);
    std::shared_ptr<Plano> plano;
    std::shared_ptr<SinReservas> reservas;
    std::shared_ptr<MesasProvider> provider;
    std::shared_ptr<korvel::ui::ReservacionesProvider> reservaciones;
    std::vector<Venta> ventas;
    std::vector<ResultadoMesa> resultados;
    int refrescos = 0;
    std::unique_ptr<QWidget> ventana;
};

TEST_F(SelectorMesasPageTest, AFreeTableIsReturnedAtOnceAndSinMesaClearsTheTable) {
    auto* pagina = abrir();
    ASSERT_NE(pagina, nullptr);
    tocar(pagina, "m2");
    ASSERT_TRUE(hasta([&] { return !resultados.empty(); }));
    ASSERT_TRUE(std::holds_alternative<Mesa>(resultados[0]));
    EXPECT_EQ(std::get<Mesa>(resultados[0]).id, QStringLiteral("m2"));
    EXPECT_EQ(refrescos, 1) << "the board's orders were asked for once when the page opened";

    pagina = abrir();
    QTest::mouseClick(pagina->findChild<QPushButton*>("sinMesa"), Qt::LeftButton);
    ASSERT_TRUE(hasta([&] { return resultados.size() == 2; }));
    EXPECT_TRUE(std::holds_alternative<korvel::ui::SinMesa>(resultados[1]));
    EXPECT_EQ(korvel::ui::aResultadoSelector(resultados[1]).tipo, korvel::ui::ResultadoSelectorMesas::Tipo::limpiar);
}

TEST_F(SelectorMesasPageTest, AnOccupiedTableRefreshesTheOrdersAndOffersToChargeIt) {
    Venta v;
    v.idVenta = "v1";
    v.folio = "A-12";
    v.idMesa = QStringLiteral("m1");
    v.total = 245.5;
    v.estadoVenta = EstadoVenta::pendientePago;
    ventas = {v};
    auto* pagina = abrir();
    EXPECT_EQ(pagina->canvas()->itemMesa("m1")->vista().estado, EstadoMostrado::ocupada);
    const int antes = refrescos;
    tocar(pagina, "m1");
    QWidget* resumen = nullptr;
    ASSERT_TRUE(hasta([&] { return (resumen = visible<QWidget>("ResumenMesaOcupada")) != nullptr; }));
    EXPECT_EQ(refrescos, antes + 1);
    EXPECT_TRUE(resultados.empty()) << "the page stays until an action is chosen";
    QTest::qWait(300);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_resumen_ocupada"));
    QTest::mouseClick(resumen->findChild<QPushButton*>("cobrarMesa"), Qt::LeftButton);
    ASSERT_TRUE(hasta([&] { return !resultados.empty(); }));
    const auto* accion = std::get_if<MesaAction>(&resultados[0]);
    ASSERT_NE(accion, nullptr);
    EXPECT_EQ(accion->accion, QStringLiteral("COBRAR"));
    ASSERT_TRUE(accion->venta.has_value());
    EXPECT_EQ(accion->venta->idVenta, QStringLiteral("v1"));
    EXPECT_EQ(accion->mesa.id, QStringLiteral("m1"));
}

TEST_F(SelectorMesasPageTest, AWaiterNeverSeesEditModeAndTheOwnerCreatesATableWithTheSuggestedName) {
    provider->toggleAdminMode();
    auto* pagina = abrir(false);
    ASSERT_TRUE(hasta([&] { return !provider->isAdminMode(); })) << "switched off for a waiter";
    EXPECT_FALSE(pagina->findChild<korvel::ui::ToggleSwitch*>("interruptorModo")->isVisible());
    EXPECT_FALSE(pagina->findChild<QToolButton*>("agregarMesa")->isVisible());

    pagina = abrir(true);
    QTest::mouseClick(pagina->findChild<korvel::ui::ToggleSwitch*>("interruptorModo"), Qt::LeftButton);
    ASSERT_TRUE(hasta([&] { return pagina->findChild<QToolButton*>("agregarMesa")->isVisible(); }));
    EXPECT_FALSE(pagina->findChild<QPushButton*>("sinMesa")->isVisible());
    QTest::mouseClick(pagina->findChild<QToolButton*>("agregarMesa"), Qt::LeftButton);
    korvel::ui::NuevaMesaDialogo* dialogo = nullptr;
    ASSERT_TRUE(hasta([&] { return (dialogo = visible<korvel::ui::NuevaMesaDialogo>()) != nullptr; }));
    EXPECT_EQ(dialogo->campo()->text(), QStringLiteral("Mesa 4"));
    // Only spaces: the dialog stays.
    dialogo->campo()->selectAll();
    QTest::keyClicks(dialogo->campo(), "   ");
    QTest::keyClick(dialogo->campo(), Qt::Key_Return);
    QTest::qWait(50);
    ASSERT_EQ(visible<korvel::ui::NuevaMesaDialogo>(), dialogo);
    dialogo->campo()->selectAll();
    QTest::keyClicks(dialogo->campo(), "Barra 1");
    QTest::mouseClick(dialogo->findChild<QToolButton*>("formaRectangular"), Qt::LeftButton);
    QTest::keyClick(dialogo->campo(), Qt::Key_Return);
    ASSERT_TRUE(hasta([&] { return provider->mesasDelArea().size() == 4; }));
    const Mesa nueva = provider->mesasDelArea().back();
    EXPECT_EQ(nueva.nombre, QStringLiteral("Barra 1"));
    EXPECT_EQ(nueva.forma, MesaForma::rectangular);
    EXPECT_DOUBLE_EQ(nueva.ancho, 120);
    EXPECT_TRUE(hasta([&] { return pagina->canvas()->itemMesa(nueva.id) != nullptr; }));
}

TEST_F(SelectorMesasPageTest, ABusinessWithoutAreasMustCreateItsFirstOne) {
    plano->areas["n1"].clear();
    plano->mesas["n1"].clear();
    auto* pagina = abrir(true);
    ASSERT_TRUE(hasta([&] { return provider->needsOnboarding(); }));
    auto* crear = pagina->findChild<QPushButton*>("crearPrimeraArea");
    ASSERT_TRUE(hasta([&] { return crear->isVisible(); }));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_bienvenida"));
    QTest::mouseClick(crear, Qt::LeftButton);
    korvel::ui::TextoSimpleDialogo* dialogo = nullptr;
    ASSERT_TRUE(hasta([&] { return (dialogo = visible<korvel::ui::TextoSimpleDialogo>()) != nullptr; }));
    EXPECT_EQ(dialogo->findChild<QPushButton*>("cancelar"), nullptr) << "the first area cannot be skipped";
    QTest::keyClick(dialogo, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_EQ(visible<korvel::ui::TextoSimpleDialogo>(), dialogo);
    QTest::keyClicks(dialogo->campo(), "Planta Baja");
    QTest::keyClick(dialogo->campo(), Qt::Key_Return);
    ASSERT_TRUE(hasta([&] { return provider->areas().size() == 1; }));
    EXPECT_EQ(provider->areas()[0].nombre, QStringLiteral("Planta Baja"));
    EXPECT_EQ(provider->selectedAreaId(), provider->areas()[0].id);
}

TEST(MesaVistaTest, TheShownStateFollowsOrdersStoredStateAndReservations) {
    const auto venta = [](EstadoVenta ev, EstadoPedido ep, double total = 100) {
        Venta v;
        v.idMesa = QStringLiteral("t");
        v.estadoVenta = ev;
        v.estadoPedido = ep;
        v.total = total;
        return v;
    };
    Reservacion r;
    r.fechaHora = QDateTime(QDate(2027, 3, 10), QTime(14, 5), Qt::LocalTime);
    r.nombreCliente = QStringLiteral("  Ana López ");
    struct Caso {
        const char* que;
        MesaEstatus guardado;
        std::vector<Venta> ventas;
        bool reserva;
        EstadoMostrado esperado;
        QStringList textos;
    };
    const Caso casos[] = {
        {"pending order wins over a free stored state",
         MesaEstatus::libre,
         {venta(EstadoVenta::pendientePago, EstadoPedido::recibido, 1250.4)},
         false,
         EstadoMostrado::ocupada,
         {"T", "$1,250", "0 ítems"}},
        {"stored occupied with a paid undelivered order",
         MesaEstatus::ocupada,
         {venta(EstadoVenta::pagada, EstadoPedido::preparado)},
         false,
         EstadoMostrado::porLimpiar,
         {"T", "Por limpiar"}},
        {"paid and delivered counts for nothing",
         MesaEstatus::ocupada,
         {venta(EstadoVenta::pagada, EstadoPedido::entregado)},
         false,
         EstadoMostrado::ocupada,
         {"T", "Ocupada"}},
        {"cancelled counts for nothing",
         MesaEstatus::libre,
         {venta(EstadoVenta::cancelada, EstadoPedido::recibido)},
         false,
         EstadoMostrado::libre,
         {"T"}},
        {"reserved when free", MesaEstatus::libre, {}, true, EstadoMostrado::reservada, {"T", "Res. 2:05 PM", "Ana"}},
        {"occupied keeps its colour with a reservation",
         MesaEstatus::ocupada,
         {},
         true,
         EstadoMostrado::ocupada,
         {"T", "Ocupada"}},
        {"stored to clean", MesaEstatus::porLimpiar, {}, false, EstadoMostrado::porLimpiar, {"T", "Por limpiar"}},
    };
    for (const auto& c : casos) {
        Mesa m = mesa("t", "a", 0, 0);
        m.nombre = QStringLiteral("T");
        m.estatus = c.guardado;
        const auto v =
            korvel::ui::vistaMesa(m, c.ventas, c.reserva ? std::optional(r) : std::nullopt, std::nullopt, std::nullopt);
        EXPECT_EQ(v.estado, c.esperado) << c.que;
        EXPECT_EQ(korvel::ui::textosMesa(m, v), c.textos) << c.que;
    }
    // The cart bound to the table shows its own total and count.
    Mesa m = mesa("t", "a", 0, 0);
    m.estatus = MesaEstatus::ocupada;
    const auto v = korvel::ui::vistaMesa(m, {}, std::nullopt, std::nullopt, std::pair(89.0, 1));
    EXPECT_EQ(korvel::ui::textosMesa(m, v).mid(1), QStringList({"$89", "1 ítems"}));
}

TEST_F(SelectorMesasPageTest, TheBannerWarnsOfReservationsAboutToArrive) {
    const auto reserva = [](const QString& id, QTime hora, const QStringList& mesas, const QString& cliente) {
        Reservacion r;
        r.id = id;
        r.fechaHora = QDateTime(QDate(2027, 3, 10), hora, Qt::LocalTime);
        r.mesasIds = mesas;
        r.nombreCliente = cliente;
        r.estatus = EstatusReservacion::confirmada;
        return r;
    };
    reservas->filas = {reserva("r1", QTime(14, 0), {"m1", "zz"}, "Ana López")};
    auto* pagina = abrir();
    auto* banner = pagina->findChild<QLabel*>("bannerReservaciones");
    ASSERT_TRUE(hasta([&] { return banner->isVisible(); }));
    EXPECT_EQ(banner->text(), QStringLiteral("Reservación próxima: m1, zz a las 02:00 PM (Ana López) — Colocar letrero "
                                             "de reservada"));
    EXPECT_EQ(pagina->canvas()->itemMesa("m1")->vista().estado, EstadoMostrado::reservada);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_reservada"));

    reservas->filas.push_back(reserva("r2", QTime(14, 10), {"m2"}, "Beto"));
    reservaciones->refresh();
    ASSERT_TRUE(hasta([&] { return banner->text().startsWith("2 "); }));
    EXPECT_EQ(banner->text(), QStringLiteral("2 reservaciones próximas (m1, zz a las 02:00 PM · Ana López) — Colocar "
                                             "letrero de reservada"));
}

} // namespace
