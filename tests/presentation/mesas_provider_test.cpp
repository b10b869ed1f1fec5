// The floor-plan and reservations holders over scripted repositories: one reload at a time, doorbells that
// only ring for the area on screen, drags that survive reloads, the placement and snapping rules, the state
// a table takes from its orders, and the time questions of reservations under a fixed clock.

#include "app/core/utils/clock.h"
#include "app/domain/repositories/areas_repository.h"
#include "app/domain/repositories/mesas_repository.h"
#include "app/domain/repositories/reservaciones_repository.h"
#include "app/domain/repositories/secciones_repository.h"
#include "app/presentation/providers/mesas/mesas_reglas.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "tests/presentation/mesas_fakes.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

using korvel::core::Subscription;
using korvel::domain::AreaMesa;
using korvel::domain::EstadoPedido;
using korvel::domain::EstadoVenta;
using korvel::domain::EstatusReservacion;
using korvel::domain::Mesa;
using korvel::domain::MesaEstatus;
using korvel::domain::MesaForma;
using korvel::domain::Reservacion;
using korvel::domain::SeccionArea;
using korvel::domain::Venta;
using korvel::ui::MesasProvider;
using korvel::ui::ReservacionesProvider;
namespace reglas = korvel::ui::mesas;
using korvel::test::mesas::mesa;
using korvel::test::mesas::Plano;
using korvel::test::mesas::Timbres;

namespace {

using korvel::test::waitUntil;

// The assertion returns from this helper alone; the calling test carries on after a timeout, with
// the failure recorded.
void esperar(QFuture<void> f) {
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
}

// Business n1 has two areas and three tables, two in salon and one in terraza, while n2 has no
// rows at all. Members are destroyed in reverse order, so the provider goes before the doorbells
// that its subscriptions point into.
class MesasProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        plano = std::make_shared<Plano>();
        plano->areas["n1"] = {AreaMesa{"salon", "Salón", true, 0}, AreaMesa{"terraza", "Terraza", true, 1}};
        plano->mesas["n1"] = {mesa("m-a", "salon", 2000, 2000), mesa("m-b", "salon", 2200, 2000),
                              mesa("m-t", "terraza", 2400, 2400)};
        // One object serves as all three repositories, so a single lock and a single read count
        // cover the whole load.
        provider = std::make_unique<MesasProvider>(plano, plano, plano, timbres.comoTimbres());
    }
    // Lets background work end while the provider and the fakes still exist.
    void TearDown() override { provider->esperarTrabajador(); }

    std::shared_ptr<Plano> plano;
    Timbres timbres;
    std::unique_ptr<MesasProvider> provider;
};

// Both halves use the gate to freeze a load at a known point, so the overlap does not depend on
// thread timing.
TEST_F(MesasProviderTest, RefreshesDuringALoadShareItAndALateLoadOfAnotherBusinessIsDropped) {
    plano->compuerta.cerrada = true;
    auto primero = provider->setNegocioContext("n1");
    // Once the count is 1 the load is inside the repository and held there, so the two refreshes
    // below surely arrive while it runs.
    ASSERT_TRUE(waitUntil([&] { return plano->lecturas == 1; }));
    auto f2 = provider->refresh();
    auto f3 = provider->refresh();
    plano->compuerta.abrir();
    esperar(primero);
    esperar(f2);
    esperar(f3);
    EXPECT_EQ(plano->lecturas, 1) << "three calls, one load";
    EXPECT_EQ(provider->selectedAreaId(), QStringLiteral("salon"));
    EXPECT_FALSE(provider->isLoading());
    // m-a and m-b; m-t belongs to terraza and is filtered out.
    EXPECT_EQ(provider->mesasDelArea().size(), 2u);

    // A load for n1 still running when the business changes never shows n1's tables for n2.
    plano->compuerta.cerrada = true;
    auto tardio = provider->refresh();
    // Wait for the second n1 load to be held before switching, otherwise it might not have started
    // and nothing would be late.
    ASSERT_TRUE(waitUntil([&] { return plano->lecturas == 2; }));
    auto cambio = provider->setNegocioContext("n2");
    // The old tables go as soon as the business changes, before any answer for n2 arrives.
    EXPECT_TRUE(provider->mesas().empty());
    EXPECT_TRUE(provider->isLoading());
    plano->compuerta.abrir();
    // The future of the dropped load must still finish, or whoever waits on it would hang.
    esperar(tardio);
    esperar(cambio);
    EXPECT_TRUE(provider->mesas().empty());
    // n2 loaded with no areas or tables, which is what asks for onboarding.
    EXPECT_TRUE(provider->needsOnboarding());
}

// Doorbells are found by their path, which holds both the business and the area, so the test can
// check which area is being listened to.
TEST_F(MesasProviderTest, OnlyTheDoorbellOfTheAreaOnScreenReloadsAndLeavingEndsIt) {
    esperar(provider->enterMesasScreen("n1"));
    const QString salon = QStringLiteral("negocios/n1/signals/mesas/salon");
    ASSERT_EQ(timbres.activos.count(salon), 1u);
    // Take the count just before ringing, so the check measures the ring and not the reads made by
    // entering the screen.
    const int antes = plano->lecturas;
    esperar(timbres.activos[salon]());
    EXPECT_EQ(plano->lecturas, antes + 1);

    esperar(provider->selectArea("terraza"));
    EXPECT_EQ(timbres.activos.count(salon), 0u) << "moved to the new area";
    EXPECT_EQ(timbres.activos.size(), 1u);
    // A fresh baseline, so the result does not depend on whether selecting an area reads the
    // tables.
    const int tras = plano->lecturas;
    esperar(timbres.activos.begin()->second());
    EXPECT_EQ(plano->lecturas, tras + 1);

    // Copied out because leaving erases the entry; the copy plays a ring that was already under
    // way.
    auto anillo = timbres.activos.begin()->second;
    provider->exitMesasScreen();
    EXPECT_TRUE(timbres.activos.empty());
    // An empty function means that the reconnection subscription has ended as well.
    EXPECT_FALSE(timbres.reconectar);
    esperar(anillo()); // a ring already on its way after leaving
    // The late ring returns a future that finishes, but it reads nothing.
    EXPECT_EQ(plano->lecturas, tras + 1);
}

// Moves are offsets added to the current place. From (2000, 2000), the first gives (2130, 1960).
// The second would reach x = 7130 and is held at 5000 - 80 = 4920, with y unchanged.
TEST_F(MesasProviderTest, AReloadDuringADragKeepsTheBoxUnderTheFingerAndTheSaveClearsIt) {
    esperar(provider->setNegocioContext("n1"));
    provider->moveMesaLocally("m-a", 130, -40);
    provider->moveMesaLocally("m-a", 5000, 0); // clamped at the plan's edge
    // The repository still answers with (2000, 2000) for m-a; the unsaved local place must win
    // over it.
    esperar(provider->refresh());
    auto m = provider->mesa("m-a");
    EXPECT_DOUBLE_EQ(m->posX, 5000 - m->ancho);
    EXPECT_DOUBLE_EQ(m->posY, 1960);
    esperar(provider->saveCurrentMesaPosition("m-a"));
    ASSERT_EQ(plano->layouts.size(), 1u);
    EXPECT_DOUBLE_EQ(plano->layouts[0].posX, 4920) << "tables are not snapped";
    esperar(provider->refresh());
    // The fake records the save without changing its stored rows, so seeing 2000 again proves that
    // the local place was let go.
    EXPECT_DOUBLE_EQ(provider->mesa("m-a")->posX, 2000) << "after the save the stored place shows";
}

// The left edge of the box comes from the section at 37.5 and the right edge from m-b, 180 + 80 =
// 260. The section also sets top and bottom, 10 and 10 + 200 = 210. Tables and sections are
// therefore measured together and moved by one common offset, (2351.25, 2390).
TEST_F(MesasProviderTest, ALayoutInTheTopLeftCornerIsCentredOnceAndSectionsSnapOnSave) {
    plano->mesas["n1"] = {mesa("m-a", "salon", 40, 40), mesa("m-b", "salon", 180, 40)};
    SeccionArea s;
    s.id = "s1";
    s.idArea = QStringLiteral("salon");
    s.posX = 37.5;
    s.posY = 10;
    s.ancho = 97;
    s.alto = 200;
    plano->secciones["n1"] = {s};
    esperar(provider->setNegocioContext("n1"));
    provider->esperarTrabajador();
    // Centring also saves the moved tables, one layout for each of the two.
    ASSERT_TRUE(waitUntil([&] { return plano->layouts.size() == 2; }));
    // Box (37.5, 10)-(260, 210): centre (148.75, 110) moves to (2500, 2500).
    EXPECT_DOUBLE_EQ(provider->mesa("m-a")->posX, 40 + 2351.25);
    EXPECT_DOUBLE_EQ(provider->mesa("m-a")->posY, 40 + 2390);
    ASSERT_TRUE(waitUntil([&] { return plano->layoutsSeccion.size() == 1; }));
    // Centred once: the next reload (stored rows still in the corner) moves nothing.
    esperar(provider->refresh());
    provider->esperarTrabajador();
    // Runs whatever is queued for this thread, so an unwanted second centring would have its
    // chance to show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(plano->layouts.size(), 2u);

    // 37.5 / 15 = 2.5 rounds away from zero to 3 (45); 97 -> 90.
    provider->moveSeccionLocally("s1", 0, 0);
    // The zero move leaves the section at its reloaded place, so the save snaps 37.5 and not the
    // centred position. Vertically 10 / 15 = 0.67 rounds to 1, giving 15; for the width 97 / 15 =
    // 6.47 rounds to 6, giving 90.
    esperar(provider->saveCurrentSeccionLayout("s1"));
    const auto guardada = plano->layoutsSeccion.back();
    EXPECT_DOUBLE_EQ(guardada.posX, 45);
    EXPECT_DOUBLE_EQ(guardada.ancho, 90);
    EXPECT_DOUBLE_EQ(guardada.posY, 15);
}

// The local change is checked before waiting on the future; after that, lists of sales are turned
// into a table state.
TEST_F(MesasProviderTest, AStateChangeIsLocalAtOnceAndOrdersDecideTheState) {
    esperar(provider->setNegocioContext("n1"));
    auto cambio = provider->marcarMesaOcupada("m-a");
    EXPECT_EQ(provider->mesa("m-a")->estatus, MesaEstatus::ocupada) << "before the repository answers";
    esperar(cambio);

    const auto venta = [](const QString& id, EstadoVenta ev, EstadoPedido ep) {
        Venta v;
        v.idVenta = id;
        v.idMesa = QStringLiteral("m-a");
        v.estadoVenta = ev;
        v.estadoPedido = ep;
        return v;
    };
    const Venta pendiente = venta("v1", EstadoVenta::pendientePago, EstadoPedido::recibido);
    const Venta pagadaSinEntregar = venta("v2", EstadoVenta::pagada, EstadoPedido::preparado);
    const Venta entregada = venta("v3", EstadoVenta::pagada, EstadoPedido::entregado);
    const Venta cancelada = venta("v4", EstadoVenta::cancelada, EstadoPedido::recibido);
    struct Caso {
        std::vector<Venta> ventas;
        std::optional<QString> excluir;
        MesaEstatus esperado;
    };
    // A sale awaiting payment makes the table ocupada even beside a paid one. Paid but not
    // delivered gives porLimpiar. Leaving v2 out empties the list, so the table is libre, and
    // delivered or cancelled sales do not hold it either.
    const Caso casos[] = {
        {{pendiente, pagadaSinEntregar}, std::nullopt, MesaEstatus::ocupada},
        {{pagadaSinEntregar}, std::nullopt, MesaEstatus::porLimpiar},
        {{pagadaSinEntregar}, QStringLiteral("v2"), MesaEstatus::libre},
        {{entregada, cancelada}, std::nullopt, MesaEstatus::libre},
    };
    // The cases run in order on one provider, so each starts from the state left by the one
    // before.
    for (const auto& c : casos) {
        esperar(provider->sincronizarEstatusDesdeVentas("m-a", c.ventas, c.excluir));
        EXPECT_EQ(provider->mesa("m-a")->estatus, c.esperado);
        // The last state recorded by the repository must match the local one.
        EXPECT_EQ(plano->estatus.back().second, c.esperado);
    }
}

TEST(MesasReglasTest, PlacingANewTable) {
    const auto fila = [](double x, double y, MesaForma f = MesaForma::cuadrada) { return mesa("x", "a", x, y, f); };
    // Without a point the place follows from the tables in the area; with one, the new table is
    // centred on it.
    struct Caso {
        const char* que;
        MesaForma forma;
        std::vector<Mesa> area;
        std::optional<QPointF> punto;
        QPointF esperado;
    };
    // An empty area uses the centre (2500, 2500) less half of 120 x 70. Otherwise the last table
    // in the list leads: 1000 + 80 + 25 = 1105. From 3450 that would be 3555, past 3500, so a new
    // row starts at x = 2000 and y = 500 + 80 + 25 = 605. A tap at (0, 4990) gives (-40, 4950),
    // held to 20 and 5000 - 80 - 20 = 4900. In the last case (2000, 605) is already taken, so 25
    // is added both ways.
    const Caso casos[] = {
        {"empty area, rectangular", MesaForma::rectangular, {}, std::nullopt, {2440, 2465}},
        {"after the last table", MesaForma::cuadrada, {fila(1000, 500)}, std::nullopt, {1105, 500}},
        {"new row past 3500", MesaForma::cuadrada, {fila(3450, 500)}, std::nullopt, {2000, 605}},
        {"centred on the tap", MesaForma::redonda, {}, QPointF(300, 300), {260, 260}},
        {"kept 20 from the edge", MesaForma::cuadrada, {}, QPointF(0, 4990), {20, 4900}},
        {"moved off a table below it",
         MesaForma::cuadrada,
         {fila(2000, 605), fila(3450, 500)},
         std::nullopt,
         {2025, 630}},
    };
    for (const auto& c : casos) {
        const QPointF p = reglas::posicionNuevaMesa(reglas::tamanoPorForma(c.forma), c.area, c.punto);
        EXPECT_EQ(p, c.esperado) << c.que << ": " << p.x() << ", " << p.y();
    }
    // A tap right on a table's corner moves the new one 25 down and right.
    const QPointF p = reglas::posicionNuevaMesa({80, 80}, {fila(2460, 2460)}, QPointF(2500, 2500));
    // The tap less half the size is 2500 - 40 = 2460, exactly the corner of the existing table;
    // adding 25 gives 2485.
    EXPECT_EQ(p, QPointF(2485, 2485));
}

// --- reservations ------------------------------------------------------------------------------------------

struct Reservas : korvel::domain::ReservacionesRepository {
    std::mutex m;
    std::vector<Reservacion> filas;
    std::vector<std::pair<int, std::vector<Reservacion>>> respuestas; // delay ms, rows
    std::atomic<int> llamadas{0};
    std::vector<Reservacion> getReservaciones(const QString&) override {
        // Counted on entry, so the count tells how many calls have started, not how many have
        // answered.
        const int n = llamadas++;
        std::vector<Reservacion> r;
        int pausa = 0;
        {
            std::lock_guard l(m);
            if (n < int(respuestas.size())) {
                pausa = respuestas[n].first;
                r = respuestas[n].second;
            } else {
                r = filas;
            }
        }
        // Sleeps without holding the lock, so a slow answer cannot hold up a quicker one asked for
        // later.
        QThread::msleep(pausa);
        return r;
    }
    Reservacion crearReservacion(const Reservacion& r) override {
        std::lock_guard l(m);
        Reservacion c = r;
        c.id = "r-nueva";
        filas.push_back(c);
        return c;
    }
    void editarReservacion(const Reservacion&) override {}
    void actualizarEstatus(EstatusReservacion, const std::optional<QString>&, const QString&) override {}
    std::vector<Reservacion> getReservacionesEntrantesB2C(const QString&) override { return {}; }
    void aceptarReservacionB2C(const QString&, bool) override {}
    void rechazarReservacionB2C(const QString&, const std::optional<QString>&, const std::optional<QString>&) override {
    }
    void marcarAnticipoVerificado(const QString&, bool) override {}
};

// By default a confirmed booking made at the point of sale; the tests pass pendiente with b2c for
// an online request that is still open.
Reservacion reserva(const QString& id, const QDateTime& cuando, int minutos, const QStringList& mesas,
                    EstatusReservacion e = EstatusReservacion::confirmada, const QString& origen = "pos") {
    Reservacion r;
    r.id = id;
    r.fechaHora = cuando;
    r.duracionMinutos = minutos;
    r.mesasIds = mesas;
    r.estatus = e;
    r.origen = origen;
    return r;
}

class ReservacionesProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reads the member on each call, so a test moves time by assigning to ahora. It captures
        // this, which is why TearDown resets the clock before the fixture is gone.
        korvel::core::Clock::setOverride([this] { return ahora; });
        repo = std::make_shared<Reservas>();
    }
    void TearDown() override { korvel::core::Clock::reset(); }
    std::unique_ptr<ReservacionesProvider> cargado(std::vector<Reservacion> filas) {
        repo->filas = std::move(filas);
        auto p = std::make_unique<ReservacionesProvider>(repo, timbres.comoTimbres());
        p->start("n1");
        // EXPECT is used because ASSERT cannot return from a function that gives back a value. The
        // call count ends the wait when the scripted list is empty; the next wait covers the time
        // until the load is done.
        EXPECT_TRUE(waitUntil([&] { return !p->reservaciones().empty() || repo->llamadas > 0; }));
        waitUntil([&] { return !p->isLoading(); });
        return p;
    }
    const QDate hoy{2027, 3, 10};
    QDateTime a(int h, int m) const { return QDateTime(hoy, QTime(h, m), Qt::LocalTime); }
    QDateTime ahora = QDateTime(QDate(2027, 3, 10), QTime(12, 0), Qt::LocalTime);
    std::shared_ptr<Reservas> repo;
    Timbres timbres;
};

// Occupied time runs from the start up to but not including the end, and lengths are held between
// 15 and 480 minutes. So r1 covers 20:00 to 21:30, r2 18:00 to 18:15 and r3 10:00 to 18:00. The
// cancelled r4 takes no table, while the pending r5 does.
TEST_F(ReservacionesProviderTest, TablesTakenInASlot) {
    auto p = cargado({reserva("r1", a(20, 0), 90, {"T1"}), reserva("r2", a(18, 0), 5, {"T2"}),
                      reserva("r3", a(10, 0), 600, {"T3"}),
                      reserva("r4", a(20, 0), 90, {"T4"}, EstatusReservacion::cancelada),
                      reserva("r5", a(20, 0), 90, {"T5"}, EstatusReservacion::pendiente, "b2c")});
    struct Caso {
        const char* que;
        QDateTime inicio;
        int minutos;
        std::optional<QString> excluir;
        QSet<QString> esperado;
    };
    // The 17:59 case shows that the minimum applies to the slot asked about as well: 1 minute
    // counts as 15, so it runs to 18:14 and meets r2 at 18:00 besides r3.
    const Caso casos[] = {
        {"touching the end does not overlap", a(21, 30), 60, std::nullopt, {}},
        {"one minute earlier does (the pending b2c too)", a(21, 29), 60, std::nullopt, {"T1", "T5"}},
        {"a 5-minute booking lasts 15", a(18, 14), 10, std::nullopt, {"T2"}},
        {"and not 16", a(18, 15), 10, std::nullopt, {}},
        {"600 minutes count as 480", a(17, 59), 1, std::nullopt, {"T3", "T2"}},
        {"so it is over at 18:00", a(18, 15), 30, std::nullopt, {}},
        {"480 ends at 18:00", a(18, 0), 1, std::nullopt, {"T2"}},
        {"the edited booking leaves itself out; pending b2c blocks", a(20, 0), 30, QStringLiteral("r1"), {"T5"}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(p->mesasOcupadasEnHorario(c.inicio, c.minutos, c.excluir), c.esperado) << c.que;
    }
}

// With 30 minutes of margin, a booking at 14:00 warns from 13:30 to 14:30, both ends included. The
// next booking must lie strictly after the clock, so at 14:00 it no longer counts as coming.
TEST_F(ReservacionesProviderTest, TodaysWarningWindowsAndTheNextBooking) {
    // The booking for tomorrow is on T1 as well, so the last case also shows that neither question
    // looks past today.
    const auto lista = std::vector<Reservacion>{
        reserva("r1", a(14, 0), 90, {"T1"}), reserva("b2c", a(14, 0), 90, {"T2"}, EstatusReservacion::pendiente, "b2c"),
        reserva("sin", a(14, 0), 90, {}), reserva("manana", a(14, 0).addDays(1), 90, {"T1"})};
    auto p = cargado(lista);
    struct Caso {
        QTime hora;
        bool enVentana;
        bool proxima;
    };
    const Caso casos[] = {{QTime(13, 29), false, true},
                          {QTime(13, 30), true, true},
                          {QTime(14, 0), true, false},
                          {QTime(14, 30), true, false},
                          {QTime(14, 31), false, false}};
    for (const auto& c : casos) {
        // Only the clock moves; the bookings stay as loaded, so the answers must be worked out at
        // the time of asking.
        ahora = QDateTime(hoy, c.hora, Qt::LocalTime);
        EXPECT_EQ(p->reservacionEnVentanaAviso("T1", 30).has_value(), c.enVentana) << c.hora.toString().toStdString();
        EXPECT_EQ(p->proximaReservacionHoyEnMesa("T1").has_value(), c.proxima) << c.hora.toString().toStdString();
        const auto hoyLista = p->reservacionesEnVentanaAvisoHoy(30);
        ASSERT_EQ(hoyLista.size(), c.enVentana ? 1u : 0u) << "pending b2c and table-less bookings never warn";
        // T2 has nothing but the pending online request. Such a request blocks a slot, as the
        // previous test shows, yet gives no warning.
        EXPECT_FALSE(p->reservacionEnVentanaAviso("T2", 30).has_value());
    }
}

TEST_F(ReservacionesProviderTest, AnOlderAnswerNeverReplacesANewerOneAndStartSubscribesOnce) {
    // Call 0 answers at once, call 1 after 300 ms and call 2 at once, so the answer to call 1
    // arrives last although it was asked for before call 2.
    repo->respuestas = {{0, {reserva("primera", a(9, 0), 60, {"T1"})}},
                        {300, {reserva("vieja", a(9, 0), 60, {"T1"})}},
                        {0, {reserva("nueva", a(9, 0), 60, {"T1"})}}};
    ReservacionesProvider p(repo, timbres.comoTimbres());
    p.start("n1");
    ASSERT_TRUE(waitUntil([&] { return !p.reservaciones().empty(); }));
    p.start("n1"); // the repeat only reloads: the slow, older answer
    EXPECT_EQ(timbres.suscripciones, 1);
    // Gives the repeated start time to reach the repository and take the slow reply; otherwise the
    // refresh could take that one and the order would be lost.
    QThread::msleep(20);
    esperar(p.refresh()); // the newer, quick answer
    ASSERT_EQ(p.reservaciones().size(), 1u);
    EXPECT_EQ(p.reservaciones().front().id, QStringLiteral("nueva"));
    ASSERT_TRUE(waitUntil([&] { return repo->llamadas == 3; }));
    // Longer than the 300 ms delay, so the slow answer is back before the queued events are run
    // and the list is checked again.
    QThread::msleep(350);
    QCoreApplication::processEvents();
    ASSERT_EQ(p.reservaciones().size(), 1u);
    EXPECT_EQ(p.reservaciones().front().id, QStringLiteral("nueva")) << "the late, older answer is dropped";

    // Creating needs a business, and "CLEAR"-style blank table ids give no table.
    p.stop();
    ReservacionesProvider::NuevaReservacion d;
    d.idMesa = QString();
    auto f = p.crearReservacion(d);
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    // The error travels inside the future: it finishes normally and the exception comes out when
    // the result is waited for.
    EXPECT_ANY_THROW(f.waitForFinished());
}

} // namespace
