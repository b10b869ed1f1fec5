// The reminders' holder over a repository in memory: setters that notify only on a real change, a load that ends
// with cargaTerminada either way and keeps the list on failure, and the list kept by its own writes (a new one
// sorted in, an edit in place, a postpone re-sorted, a completion in place, a deletion).

#include "app/core/utils/clock.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "tests/presentation/erp/recordatorios/fake_erp_recordatorios_repository.h"
#include "tests/presentation/erp/recordatorios/recordatorios_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace korvel::ui {
namespace {

using domain::ErpRecordatorio;
using test::idsDe;
using test::recordatorioDe;

// The clock stands at noon, so a reminder due today at midnight is already behind the current
// time. The counts must still treat it as due today, which shows that days are compared and not
// moments.
class ErpRecordatoriosProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows are filled in before the load and are already in due order, so the starting
        // list is a, b, c. Only "b" has high priority and an hour.
        repo->filas = {recordatorioDe("a", -1), recordatorioDe("b", 0, "pendiente", "alta"), recordatorioDe("c", 5)};
        repo->filas[1].horaLimite = QStringLiteral("09:30");
        cargar();
    }
    // The future must finish before a test reads the list. A fatal failure here, when called from
    // SetUp, also keeps the test body from running.
    void cargar() {
        const auto f = holder.cargarRecordatorios(QStringLiteral("n1"));
        ASSERT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
    }
    // Waits with waitUntil first because result() on an unfinished future blocks the thread.
    // EXPECT is used since ASSERT returns without a value and can't be used in a function that
    // returns T.
    template <typename T>
    static T esperar(const QFuture<T>& f) {
        EXPECT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
        return f.result();
    }

    // The order of these fields matters: the clock is fixed before the holder exists, and the
    // holder is built from repo.
    core::ScopedFixedClock reloj{QDateTime(test::kHoyRecordatorios, QTime(12, 0))};
    std::shared_ptr<test::FakeErpRecordatoriosRepository> repo =
        std::make_shared<test::FakeErpRecordatoriosRepository>();
    ErpRecordatoriosProvider holder{repo};
};

// Signals are counted step by step: setting and clearing the group gives 2, each repeat gives
// none, and writing the initial values again gives none. State, type and search then add one each,
// which makes 5.
TEST_F(ErpRecordatoriosProviderTest, LosFiltrosAvisanSoloCuandoCambian) {
    ErpRecordatoriosProvider nuevo{repo};
    EXPECT_EQ(nuevo.filtroEstado(), QStringLiteral("pendientes"));
    EXPECT_FALSE(nuevo.filtroTipo());
    EXPECT_FALSE(nuevo.filtroGrupo());
    EXPECT_TRUE(nuevo.busqueda().isEmpty());
    QSignalSpy avisos(&nuevo, &ErpRecordatoriosProvider::changed);
    // A screen that passes the ledger's group on every build notifies once, not on every build.
    nuevo.setFiltroGrupo(QStringLiteral("g1"));
    nuevo.setFiltroGrupo(QStringLiteral("g1"));
    nuevo.setFiltroGrupo(std::nullopt);
    nuevo.setFiltroGrupo(std::nullopt);
    EXPECT_EQ(avisos.count(), 2);
    nuevo.setFiltroEstado(QStringLiteral("pendientes"));
    nuevo.setFiltroTipo(std::nullopt);
    nuevo.setBusqueda(QString());
    EXPECT_EQ(avisos.count(), 2);
    nuevo.setFiltroEstado(QStringLiteral("hoy"));
    nuevo.setFiltroTipo(QStringLiteral("todos"));
    nuevo.setBusqueda(QStringLiteral("luz"));
    nuevo.setBusqueda(QStringLiteral("luz"));
    EXPECT_EQ(avisos.count(), 5);
}

TEST_F(ErpRecordatoriosProviderTest, CargaTerminaSiempreYUnFalloConservaLaLista) {
    QSignalSpy terminadas(&holder, &ErpRecordatoriosProvider::cargaTerminada);
    holder.setFiltroEstado(QStringLiteral("todos"));
    // Added straight to the repository, so the holder can learn of it only through a new load.
    repo->filas.push_back(recordatorioDe("d", 9));
    const auto f = holder.cargarRecordatorios(QStringLiteral("n1"));
    // The loading flag is already up when the call returns, before any result has arrived.
    EXPECT_TRUE(holder.isLoading());
    ASSERT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
    EXPECT_FALSE(holder.isLoading());
    EXPECT_EQ(idsDe(holder.recordatorios()), (std::vector<QString>{"a", "b", "c", "d"}));
    // A load leaves the filters alone.
    EXPECT_EQ(holder.filtroEstado(), QStringLiteral("todos"));
    EXPECT_EQ(terminadas.count(), 1);

    test::LogCapture log;
    // A failed load still finishes its future, lowers the loading flag and emits cargaTerminada,
    // so whoever waits for it isn't left hanging. The four reminders from the last good load stay.
    repo->fallar = true;
    const auto fallida = holder.cargarRecordatorios(QStringLiteral("n1"));
    ASSERT_TRUE(test::waitUntil([&] { return fallida.isFinished(); }));
    EXPECT_FALSE(holder.isLoading());
    EXPECT_EQ(holder.recordatorios().size(), 4u);
    EXPECT_EQ(terminadas.count(), 2);
    EXPECT_TRUE(
        log.joined().contains(QStringLiteral("[ErpRecordatoriosProvider] Error al cargar recordatorios: sin red")))
        << log.joined().toStdString();
}

TEST_F(ErpRecordatoriosProviderTest, UnoNuevoSeOrdenaPorFechaYUnaEdicionSeQuedaEnSuLugar) {
    // Without an id the repository assigns one, so the holder has to insert the reminder it gets
    // back and not the one it sent. Five days overdue puts it ahead of "a", which is one day
    // overdue.
    ErpRecordatorio nuevo = recordatorioDe("", -5);
    EXPECT_EQ(esperar(holder.guardarRecordatorio(nuevo)), std::nullopt);
    EXPECT_EQ(idsDe(holder.recordatorios()), (std::vector<QString>{"nuevo-1", "a", "b", "c"}));

    ErpRecordatorio editado = holder.recordatorios()[3];
    // Moves "c" from 5 days ahead to 25 days overdue, the earliest of all. It still keeps index 3:
    // an edit replaces the item without sorting, so the list isn't always in date order.
    editado.fechaLimite = editado.fechaLimite.addDays(-30);
    editado.titulo = QStringLiteral("Renovar licencia");
    EXPECT_EQ(esperar(holder.guardarRecordatorio(editado)), std::nullopt);
    EXPECT_EQ(idsDe(holder.recordatorios()), (std::vector<QString>{"nuevo-1", "a", "b", "c"}));
    EXPECT_EQ(holder.recordatorios()[3].titulo, QStringLiteral("Renovar licencia"));
}

// The four writes return the error's message instead of throwing. The holder may change its list
// only after the repository has accepted the write; changing it earlier would fail the checks on
// ids, state and signals.
TEST_F(ErpRecordatoriosProviderTest, UnaEscrituraFallidaDaElErrorYNoTocaLaLista) {
    test::LogCapture log;
    repo->fallar = true;
    // Created after the load in SetUp, so its count starts from zero.
    QSignalSpy avisos(&holder, &ErpRecordatoriosProvider::changed);
    EXPECT_EQ(esperar(holder.guardarRecordatorio(recordatorioDe("", 1))), QStringLiteral("sin red"));
    EXPECT_EQ(
        esperar(holder.posponerRecordatorio("a", QDateTime(test::kHoyRecordatorios.addDays(9), QTime(8, 0)), "n1")),
        QStringLiteral("sin red"));
    EXPECT_EQ(esperar(holder.marcarCompletado("a", "n1")), QStringLiteral("sin red"));
    EXPECT_EQ(esperar(holder.eliminarRecordatorio("a", "n1")), QStringLiteral("sin red"));
    EXPECT_EQ(idsDe(holder.recordatorios()), (std::vector<QString>{"a", "b", "c"}));
    EXPECT_EQ(holder.recordatorios()[0].estado, QStringLiteral("pendiente"));
    EXPECT_EQ(avisos.count(), 0);
    for (const char* linea : {"Error al guardar recordatorio: sin red", "Error al posponer recordatorio: sin red",
                              "Error al marcar completado: sin red", "Error al eliminar recordatorio: sin red"}) {
        EXPECT_TRUE(log.joined().contains(QStringLiteral("[ErpRecordatoriosProvider] ") + QLatin1String(linea)))
            << linea;
    }
}

TEST_F(ErpRecordatoriosProviderTest, PosponerLoReordenaConSuNuevaFechaYHora) {
    // Between "c" (in 5 days) and nothing after: goes last; then to this afternoon, after "b" (today at midnight).
    const QDateTime enSeis(test::kHoyRecordatorios.addDays(6), QTime(8, 0));
    EXPECT_EQ(esperar(holder.posponerRecordatorio("b", enSeis, "n1")), std::nullopt);
    EXPECT_EQ(idsDe(holder.recordatorios()), (std::vector<QString>{"a", "c", "b"}));
    // All checks on b come before the next postpone, because that write sorts the list again and
    // index 2 could then hold another reminder.
    const ErpRecordatorio& b = holder.recordatorios()[2];
    EXPECT_EQ(b.estado, QStringLiteral("pospuesto"));
    // The fake stores the new date at midnight, yet the holder's copy keeps 08:00: it is updated
    // from the argument, not by loading again. The separate horaLimite isn't touched by a
    // postpone.
    EXPECT_EQ(b.fechaLimite, enSeis);
    EXPECT_EQ(b.horaLimite, QStringLiteral("09:30"));

    EXPECT_EQ(esperar(holder.posponerRecordatorio("a", QDateTime(test::kHoyRecordatorios, QTime(17, 0)), "n1")),
              std::nullopt);
    EXPECT_EQ(idsDe(holder.recordatorios()), (std::vector<QString>{"a", "c", "b"}));
    // "a" moved from yesterday to today, so it leaves the overdue count and enters the one for
    // today.
    EXPECT_EQ(holder.countVenceHoy(), 1);
    EXPECT_EQ(holder.countVencidos(), 0);

    // Accepted by the backend but not in the list: nobody is told.
    QSignalSpy avisos(&holder, &ErpRecordatoriosProvider::changed);
    // The fake accepts an unknown id without an error, so this is a successful write that changes
    // nothing in the holder.
    EXPECT_EQ(esperar(holder.posponerRecordatorio("otro", enSeis, "n1")), std::nullopt);
    EXPECT_EQ(avisos.count(), 0);
}

TEST_F(ErpRecordatoriosProviderTest, CompletarLoDejaEnSuLugarYEliminarLoQuita) {
    EXPECT_EQ(esperar(holder.marcarCompletado("a", "n1")), std::nullopt);
    EXPECT_EQ(idsDe(holder.recordatorios()), (std::vector<QString>{"a", "b", "c"}));
    EXPECT_EQ(holder.recordatorios()[0].estado, QStringLiteral("completado"));
    // The fake sets only the state, so this moment comes from the holder itself. Exact equality
    // works because the clock is fixed.
    EXPECT_EQ(holder.recordatorios()[0].fechaCompletado, core::Clock::now());
    EXPECT_EQ(holder.countCompletados(), 1);
    // "b" and "c" remain pending. "a" no longer counts as overdue once completed, and "b" is the
    // only one with high priority.
    EXPECT_EQ(holder.countPendientes(), 2);
    EXPECT_EQ(holder.countVencidos(), 0);
    EXPECT_EQ(holder.countAltaPrioridad(), 1);

    EXPECT_EQ(esperar(holder.eliminarRecordatorio("b", "n1")), std::nullopt);
    EXPECT_EQ(idsDe(holder.recordatorios()), (std::vector<QString>{"a", "c"}));
    holder.setFiltroEstado(QStringLiteral("completados"));
    // The filter works on the list as the writes left it, with no new load in between.
    EXPECT_EQ(idsDe(holder.recordatoriosFiltrados()), std::vector<QString>{"a"});
}

} // namespace
} // namespace korvel::ui
