// The tables page offscreen with real clicks and keys, over the real floor-plan holder and scripted
// repositories: onboarding, the waiter's view, the create dialogs, acting on an occupied table, the shown
// state of each table and the reservations banner.

#include "app/core/utils/clock.h"
#include "app/domain/repositories/reservaciones_repository.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/mesas/mesa_ocupada_sheet.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/mesas_dialogos.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/mesas_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/widget_visible.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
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

using korvel::test::waitUntil;

// Without a name it accepts a visible widget of type T whatever it is called. It gives null until
// one is on screen, so callers mostly poll it inside waitUntil.
template <typename T>
T* visible(const QString& nombre = {}) {
    return korvel::test::widgetVisible<T>(nombre);
}

// Reads return filas whatever the business, and the writes change nothing. A test alters the
// reservations by editing filas and then asking the provider to refresh.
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

// Holds the repositories, the provider and the list of results for one test, while each call to
// abrir() builds a new window over them. State kept in the provider, such as edit mode, therefore
// survives from one opening to the next.
class SelectorMesasPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time stands still at ahora, so "about to arrive" does not depend on when the test runs.
        // The lambda holds this, so TearDown must reset the clock before the fixture is gone.
        korvel::core::Clock::setOverride([this] { return ahora; });
        plano = std::make_shared<Plano>();
        plano->areas["n1"] = {AreaMesa{"salon", "Salón", true, 0}};
        // Three tables in one row, 140 apart, so a click at the centre of one does not land on its
        // neighbour. Their number also decides the suggested name "Mesa 4".
        plano->mesas["n1"] = {mesa("m1", "salon", 2300, 2400), mesa("m2", "salon", 2440, 2400),
                              mesa("m3", "salon", 2580, 2400, MesaForma::redonda)};
        reservas = std::make_shared<SinReservas>();
        // One Plano object plays all three repositories, so what the provider writes through one
        // can be seen by the test in the same object.
        provider = std::make_shared<MesasProvider>(plano, plano, plano);
        reservaciones = std::make_shared<korvel::ui::ReservacionesProvider>(reservas);
    }
    // The window goes first because its page uses the provider. The provider is then waited for
    // while the fixture's members still exist, and the real clock comes back last.
    void TearDown() override {
        ventana.reset();
        provider->esperarTrabajador();
        korvel::core::Clock::reset();
    }

    // The page pushed on a stack in a 1100 x 760 window, as the counter pushes it.
    SelectorMesasPage* abrir(bool admin = false, int ancho = 1100) {
        SelectorMesasServicios s;
        // The actions are handed over when the page opens, so tests fill acciones before calling
        // abrir(). Values that those lambdas read through the fixture can still change afterwards.
        s.acciones = acciones;
        s.mesas = provider;
        s.reservaciones = reservaciones;
        // Must match the "n1" key under which SetUp stores the areas and tables.
        s.idNegocio = [] { return std::optional<QString>("n1"); };
        s.esAdmin = [admin] { return admin; };
        // Read on each call, so orders put in ventas after the page has opened are seen the next
        // time the page asks.
        s.ventas = [this] { return ventas; };
        // Counts each refresh of the board's orders. Normally it answers before returning; with
        // retenerRefresco set it keeps the callback, and the test decides when the answer arrives.
        s.refrescarPedidos = [this](std::function<void()> listo) {
            ++refrescos;
            if (retenerRefresco) {
                refrescoRetenido = std::move(listo);
            } else {
                listo();
            }
        };
        // Assigning a new window destroys the previous one with its page and sheets. Pointers
        // obtained from an earlier abrir() must not be used after this.
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 760);
        auto* base = new QWidget;
        auto* pila = new korvel::ui::PageStack(base, ventana.get());
        pila->resize(ancho, 760);
        ventana->show();
        // Results are appended and not cleared here, so a test that opens the page twice finds the
        // second answer at index 1.
        korvel::ui::abrirSelectorMesas(base, s, [this](const ResultadoMesa& r) { resultados.push_back(r); });
        auto* pagina = pila->findChild<SelectorMesasPage*>();
        // The page is ready when loading has ended and either the canvas shows or the business has
        // no areas yet; without the second case the onboarding test would wait in vain. EXPECT is
        // used because ASSERT cannot return from a function that gives back a value.
        EXPECT_TRUE(waitUntil([&] {
            return pagina && !provider->isLoading() && (pagina->canvas()->isVisible() || provider->needsOnboarding());
        }));
        // Lets pending layout events run, since a click aimed before the view settles could miss
        // its table.
        QTest::qWait(20);
        return pagina;
    }

    // Turns the table's centre from scene to viewport coordinates and clicks there, so the canvas
    // handles a real mouse event. A missing table ends this helper only, and the test that called
    // it goes on.
    void tocar(SelectorMesasPage* pagina, const QString& id) {
        auto* canvas = pagina->canvas();
        auto* item = canvas->itemMesa(id);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {},
                          canvas->mapFromScene(item->sceneBoundingRect().center()));
    }

    // 13:45 puts the banner test's reservations, at 14:00 and 14:10, 15 and 25 minutes ahead.
    QDateTime ahora = QDateTime(QDate(2027, 3, 10), QTime(13, 45), Qt::LocalTime);
    std::shared_ptr<Plano> plano;
    std::shared_ptr<SinReservas> reservas;
    std::shared_ptr<MesasProvider> provider;
    std::shared_ptr<korvel::ui::ReservacionesProvider> reservaciones;
    std::vector<Venta> ventas;
    std::vector<ResultadoMesa> resultados;
    int refrescos = 0;
    // A refresh of the board that has not answered yet.
    bool retenerRefresco = false;
    // Filled just when retenerRefresco is set. The test calls it to let the held refresh finish.
    std::function<void()> refrescoRetenido;
    korvel::ui::MesaAccionesServicios acciones;
    std::unique_ptr<QWidget> ventana;
};

TEST_F(SelectorMesasPageTest, AFreeTableIsReturnedAtOnceAndSinMesaClearsTheTable) {
    auto* pagina = abrir();
    ASSERT_NE(pagina, nullptr);
    tocar(pagina, "m2");
    ASSERT_TRUE(waitUntil([&] { return !resultados.empty(); }));
    // Asserted before std::get, which throws if the variant holds another type.
    ASSERT_TRUE(std::holds_alternative<Mesa>(resultados[0]));
    EXPECT_EQ(std::get<Mesa>(resultados[0]).id, QStringLiteral("m2"));
    EXPECT_EQ(refrescos, 1) << "the board's orders were asked for once when the page opened";

    // The first answer is still in resultados, so the wait below looks for two entries rather than
    // for a list that is not empty.
    pagina = abrir();
    QTest::mouseClick(pagina->findChild<QPushButton*>("sinMesa"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resultados.size() == 2; }));
    EXPECT_TRUE(std::holds_alternative<korvel::ui::SinMesa>(resultados[1]));
    // The conversion for the counter must say "clear the table" and not "nothing chosen", or an
    // order would keep its old table.
    EXPECT_EQ(korvel::ui::aResultadoSelector(resultados[1]).tipo, korvel::ui::ResultadoSelectorMesas::Tipo::limpiar);
}

// A tap on a table whose order the board holds opens its sheet at once, however slow the board's refresh is;
// a table occupied with no order on the board waits for the refresh, then opens.
TEST_F(SelectorMesasPageTest, ATapOnAnOccupiedTableIsNeverLostToASlowRefresh) {
    Venta v;
    v.idVenta = "v1";
    v.folio = "A-12";
    v.idMesa = QStringLiteral("m1");
    v.total = 245.5;
    v.estadoVenta = EstadoVenta::pendientePago;
    ventas = {v};
    // The lambda keeps its own copy of v and answers with a future that is already finished, so
    // the load cannot be what delays the sheet.
    acciones.cargarVenta = [v](const QString&) {
        return QtFuture::makeReadyFuture(korvel::domain::VentaParaEditar{{}, v});
    };
    auto* pagina = abrir();
    // Set after the page has opened, so the opening refresh has been answered and the tap's
    // refresh is the one held back.
    retenerRefresco = true;
    const int antes = refrescos;
    tocar(pagina, "m1");
    ASSERT_TRUE(waitUntil([&] { return visible<korvel::ui::MesaOcupadaSheet>() != nullptr; }));
    EXPECT_EQ(refrescos, antes + 1) << "the board still refreshes behind the sheet";
    ASSERT_TRUE(refrescoRetenido);
    // The late answer arrives with the sheet already open and must do no harm. Clearing the
    // function afterwards drops what the callback holds.
    refrescoRetenido();
    refrescoRetenido = nullptr;
}

TEST_F(SelectorMesasPageTest, AnOccupiedTableRefreshesTheOrdersAndOffersToChargeIt) {
    Venta v;
    v.idVenta = "v1";
    v.folio = "A-12";
    v.idMesa = QStringLiteral("m1");
    v.total = 245.5;
    v.estadoVenta = EstadoVenta::pendientePago;
    ventas = {v};
    acciones.cargarVenta = [v](const QString&) {
        return QtFuture::makeReadyFuture(korvel::domain::VentaParaEditar{{}, v});
    };
    auto* pagina = abrir();
    // The table is stored as free; the unpaid order on the board is what makes it show as
    // occupied.
    EXPECT_EQ(pagina->canvas()->itemMesa("m1")->vista().estado, EstadoMostrado::ocupada);
    const int antes = refrescos;
    tocar(pagina, "m1");
    korvel::ui::MesaOcupadaSheet* resumen = nullptr;
    // The sheet appears before its order is loaded, so the wait also needs loading to end and the
    // charge button to exist. The lambda stores the sheet in resumen for the steps after it.
    ASSERT_TRUE(waitUntil([&] {
        resumen = visible<korvel::ui::MesaOcupadaSheet>();
        return resumen != nullptr && !resumen->cargando() && resumen->findChild<QPushButton*>("cobrarMesa");
    }));
    EXPECT_EQ(refrescos, antes + 1);
    EXPECT_TRUE(resultados.empty()) << "the page stays until an action is chosen";
    // Gives the sheet time to settle before the picture is taken.
    QTest::qWait(300);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_resumen_ocupada"));
    QTest::mouseClick(resumen->findChild<QPushButton*>("cobrarMesa"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !resultados.empty(); }));
    // get_if gives null for another kind of result instead of throwing. The pointer looks into
    // resultados, so no new result may be added while it is in use.
    const auto* accion = std::get_if<MesaAction>(&resultados[0]);
    ASSERT_NE(accion, nullptr);
    EXPECT_EQ(accion->accion, QStringLiteral("COBRAR"));
    ASSERT_TRUE(accion->venta.has_value());
    EXPECT_EQ(accion->venta->idVenta, QStringLiteral("v1"));
    EXPECT_EQ(accion->mesa.id, QStringLiteral("m1"));
}

TEST_F(SelectorMesasPageTest, AWaiterNeverSeesEditModeAndTheOwnerCreatesATableWithTheSuggestedName) {
    // Edit mode is switched on in the shared provider before a waiter opens the page, as if an
    // owner had left it on. Opening the page must switch it off again, not merely hide the switch.
    provider->toggleAdminMode();
    auto* pagina = abrir(false);
    ASSERT_TRUE(waitUntil([&] { return !provider->isAdminMode(); })) << "switched off for a waiter";
    EXPECT_FALSE(pagina->findChild<korvel::ui::ToggleSwitch*>("interruptorModo")->isVisible());
    EXPECT_FALSE(pagina->findChild<QToolButton*>("agregarMesa")->isVisible());

    // The owner opens a second page over the same provider. The assignment matters because the
    // waiter's page has just been destroyed.
    pagina = abrir(true);
    QTest::mouseClick(pagina->findChild<korvel::ui::ToggleSwitch*>("interruptorModo"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pagina->findChild<QToolButton*>("agregarMesa")->isVisible(); }));
    EXPECT_FALSE(pagina->findChild<QPushButton*>("sinMesa")->isVisible());
    QTest::mouseClick(pagina->findChild<QToolButton*>("agregarMesa"), Qt::LeftButton);
    korvel::ui::NuevaMesaDialogo* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = visible<korvel::ui::NuevaMesaDialogo>()) != nullptr; }));
    // Three tables exist, so the suggestion is number 4.
    EXPECT_EQ(dialogo->campo()->text(), QStringLiteral("Mesa 4"));
    // Only spaces: the dialog stays.
    dialogo->campo()->selectAll();
    QTest::keyClicks(dialogo->campo(), "   ");
    QTest::keyClick(dialogo->campo(), Qt::Key_Return);
    // A dialog that accepted the blank name would have had time to close by now. The next check
    // compares pointers, so a second dialog opened in its place would fail too.
    QTest::qWait(50);
    ASSERT_EQ(visible<korvel::ui::NuevaMesaDialogo>(), dialogo);
    dialogo->campo()->selectAll();
    QTest::keyClicks(dialogo->campo(), "Barra 1");
    QTest::mouseClick(dialogo->findChild<QToolButton*>("formaRectangular"), Qt::LeftButton);
    QTest::keyClick(dialogo->campo(), Qt::Key_Return);
    // The creation finishes later than the key press, so the test waits for three tables to become
    // four. The new one is then taken from the end of the list.
    ASSERT_TRUE(waitUntil([&] { return provider->mesasDelArea().size() == 4; }));
    const Mesa nueva = provider->mesasDelArea().back();
    EXPECT_EQ(nueva.nombre, QStringLiteral("Barra 1"));
    EXPECT_EQ(nueva.forma, MesaForma::rectangular);
    EXPECT_DOUBLE_EQ(nueva.ancho, 120);
    EXPECT_TRUE(waitUntil([&] { return pagina->canvas()->itemMesa(nueva.id) != nullptr; }));
}

TEST_F(SelectorMesasPageTest, AFailedCreationSaysSoInRedAndThePlanKeepsWhatItHad) {
    auto* pagina = abrir(true);
    QTest::mouseClick(pagina->findChild<korvel::ui::ToggleSwitch*>("interruptorModo"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pagina->findChild<QToolButton*>("agregarMesa")->isVisible(); }));
    const auto antes = provider->mesasDelArea().size();
    // Set once the page has loaded. The one flag makes both the table and, further down, the area
    // fail to be created.
    plano->fallarCreacion = true;
    // Every red bar on screen: a new one may show while the last is still fading.
    const auto avisos = [] {
        QStringList t;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* barra : w->findChildren<korvel::ui::SnackBar*>()) {
                if (barra->isVisible()) {
                    t << barra->text();
                }
            }
        }
        return t;
    };

    QTest::mouseClick(pagina->findChild<QToolButton*>("agregarMesa"), Qt::LeftButton);
    korvel::ui::NuevaMesaDialogo* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = visible<korvel::ui::NuevaMesaDialogo>()) != nullptr; }));
    // Return accepts the suggested name, so the failure comes from the repository and not from a
    // rejected text.
    QTest::keyClick(dialogo->campo(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return avisos().contains(QStringLiteral("Error al crear la mesa: sin conexión")); }))
        << avisos().join(" | ").toStdString();
    // A table added to the plan before the repository answered would have to be gone again, so the
    // count must equal the one taken at the start.
    EXPECT_EQ(provider->mesasDelArea().size(), antes);

    QTest::mouseClick(pagina->findChild<QToolButton*>("agregarArea"), Qt::LeftButton);
    korvel::ui::TextoSimpleDialogo* area = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (area = visible<korvel::ui::TextoSimpleDialogo>()) != nullptr; }));
    QTest::keyClicks(area->campo(), "Patio");
    QTest::keyClick(area->campo(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return avisos().contains(QStringLiteral("Error al crear el área: sin conexión")); }))
        << avisos().join(" | ").toStdString();
    EXPECT_EQ(provider->areas().size(), 1u);
}

TEST_F(SelectorMesasPageTest, ABusinessWithoutAreasMustCreateItsFirstOne) {
    // Emptied before the page opens, because the first load decides whether onboarding is needed.
    // The tables go too, since their area no longer exists.
    plano->areas["n1"].clear();
    plano->mesas["n1"].clear();
    auto* pagina = abrir(true);
    ASSERT_TRUE(waitUntil([&] { return provider->needsOnboarding(); }));
    auto* crear = pagina->findChild<QPushButton*>("crearPrimeraArea");
    ASSERT_TRUE(waitUntil([&] { return crear->isVisible(); }));
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_bienvenida"));
    QTest::mouseClick(crear, Qt::LeftButton);
    korvel::ui::TextoSimpleDialogo* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = visible<korvel::ui::TextoSimpleDialogo>()) != nullptr; }));
    EXPECT_EQ(dialogo->findChild<QPushButton*>("cancelar"), nullptr) << "the first area cannot be skipped";
    // With no cancel button, Escape is the other usual way out of a dialog. It has to be ignored,
    // or the business would be left without an area.
    QTest::keyClick(dialogo, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_EQ(visible<korvel::ui::TextoSimpleDialogo>(), dialogo);
    QTest::keyClicks(dialogo->campo(), "Planta Baja");
    QTest::keyClick(dialogo->campo(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return provider->areas().size() == 1; }));
    EXPECT_EQ(provider->areas()[0].nombre, QStringLiteral("Planta Baja"));
    // The new area must also become the selected one, so that tables created next have somewhere
    // to go.
    EXPECT_EQ(provider->selectedAreaId(), provider->areas()[0].id);
}

// Needs no page or provider: vistaMesa works out the state to show from plain values, and
// textosMesa turns that state into the lines written on the table.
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
    // 14:05 is written "Res. 2:05 PM" on the table. The name has spaces around it and two words,
    // and the table shows just "Ana".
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
    // A pending order makes the table occupied even when it is stored as free. A paid order still
    // to be delivered turns it to "por limpiar", whereas paid and delivered or cancelled orders
    // leave the stored state alone. A reservation changes a free table but not an occupied one.
    // The amount 1250.4 is written "$1,250.40", and these orders carry no products, hence "0
    // ítems".
    const Caso casos[] = {
        {"pending order wins over a free stored state",
         MesaEstatus::libre,
         {venta(EstadoVenta::pendientePago, EstadoPedido::recibido, 1250.4)},
         false,
         EstadoMostrado::ocupada,
         {"T", "$1,250.40", "0 ítems"}},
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
    // A fresh table is built for each case, so a stored state cannot leak into the next. The
    // case's own description is printed when a check fails.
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
    // The last argument pairs the cart's total with its number of products. 89.0 is written "$89",
    // without decimals, while 1250.4 above keeps two. mid(1) skips the table's name, which comes
    // first.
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
    // "zz" is not a table of the plan. The banner still lists it, by its id, instead of dropping
    // it, and "m1" has to be marked as reserved all the same.
    reservas->filas = {reserva("r1", QTime(14, 0), {"m1", "zz"}, "Ana López")};
    auto* pagina = abrir();
    auto* banner = pagina->findChild<QLabel*>("bannerReservaciones");
    ASSERT_TRUE(waitUntil([&] { return banner->isVisible(); }));
    EXPECT_EQ(banner->text(), QStringLiteral("Reservación próxima: m1, zz a las 02:00 PM (Ana López) — Colocar letrero "
                                             "de reservada"));
    EXPECT_EQ(pagina->canvas()->itemMesa("m1")->vista().estado, EstadoMostrado::reservada);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_reservada"));

    // The second reservation comes ten minutes later. The banner then gives the count, 2, and the
    // details of the earliest one alone.
    reservas->filas.push_back(reserva("r2", QTime(14, 10), {"m2"}, "Beto"));
    // Editing filas tells nobody, so the provider has to be asked to read the reservations again.
    reservaciones->refresh();
    ASSERT_TRUE(waitUntil([&] { return banner->text().startsWith("2 "); }));
    EXPECT_EQ(banner->text(), QStringLiteral("2 reservaciones próximas (m1, zz a las 02:00 PM · Ana López) — Colocar "
                                             "letrero de reservada"));
}

} // namespace

// --- the occupied table's sheet and its actions

namespace {

using korvel::domain::DetalleVentaDraft;
using korvel::domain::UserRole;
using korvel::domain::VentaParaEditar;
using korvel::ui::MesaOcupadaSheet;
using korvel::ui::SolicitanteMesa;

// Builds a future that has already failed. The order matters: the promise is started, given its
// exception and finished before it goes out of scope, because an unfinished QPromise cancels its
// future when destroyed.
template <typename T>
QFuture<T> fallido(const char* texto) {
    QPromise<T> p;
    p.start();
    p.setException(std::make_exception_ptr(std::runtime_error(texto)));
    p.finish();
    return p.future();
}

// The subtotal follows from the other two values: 2 at 35 gives 70.
DetalleVentaDraft linea(const QString& nombre, int cantidad, double unitario) {
    DetalleVentaDraft d;
    d.nombreProducto = nombre;
    d.cantidad = cantidad;
    d.precioUnitario = unitario;
    d.subtotal = cantidad * unitario;
    return d;
}

// A sale of 200 on table m1, with its folio made from the id, so "v1" gives "F-v1". Unless told
// otherwise the order is just received, so a paid sale counts as not yet delivered.
Venta ventaEnMesa(const QString& id, EstadoVenta estado, EstadoPedido pedido = EstadoPedido::recibido) {
    Venta v;
    v.idVenta = id;
    v.idNegocio = "n1";
    v.folio = "F-" + id;
    v.idMesa = QStringLiteral("m1");
    v.nombreMesa = QStringLiteral("Mesa 1");
    v.subtotal = 200;
    v.total = 200;
    v.estadoVenta = estado;
    v.estadoPedido = pedido;
    return v;
}

// Collects the text of each label below w, hidden ones included. Finding a text here shows that it
// was built, not that it can be seen.
QStringList textos(QWidget* w) {
    QStringList t;
    for (auto* l : w->findChildren<QLabel*>()) {
        t << l->text();
    }
    return t;
}

// Adds recording actions to the page's fixture. Actions append a short text to llamadas, so a test
// can compare both which ones ran and in what order.
class MesaOcupadaTest : public SelectorMesasPageTest {
protected:
    void SetUp() override {
        // The base must run first: it creates plano, which the next line changes. The renaming
        // comes before the page opens, so the sheets and confirmations say "Mesa 1".
        SelectorMesasPageTest::SetUp();
        plano->mesas["n1"][0].nombre = QStringLiteral("Mesa 1");
        // Reads quien on each call, so a test can change the role even while a sheet is open.
        acciones.solicitante = [this] { return quien; };
        acciones.idNegocio = [] { return std::optional<QString>("n1"); };
        acciones.cargarVenta = [this](const QString& id) -> QFuture<VentaParaEditar> {
            cargadas << id;
            // Each failure uses up one of fallosCarga. With 1, the first load fails and the retry
            // succeeds.
            if (fallosCarga > 0) {
                --fallosCarga;
                return fallido<VentaParaEditar>("sin conexión");
            }
            // Looks in ventas as it is at that moment. A test can therefore open the sheet on one
            // state of the order, replace it and have the sheet load the other. An id that is not
            // there ends in a failed future.
            for (const auto& v : ventas) {
                if (v.idVenta == id) {
                    VentaParaEditar r;
                    r.venta = v;
                    for (std::size_t i = 0; i < lineas.size(); ++i) {
                        r.lineas.emplace_back(QString::number(i), lineas[i]);
                    }
                    return QtFuture::makeReadyFuture(r);
                }
            }
            return fallido<VentaParaEditar>("no existe");
        };
        // Not the refresh counted in refrescos: this one belongs to the table's actions and is
        // logged in llamadas.
        acciones.refrescarPedidos = [this] {
            llamadas << "refrescar";
            return QtFuture::makeReadyFuture();
        };
        acciones.marcarEntregado = [this](const QString&, const QString& id) {
            llamadas << "entregado:" + id;
            return QtFuture::makeReadyFuture();
        };
        // Logged as id>table|name|phone, with "-" for a value that was not given. Detaching v1
        // with just a phone gives "transferir:v1>-|-|5512345678".
        acciones.transferir = [this](const QString& id, const std::optional<QString>& destino,
                                     const std::optional<QString>&, const std::optional<QString>& nombre,
                                     const std::optional<QString>& telefono) {
            llamadas << QStringLiteral("transferir:%1>%2|%3|%4")
                            .arg(id, destino.value_or("-"), nombre.value_or("-"), telefono.value_or("-"));
            return QtFuture::makeReadyFuture();
        };
        acciones.cancelarVenta = [this](const QString& id) {
            llamadas << "cancelar:" + id;
            return QtFuture::makeReadyFuture(std::optional<QStringList>());
        };
        // The amount is logged with two decimals, so 200 becomes "200.00" and compares as exact
        // text.
        acciones.registrarDevolucion = [this](QWidget*, const Venta& v, double monto) {
            llamadas << QStringLiteral("devolucion:%1:%2").arg(v.idVenta).arg(monto, 0, 'f', 2);
            return QtFuture::makeReadyFuture();
        };
        acciones.registrarEvento = [this](const korvel::ui::RegistroActividadProvider::Evento& e) {
            eventos.push_back(e);
        };
        acciones.imprimirCancelacionCocina = [this](QWidget*, const Venta& v, const std::optional<QStringList>&) {
            llamadas << "cocinaCancelacion:" + v.idVenta;
        };
        acciones.imprimirPrecuenta = [this](QWidget*, const Venta& v) { llamadas << "precuenta:" + v.idVenta; };
        // Answers at once with whatever aprobador holds. Empty means that nobody approved, and the
        // action must then stop.
        acciones.autorizarAdmin = [this](QWidget*, const korvel::ui::SolicitudAutorizacion& s,
                                         std::function<void(std::optional<korvel::ui::AprobadorMesa>)> listo) {
            llamadas << "autorizar:" + s.titulo;
            listo(aprobador);
        };
    }

    // Taps the table and waits for its sheet with the order loaded (or failed).
    MesaOcupadaSheet* abrirHoja(SelectorMesasPage* pagina, const QString& idMesa = "m1") {
        tocar(pagina, idMesa);
        MesaOcupadaSheet* hoja = nullptr;
        // Loading also ends when the order could not be read, so callers that need the order must
        // check for its buttons themselves. The pointer may be null if the wait runs out.
        EXPECT_TRUE(waitUntil([&] {
            hoja = visible<MesaOcupadaSheet>();
            return hoja != nullptr && !hoja->cargando();
        }));
        QTest::qWait(30);
        return hoja;
    }

    // Returns the button only when it is visible, so null covers both a missing and a hidden one.
    // It goes through every match because buttons may share a name.
    static QPushButton* boton(QWidget* en, const QString& nombre) {
        for (auto* b : en->findChildren<QPushButton*>(nombre)) {
            if (b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    }

    static void clicEn(QWidget* en, const QString& nombre) {
        auto* b = boton(en, nombre);
        ASSERT_NE(b, nullptr) << nombre.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks a row of a visible options sheet.
    static void elegir(const QString& nombre) {
        QPushButton* fila = nullptr;
        // The options open in a sheet of their own, so the row is looked for among all visible
        // widgets instead of below the table's sheet.
        ASSERT_TRUE(waitUntil([&] { return (fila = visible<QPushButton>(nombre)) != nullptr; }))
            << nombre.toStdString();
        QTest::mouseClick(fila, Qt::LeftButton);
    }

    // Confirms the visible confirmation card and returns its texts.
    static QStringList confirmarVisible() {
        QWidget* card = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (card = visible<QWidget>("ConfirmacionMesas")) != nullptr; }));
        if (card == nullptr) {
            return {};
        }
        // The texts are read before the click, because confirming closes the card.
        const QStringList t = textos(card);
        QTest::mouseClick(card->findChild<QPushButton*>("confirmar"), Qt::LeftButton);
        return t;
    }

    // A cashier by default, who may charge but needs approval to cancel a paid order.
    SolicitanteMesa quien{QStringLiteral("u1"), QStringLiteral("Caro"), UserRole::cajero};
    std::vector<DetalleVentaDraft> lineas;
    int fallosCarga = 0;
    QStringList cargadas;
    QStringList llamadas;
    std::vector<korvel::ui::RegistroActividadProvider::Evento> eventos;
    // Empty unless a test sets it, so an authorization is refused by default.
    std::optional<korvel::ui::AprobadorMesa> aprobador;
};

TEST_F(MesaOcupadaTest, TheSheetShowsThePendingSaleWithItsLinesAndTheTipInTheTotals) {
    Venta pagada = ventaEnMesa("v2", EstadoVenta::pagada);
    Venta pendiente = ventaEnMesa("v1", EstadoVenta::pendientePago);
    pendiente.propina = 12.5;
    pendiente.total = 212.5;
    // The paid sale comes first on purpose: a sheet that simply took the first order of the table
    // would load v2 and fail.
    ventas = {pagada, pendiente};
    // 1 + 2 + 3 gives the 6 articles of the chip. The agua and the flan have more than one unit,
    // so two unit prices are shown.
    lineas = {linea("Tacos al pastor", 1, 20), linea("Agua de horchata", 2, 35), linea("Flan", 3, 40)};
    auto* hoja = abrirHoja(abrir());
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(cargadas, QStringList{"v1"}) << "the unpaid sale is shown before the paid one";
    EXPECT_EQ(hoja->findChild<QLabel*>("chipArticulos")->text(), QStringLiteral("6 artículos"));
    EXPECT_EQ(hoja->findChildren<QLabel*>("precioUnitario").size(), 2) << "only lines of more than one";
    EXPECT_EQ(hoja->findChild<QLabel*>("propinaAsignada")->text(), QStringLiteral("+$12.50"));
    // The tip is already part of the total, 200 + 12.50, and must not be added a second time.
    EXPECT_EQ(hoja->findChild<QLabel*>("totalAPagar")->text(), QStringLiteral("$212.50"));
    EXPECT_EQ(boton(hoja, "botonPropina")->text(), QStringLiteral("Propina (+$12.50)"));
    EXPECT_EQ(hoja->findChild<QLabel*>("badgePorLimpiar"), nullptr);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_hoja_ocupada"));

    // The pre-bill closes the sheet and prints the shown sale.
    clicEn(hoja, "imprimirPrecuenta");
    ASSERT_TRUE(waitUntil([&] { return llamadas.contains("precuenta:v1"); }));
    EXPECT_TRUE(waitUntil([&] { return visible<MesaOcupadaSheet>() == nullptr; }));
}

TEST_F(MesaOcupadaTest, OnlyAPaidUndeliveredSaleIsShownWithItsBadgeAndOneLineSaysArticulo) {
    // Paid but just received, so the table still waits to be cleaned and the sale is shown even
    // though nothing is owed.
    ventas = {ventaEnMesa("v2", EstadoVenta::pagada)};
    lineas = {linea("Café", 1, 30)};
    auto* hoja = abrirHoja(abrir());
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(cargadas, QStringList{"v2"});
    ASSERT_NE(hoja->findChild<QLabel*>("badgePorLimpiar"), nullptr);
    EXPECT_EQ(hoja->findChild<QLabel*>("chipArticulos")->text(), QStringLiteral("1 artículo"));
    EXPECT_TRUE(hoja->findChildren<QLabel*>("precioUnitario").isEmpty());
}

TEST_F(MesaOcupadaTest, TheFooterAndTheManagementMenuFollowTheRoleAndTheSaleState) {
    // presentes and ausentes are buttons of the sheet; menu and fueraDelMenu are those of the
    // management menu opened from it. An empty textoAgregar means that the add button is not
    // expected.
    struct Caso {
        const char* nombre;
        UserRole rol;
        EstadoVenta estado;
        QStringList presentes;
        QStringList ausentes;
        QString textoAgregar;
        QStringList menu;
        QStringList fueraDelMenu;
    };
    // Charging needs both an unpaid order and a role that may charge, so the waiter and the washer
    // do not get it. Once the order is paid, cleaning replaces charging, adding, the pre-bill and
    // the tip, and the table can no longer be changed.
    const std::vector<Caso> casos = {
        {"mesero con pedido por cobrar",
         UserRole::mesero,
         EstadoVenta::pendientePago,
         {"agregarMas", "imprimirPrecuenta", "botonPropina", "verDetalles", "gestionarMesa"},
         {"cobrarMesa", "limpiarMesa"},
         "Agregar más productos",
         {"cambiarMesa", "reimprimirComanda", "desasignarMesa"},
         {"liberarMotivos"}},
        {"lavador con pedido por cobrar",
         UserRole::lavador,
         EstadoVenta::pendientePago,
         {"agregarMas", "imprimirPrecuenta"},
         {"cobrarMesa"},
         "Agregar más productos",
         {"cambiarMesa"},
         {"liberarMotivos"}},
        {"cajero con pedido por cobrar",
         UserRole::cajero,
         EstadoVenta::pendientePago,
         {"cobrarMesa", "agregarMas", "imprimirPrecuenta", "botonPropina", "gestionarMesa"},
         {"limpiarMesa"},
         "Agregar más",
         {"cambiarMesa", "reimprimirComanda", "desasignarMesa", "liberarMotivos"},
         {}},
        {"administrador con pedido cobrado sin entregar",
         UserRole::admin,
         EstadoVenta::pagada,
         {"limpiarMesa", "verDetalles", "gestionarMesa"},
         {"cobrarMesa", "agregarMas", "imprimirPrecuenta", "botonPropina"},
         {},
         {"reimprimirComanda", "desasignarMesa"},
         {"cambiarMesa", "liberarMotivos"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        quien.rol = caso.rol;
        ventas = {ventaEnMesa("v1", caso.estado)};
        auto* hoja = abrirHoja(abrir());
        ASSERT_NE(hoja, nullptr);
        for (const auto& n : caso.presentes) {
            EXPECT_NE(boton(hoja, n), nullptr) << n.toStdString();
        }
        for (const auto& n : caso.ausentes) {
            EXPECT_EQ(boton(hoja, n), nullptr) << n.toStdString();
        }
        // Skipped when the text is empty, because boton() would then give null and reading its
        // text would crash.
        if (!caso.textoAgregar.isEmpty()) {
            EXPECT_EQ(boton(hoja, "agregarMas")->text(), caso.textoAgregar);
        }
        clicEn(hoja, "gestionarMesa");
        QWidget* menu = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (menu = visible<QWidget>("MenuGestionMesa")) != nullptr; }));
        EXPECT_TRUE(textos(menu).contains(QStringLiteral("Gestión de Mesa 1")));
        for (const auto& n : caso.menu) {
            EXPECT_NE(boton(menu, n), nullptr) << n.toStdString();
        }
        for (const auto& n : caso.fueraDelMenu) {
            EXPECT_EQ(boton(menu, n), nullptr) << n.toStdString();
        }
        // Closes the window with its menu, so the next case cannot find the menu of this one and
        // pass on its buttons.
        ventana.reset();
    }
}

TEST_F(MesaOcupadaTest, AFailedLoadOffersOnlyToRetryNeverToFreeTheTableOrSeatAnotherOrder) {
    ventas = {ventaEnMesa("v1", EstadoVenta::pendientePago)};
    fallosCarga = 1;
    auto* hoja = abrirHoja(abrir());
    ASSERT_NE(hoja, nullptr);
    EXPECT_NE(hoja->findChild<QLabel*>("errorVenta"), nullptr);
    // Each of these would act on an order that the sheet does not know. Freeing the table here,
    // for instance, could leave an unpaid bill without its table.
    for (const char* n : {"liberarVacia", "agregarMas", "cobrarMesa", "gestionarMesa", "limpiarMesa"}) {
        EXPECT_EQ(boton(hoja, n), nullptr) << n;
    }
    clicEn(hoja, "reintentarVenta");
    ASSERT_TRUE(waitUntil([&] { return !hoja->cargando() && boton(hoja, "cobrarMesa") != nullptr; }));
    // One failed load and one retry. A third would mean that the sheet also retried on its own.
    EXPECT_EQ(cargadas.size(), 2);
    EXPECT_TRUE(plano->estatus.empty()) << "nothing changed the table";
}

TEST_F(MesaOcupadaTest, CleaningMarksThePaidOrdersDeliveredThenFreesTheTableAndReloadsTheBoard) {
    // Two paid bills on one table: the sheet shows one of them, but cleaning has to close both.
    ventas = {ventaEnMesa("v2", EstadoVenta::pagada), ventaEnMesa("v3", EstadoVenta::pagada)};
    auto* pagina = abrir();
    auto* hoja = abrirHoja(pagina);
    ASSERT_NE(hoja, nullptr);
    clicEn(hoja, "limpiarMesa");
    const QStringList t = confirmarVisible();
    EXPECT_TRUE(
        t.contains(QStringLiteral("La mesa \"Mesa 1\" quedará disponible en verde para recibir a nuevos clientes.")));
    // The reload comes last in the sequence, so once it is logged the earlier steps can be
    // compared as a complete list. Both orders are marked before it, in the order of the board.
    ASSERT_TRUE(waitUntil([&] { return llamadas.contains("refrescar"); }));
    EXPECT_EQ(llamadas, (QStringList{"entregado:v2", "entregado:v3", "refrescar"}));
    ASSERT_FALSE(plano->estatus.empty());
    EXPECT_EQ(plano->estatus.back(), std::pair(QString("m1"), korvel::domain::MesaEstatus::libre));
    EXPECT_TRUE(waitUntil([&] { return visible<MesaOcupadaSheet>() == nullptr; }));
}

TEST_F(MesaOcupadaTest, ACancellationRefundsWhatWasPaidOnceWithTheGateAndTellsTheKitchen) {
    // llamadas is the full expected log and eventos the number of entries in the activity record:
    // one for the cancellation and a second for the refund. A refused authorization expects
    // neither a cancellation nor an event.
    struct Caso {
        const char* nombre;
        UserRole rol;
        EstadoVenta estado;
        bool agendada;
        std::optional<korvel::ui::AprobadorMesa> aprobador;
        QString texto;
        QStringList llamadas;
        std::size_t eventos;
        QString metodo;
        QString autorizador;
    };
    // 200 were paid, 50 of them from the wallet, so 150 goes back in cash. That is the amount in
    // this text and in the refund event, while registrarDevolucion is called with the 200.00 paid.
    const QString conReembolso = "Esta venta ya está pagada. Al cancelar deberás reembolsar $150.00 en efectivo al "
                                 "cliente y se registrará en el corte de caja.";
    const QString simple = "Esta acción cancelará permanentemente el pedido en el sistema.";
    // The administrator cancels directly and is recorded as the one who authorized, "u1". The
    // cashier's approval is recorded with method "pin" and the approver's id, "a9". An unpaid
    // order has nothing to give back, and a scheduled one gets no refund step even when paid.
    const std::vector<Caso> casos = {
        {"administrador, pagada 200 con 50 de billetera",
         UserRole::admin,
         EstadoVenta::pagada,
         false,
         std::nullopt,
         conReembolso,
         {"cancelar:v1", "cocinaCancelacion:v1", "devolucion:v1:200.00"},
         2,
         "admin_directo",
         "u1"},
        {"cajero con el PIN de un administrador",
         UserRole::cajero,
         EstadoVenta::pagada,
         false,
         korvel::ui::AprobadorMesa{"a9", "Ana"},
         conReembolso,
         {"autorizar:Cancelar pedido #F-v1", "cancelar:v1", "cocinaCancelacion:v1", "devolucion:v1:200.00"},
         2,
         "pin",
         "a9"},
        {"cajero sin autorización",
         UserRole::cajero,
         EstadoVenta::pagada,
         false,
         std::nullopt,
         conReembolso,
         {"autorizar:Cancelar pedido #F-v1"},
         0,
         "",
         ""},
        {"pedido por cobrar",
         UserRole::admin,
         EstadoVenta::pendientePago,
         false,
         std::nullopt,
         simple,
         {"cancelar:v1", "cocinaCancelacion:v1"},
         1,
         "admin_directo",
         "u1"},
        {"pedido agendado pagado",
         UserRole::admin,
         EstadoVenta::pagada,
         true,
         std::nullopt,
         simple,
         {"cancelar:v1", "cocinaCancelacion:v1"},
         1,
         "admin_directo",
         "u1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        quien.rol = caso.rol;
        aprobador = caso.aprobador;
        // The cases share one fixture, so the logs of the previous one have to go. Otherwise the
        // wait on the number of calls would end before this case has done anything.
        llamadas.clear();
        eventos.clear();
        resultados.clear();
        // The sheet opens on the pending order, which is read again in the state of the case (a paid order
        // waiting to be cleaned hides freeing from the menu).
        Venta v = ventaEnMesa("v1", caso.estado, EstadoPedido::entregado);
        v.montoPagado = caso.estado == EstadoVenta::pagada ? 200 : 0;
        v.montoBilletera = caso.estado == EstadoVenta::pagada ? 50 : 0;
        v.tipoEntrega = caso.agendada ? korvel::domain::TipoEntrega::agendar : korvel::domain::TipoEntrega::local;
        ventas = {ventaEnMesa("v1", EstadoVenta::pendientePago)};
        auto* hoja = abrirHoja(abrir());
        ASSERT_NE(hoja, nullptr);
        // The order is swapped under the open sheet and then loaded again. The options are opened
        // directly afterwards, because the menu does not offer them for a paid order.
        ventas = {v};
        hoja->recargarVenta();
        ASSERT_TRUE(waitUntil([&] { return !hoja->cargando(); }));
        hoja->mostrarOpcionesLiberar();
        elegir("pedidoCancelado");
        const QStringList t = confirmarVisible();
        EXPECT_TRUE(t.contains(caso.texto)) << t.join(" | ").toStdString();
        // The wait ends as soon as enough calls are logged. The pause after it leaves time for a
        // call too many, such as a second refund, which the exact comparison then catches.
        ASSERT_TRUE(waitUntil([&] { return llamadas.size() >= caso.llamadas.size(); }));
        QTest::qWait(30);
        EXPECT_EQ(llamadas, caso.llamadas);
        ASSERT_EQ(eventos.size(), caso.eventos);
        if (!eventos.empty()) {
            EXPECT_EQ(eventos[0].tipoEvento, QStringLiteral("cancelacion_pedido"));
            EXPECT_EQ(eventos[0].titulo, QStringLiteral("Cancelación Pedido #F-v1 (Mesa 1)"));
            EXPECT_EQ(eventos[0].metodoAutorizacion, caso.metodo);
            EXPECT_EQ(eventos[0].idAdminAutorizador.value_or(""), caso.autorizador);
        }
        // Just the cases with a refund have a second event. Its amount is the cash part, 200 - 50
        // = 150.
        if (eventos.size() == 2) {
            EXPECT_EQ(eventos[1].tipoEvento, QStringLiteral("devolucion_reembolso"));
            EXPECT_DOUBLE_EQ(eventos[1].monto, 150.0);
            EXPECT_EQ(eventos[1].descripcion,
                      QStringLiteral("Reembolso de $150.00 en efectivo por cancelación desde mesa Mesa 1."));
        }
        // A refused cancellation gives the page no result, so waiting for one would fail the case.
        if (caso.eventos > 0) {
            ASSERT_TRUE(waitUntil([&] { return !resultados.empty(); }));
            EXPECT_TRUE(std::holds_alternative<korvel::ui::SinMesa>(resultados.back()));
        }
        ventana.reset();
    }
}

TEST_F(MesaOcupadaTest, AWaiterCannotReachTheCancellation) {
    quien.rol = UserRole::mesero;
    ventas = {ventaEnMesa("v1", EstadoVenta::pendientePago)};
    auto* hoja = abrirHoja(abrir());
    ASSERT_NE(hoja, nullptr);
    clicEn(hoja, "gestionarMesa");
    QWidget* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = visible<QWidget>("MenuGestionMesa")) != nullptr; }));
    EXPECT_EQ(boton(menu, "liberarMotivos"), nullptr);
    // Even opened directly, the options leave cancelling out for a role that may not cancel.
    quien.rol = UserRole::cocinero;
    // The sheet was opened by a waiter and the role changes while it is open, so this also checks
    // that the role is read at the time of use.
    hoja->mostrarOpcionesLiberar();
    QWidget* opciones = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (opciones = visible<QWidget>("OpcionesLiberarMesa")) != nullptr; }));
    EXPECT_EQ(boton(opciones, "pedidoCancelado"), nullptr);
    // Forcing the table free remains on offer, which shows that the options did open and that
    // cancelling alone was left out.
    EXPECT_NE(boton(opciones, "forzarLibre"), nullptr);
}

TEST_F(MesaOcupadaTest, DetachingKeepsTheOtherBillsOfTheTableAndUsesThePhoneWhenTheNameIsBlank) {
    Venta v = ventaEnMesa("v1", EstadoVenta::pendientePago);
    // A name made of spaces counts as missing. The phone is used next, trimmed, although the order
    // also has a recipient's name, and the confirmation shows that same phone.
    v.nombreClienteMostrador = QStringLiteral("   ");
    v.nombreDestinatario = QStringLiteral("Otro nombre");
    v.telefonoCliente = QStringLiteral(" 5512345678 ");
    // v3 is a second unpaid bill on the same table, so detaching v1 must not free it.
    ventas = {v, ventaEnMesa("v3", EstadoVenta::pendientePago)};
    auto* hoja = abrirHoja(abrir());
    ASSERT_NE(hoja, nullptr);
    clicEn(hoja, "gestionarMesa");
    elegir("desasignarMesa");
    const QStringList t = confirmarVisible();
    EXPECT_TRUE(t.contains(QStringLiteral("El pedido continuará activo en el Centro de Pedidos a nombre de "
                                          "\"5512345678\" y la mesa \"Mesa 1\" quedará disponible.")))
        << t.join(" | ").toStdString();
    ASSERT_TRUE(waitUntil([&] { return !llamadas.isEmpty(); }));
    // No new table and no name are passed on, just the phone: the blank name must not travel as
    // three spaces.
    EXPECT_EQ(llamadas, QStringList{"transferir:v1>-|-|5512345678"});
    // Freeing the table would come after the transfer, so the test gives it time to happen before
    // it looks through every recorded state.
    QTest::qWait(50);
    for (const auto& [id, estatus] : plano->estatus) {
        EXPECT_FALSE(id == "m1" && estatus == korvel::domain::MesaEstatus::libre)
            << "the other open bill keeps the table";
    }
    EXPECT_TRUE(resultados.empty()) << "the page stays open";
}

TEST_F(MesaOcupadaTest, AtExactly750TheSummaryIsADialogAndBelowABottomSheet) {
    ventas = {ventaEnMesa("v1", EstadoVenta::pendientePago)};
    // The two widths sit on either side of the limit: 750 already gets the dialog and 749 still
    // gets the bottom sheet.
    for (const int ancho : {750, 749}) {
        SCOPED_TRACE(ancho);
        auto* hoja = abrirHoja(abrir(false, ancho));
        ASSERT_NE(hoja, nullptr);
        auto* panel = korvel::ui::BottomSheet::of(hoja)->panel();
        // The panel's place is worked out relative to the window, which is 760 high.
        // QRect::bottom() is the last row inside, so a panel touching the edge ends at 759 and
        // passes the limit of 758, while the dialog has to end above 750.
        const QRect r(panel->mapTo(ventana.get(), QPoint(0, 0)), panel->size());
        if (ancho == 750) {
            EXPECT_LT(r.bottom(), ventana->height() - 10) << "a centred card";
        } else {
            EXPECT_GE(r.bottom(), ventana->height() - 2) << "rises from the bottom edge";
        }
        ventana.reset();
    }
}

TEST_F(MesaOcupadaTest, TheQuickStateMenuOffersWhatEachStateAllows) {
    // Set before the page opens so that the first load sees them. m1 keeps its free state, which
    // gives one table for each of the three cases.
    plano->mesas["n1"][1].estatus = korvel::domain::MesaEstatus::ocupada;
    plano->mesas["n1"][2].estatus = korvel::domain::MesaEstatus::porLimpiar;
    struct Caso {
        QString mesa;
        QString nombre;
        QStringList presentes;
        QStringList ausentes;
        QString estado;
    };
    const std::vector<Caso> casos = {
        {"m1", "Mesa 1", {"marcarOcupada"}, {"marcarLibre"}, "Estado actual: Disponible"},
        {"m2", "m2", {"marcarLibre"}, {"marcarOcupada"}, "Estado actual: Ocupada"},
        {"m3", "m3", {"marcarOcupada", "marcarLibre"}, {}, "Estado actual: Por limpiar"},
    };
    auto* pagina = abrir();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mesa.toStdString());
        QWidget* menu = nullptr;
        // The table's name is checked as well, so a menu still open for the previous table does
        // not count.
        const auto abierto = [&] {
            menu = visible<QWidget>("MenuEstadoMesa");
            return menu != nullptr && textos(menu).contains(caso.nombre);
        };
        if (caso.mesa == "m1") {
            // A real secondary click on the first table; the view may still be settling, so it is repeated.
            for (int intento = 0; intento < 4 && !abierto(); ++intento) {
                auto* item = pagina->canvas()->itemMesa(caso.mesa);
                QTest::mouseClick(pagina->canvas()->viewport(), Qt::RightButton, {},
                                  pagina->canvas()->mapFromScene(item->sceneBoundingRect().center()));
                // The result is ignored because the loop tests abierto again, up to four tries of
                // 1500 ms each. A failure is reported by the assertion after the branches.
                waitUntil(abierto, 1500);
            }
        } else {
            // The signal is sent by hand for the other two tables, so they test what the menu
            // offers and not the click. The empty point is enough, as no position is checked.
            emit pagina->canvas()->menuMesa(caso.mesa, QPoint());
            waitUntil(abierto, 3000);
        }
        ASSERT_TRUE(abierto());
        EXPECT_TRUE(textos(menu).contains(caso.estado));
        for (const auto& n : caso.presentes) {
            EXPECT_NE(boton(menu, n), nullptr) << n.toStdString();
        }
        for (const auto& n : caso.ausentes) {
            EXPECT_EQ(boton(menu, n), nullptr) << n.toStdString();
        }
        if (caso.mesa == "m2") {
            // Occupied without active sales: freed at once, no question.
            auto* libre = boton(menu, "marcarLibre");
            ASSERT_NE(libre, nullptr);
            QTest::mouseClick(libre, Qt::LeftButton);
            // The menu of m1 was closed without a choice, so the first recorded state has to come
            // from this click.
            ASSERT_TRUE(waitUntil([&] { return !plano->estatus.empty(); }));
            EXPECT_EQ(plano->estatus.back(), std::pair(QString("m2"), korvel::domain::MesaEstatus::libre));
            EXPECT_EQ(visible<QWidget>("ConfirmacionMesas"), nullptr);
        } else {
            // Closes the menu without choosing, so the state of the table stays as it was.
            korvel::ui::BottomSheet::of(menu)->finish();
        }
        // Two menus at once would make the next search uncertain, so the loop goes on when this
        // one has gone.
        ASSERT_TRUE(waitUntil([&] { return visible<QWidget>("MenuEstadoMesa") == nullptr; }));
    }
}

} // namespace
