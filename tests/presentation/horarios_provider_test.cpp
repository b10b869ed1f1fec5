// The opening-hours holder over a repository whose answers the test holds back: start with the same business
// does nothing, another business reloads and drops the former one's late answer, the minute tick flips the open
// flag on the lists in memory and re-reads only after 15 minutes, and an edit reloads or fails with its error.

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/horarios_provider.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using ms = std::chrono::milliseconds;

// Each business's hours; reads can be held until released; counts reads and writes.
class Horas : public domain::HorariosRepository {
public:
    std::vector<domain::HorarioEstandar> getHorarios(const QString& idNegocio) override {
        std::unique_lock lock(_mutex);
        // The count goes up before the wait, so a test can tell that a held read has begun while
        // its answer is still kept back.
        ++lecturas;
        // Waiting gives up the mutex, so reads of other businesses, writes and soltar() still get
        // through. The condition is tested first, and a business that is not held passes without
        // blocking.
        _liberado.wait(lock, [&] { return !_retener.contains(idNegocio); });
        return _horarios[idNegocio];
    }
    std::vector<domain::ExcepcionHorario> getExcepciones(const QString&) override { return {}; }
    // The day is replaced as a whole: its rows are erased and one is added per period, so empty
    // turnos leave the day without hours. The periods the caller says it had read are only
    // recorded here, not compared.
    void guardarHorariosDia(int dia, const QString& idNegocio, const Turnos& turnos, const Turnos& leidos) override {
        std::lock_guard lock(_mutex);
        // Thrown before anything changes, so a failed write leaves the stored day and
        // ultimosLeidos as they were.
        if (fallarEscritura) {
            throw core::InvalidStateError(u"sin red"_s);
        }
        ultimosLeidos = leidos;
        auto& lista = _horarios[idNegocio];
        std::erase_if(lista, [dia](const auto& h) { return h.diaSemana == dia; });
        for (const auto& [a, c] : turnos) {
            lista.push_back({dia, a, c});
        }
    }
    domain::ExcepcionHorario crearExcepcion(const QDateTime&, const QDateTime&, const QString&) override { return {}; }
    void eliminarExcepcion(const QString&, const QString&) override {}

    void poner(const QString& negocio, std::vector<domain::HorarioEstandar> h) {
        std::lock_guard lock(_mutex);
        _horarios[negocio] = std::move(h);
    }
    void retener(const QString& negocio) {
        std::lock_guard lock(_mutex);
        _retener.insert(negocio);
    }
    // The set is emptied under the lock and the waiting reads are woken after it is released. Each
    // one then tests its condition again and returns its answer.
    void soltar() {
        {
            std::lock_guard lock(_mutex);
            _retener.clear();
        }
        _liberado.notify_all();
    }

    // Atomic because the tests read it without taking the mutex.
    std::atomic<int> lecturas{0};
    bool fallarEscritura = false;
    Turnos ultimosLeidos;

private:
    std::mutex _mutex;
    std::condition_variable _liberado;
    QSet<QString> _retener;
    QHash<QString, std::vector<domain::HorarioEstandar>> _horarios;
};

class HorariosProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override reads ahora at each call, so a test moves the time by assigning to it. It
        // captures the fixture, which is why TearDown resets it.
        core::Clock::setOverride([this] { return ahora; });
        // Wednesday 2026-12-16, open 09:00 to 18:00.
        repo->poner(u"neg-a"_s, {{3, u"09:00:00"_s, u"18:00:00"_s}});
        // An opening time other than that of neg-a lets a test tell whose single row is shown.
        repo->poner(u"neg-b"_s, {{3, u"19:00:00"_s, u"23:00:00"_s}});
    }
    void TearDown() override {
        // Release comes first: a read still held on a pool thread would keep waitForDone() from
        // returning.
        repo->soltar();
        QThreadPool::globalInstance()->waitForDone();
        core::Clock::reset();
    }
    bool cargado() {
        return test::waitUntil([&] { return !horarios.isLoading(); });
    }

    QDateTime ahora{QDate(2026, 12, 16), QTime(17, 59)};
    test::RelojManual reloj;
    std::shared_ptr<Horas> repo = std::make_shared<Horas>();
    // Declared last because its initialiser uses repo and reloj; members are built in order of
    // declaration and destroyed in reverse.
    HorariosProvider horarios{repo, nullptr, reloj.fabrica()};
};

TEST_F(HorariosProviderTest, TheMinuteTickClosesOnTheListsInMemoryAndReReadsOnlyAfterFifteenMinutes) {
    horarios.start(u"neg-a"_s);
    ASSERT_TRUE(cargado());
    EXPECT_TRUE(horarios.estaAbierto());
    EXPECT_TRUE(horarios.tickActivo());
    const int lecturas = repo->lecturas;

    horarios.start(u"neg-a"_s); // the same business while running: nothing
    EXPECT_FALSE(horarios.isLoading());
    EXPECT_EQ(repo->lecturas, lecturas);

    // 18:00:00 is still open; 18:00:01 after the next tick is closed, with no read.
    ahora = QDateTime(QDate(2026, 12, 16), QTime(18, 0, 0));
    // Time and timers move apart: ahora sets what the clock says, avanzar() lets the minute tick
    // fire.
    reloj.avanzar(ms(60'000));
    EXPECT_TRUE(horarios.estaAbierto());
    ahora = ahora.addSecs(1);
    reloj.avanzar(ms(60'000));
    EXPECT_FALSE(horarios.estaAbierto());
    EXPECT_EQ(repo->lecturas, lecturas);

    // Fifteen minutes after the load the tick reads again, quietly.
    ahora = QDateTime(QDate(2026, 12, 16), QTime(17, 59)).addSecs(15 * 60);
    // It is now 18:14, exactly 15 minutes after the load at 17:59, so the limit itself already
    // counts as due.
    reloj.avanzar(ms(60'000));
    EXPECT_FALSE(horarios.isLoading());
    EXPECT_TRUE(test::waitUntil([&] { return repo->lecturas == lecturas + 1; }));
}

TEST_F(HorariosProviderTest, ASwitchDuringALoadDropsTheFormerBusinessesLateAnswer) {
    repo->retener(u"neg-a"_s);
    horarios.start(u"neg-a"_s);
    // The switch waits until the first read is inside the repository; otherwise there might be no
    // late answer to drop.
    ASSERT_TRUE(test::waitUntil([&] { return repo->lecturas == 1; }));
    horarios.start(u"neg-b"_s);
    ASSERT_TRUE(test::waitUntil([&] { return repo->lecturas == 2; }));
    // The read of neg-a is still held, so this one row can only come from neg-b.
    ASSERT_TRUE(test::waitUntil([&] { return horarios.horarios().size() == 1; }));
    repo->soltar();
    // The released read must finish on its pool thread and its result be delivered by the event
    // loop, or the checks below could pass before the late answer arrived.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    ASSERT_EQ(horarios.horarios().size(), 1u);
    EXPECT_EQ(horarios.horarios().front().horaApertura, u"19:00:00"_s);
    EXPECT_EQ(horarios.idNegocio(), u"neg-b"_s);
}

TEST_F(HorariosProviderTest, AnEditSendsTheDayAsShownThenReloadsOrFailsKeepingTheShownDay) {
    horarios.start(u"neg-a"_s);
    ASSERT_TRUE(cargado());
    auto guardado = horarios.guardarHorariosDia(3, {{u"09:00:00"_s, u"18:00:00"_s}, {u"19:00:00"_s, u"22:30:00"_s}});
    ASSERT_TRUE(test::waitUntil([&] { return guardado.isFinished(); }));
    EXPECT_NO_THROW(guardado.waitForFinished());
    // What was sent as read is the day before the edit, one period, although the new day has two.
    EXPECT_EQ(repo->ultimosLeidos, (HorariosProvider::Turnos{{u"09:00:00"_s, u"18:00:00"_s}}));
    EXPECT_EQ(horarios.turnosDelDia(3).size(), 2u);

    repo->fallarEscritura = true;
    auto fallido = horarios.guardarHorariosDia(3, {});
    ASSERT_TRUE(test::waitUntil([&] { return fallido.isFinished(); }));
    // Waiting on the future rethrows the exception that the write ended with.
    EXPECT_THROW(fallido.waitForFinished(), core::KorvelException);
    EXPECT_FALSE(horarios.isLoading());
    // The failed edit asked for an empty day; the two periods of the earlier save are still shown.
    EXPECT_EQ(horarios.turnosDelDia(3).size(), 2u);

    horarios.stop(); // without a business an edit does nothing
    EXPECT_TRUE(horarios.horarios().empty());
    auto nada = horarios.guardarHorariosDia(3, {});
    EXPECT_TRUE(nada.isFinished());
}

} // namespace
} // namespace korvel::ui
