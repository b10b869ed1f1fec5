// The attendance week: its bounds, index and figures as plain values, and the state holder over a repository
// of the test's own (loads that answer for a week no longer shown, failures keeping the week, the reloads that
// follow a check-in, imports and the payroll read).

#include "app/domain/repositories/asistencias_repository.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QFutureWatcher>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::AsistenciaEmpleado;

// Builds a row dated at midnight of its day, with no entry or exit time; the figures below follow
// from the state word and the two minute counts alone.
AsistenciaEmpleado fila(const char* empleado, QDate dia, const char* estado, int retardo = 0, int extra = 0) {
    AsistenciaEmpleado a;
    a.idNegocio = QStringLiteral("neg");
    a.idEmpleado = QString::fromLatin1(empleado);
    a.fecha = QDateTime(dia, QTime(0, 0));
    a.estadoEntrada = QString::fromLatin1(estado);
    a.minutosRetardo = retardo;
    a.minutosExtra = extra;
    return a;
}

TEST(SemanaAsistenciasTest, FiguresCountOnlyPunctualAndLateEntriesInThePercentage) {
    SemanaAsistencias semana(QDate(2026, 3, 11));
    // With no punctual and no late entry the divisor would be zero; an empty week reads 100
    // instead.
    EXPECT_EQ(semana.porcentajePuntualidad(), 100.0);
    EXPECT_EQ(semana.totalPuntuales() + semana.totalRetardos() + semana.totalFaltas(), 0);

    const QDate lunes(2026, 3, 9);
    semana.aplicar({fila("a", lunes, "puntual"), fila("a", lunes.addDays(1), "puntual", 0, 20),
                    fila("b", lunes, "puntual"), fila("b", lunes.addDays(1), "retardo", 12),
                    fila("c", lunes, "justificado"), fila("c", lunes.addDays(1), "descanso")});
    // 3 punctual and 1 late give 3 / (3 + 1) = 75. The justified day and the rest day stay out of
    // both sides of the division.
    EXPECT_DOUBLE_EQ(semana.porcentajePuntualidad(), 75.0);
    // A second aplicar does not add to the first: the punctual count stays at 3, not 6. The two
    // absences are counted on their own but do not enter the divisor; if they did, the result
    // would be 3 / 6 = 50.
    semana.aplicar({fila("a", lunes, "puntual"), fila("a", lunes.addDays(1), "puntual", 0, 20),
                    fila("b", lunes, "puntual"), fila("b", lunes.addDays(1), "retardo", 12), fila("c", lunes, "falta"),
                    fila("c", lunes.addDays(1), "falta")});
    EXPECT_DOUBLE_EQ(semana.porcentajePuntualidad(), 75.0);
    EXPECT_EQ(semana.totalPuntuales(), 3);
    EXPECT_EQ(semana.totalRetardos(), 1);
    EXPECT_EQ(semana.totalFaltas(), 2);
    EXPECT_EQ(semana.totalMinutosRetardo(), 12);
    EXPECT_EQ(semana.totalMinutosExtra(), 20);
}

TEST(SemanaAsistenciasTest, WeekRunsMondayToSundayAndStepsBackAndForthExactly) {
    const struct {
        QDate referencia;
        QDate lunes;
    } casos[] = {
        {{2026, 3, 15}, {2026, 3, 9}}, // Sunday: the Monday six days earlier
        {{2026, 3, 9}, {2026, 3, 9}},
        {{2026, 1, 1}, {2025, 12, 29}}, // across the year
    };
    for (const auto& c : casos) {
        SemanaAsistencias semana(c.referencia);
        EXPECT_EQ(semana.fechaInicio(), QDateTime(c.lunes, QTime(0, 0))) << c.referencia.toString().toStdString();
        // The end is the last second of Sunday, not the midnight after it, so a row dated on
        // Sunday still lies between the two bounds.
        EXPECT_EQ(semana.fechaFin(), QDateTime(c.lunes.addDays(6), QTime(23, 59, 59)));
        const auto dias = semana.dias();
        ASSERT_EQ(dias.size(), 7U);
        EXPECT_EQ(dias.front().date().dayOfWeek(), 1);
        EXPECT_EQ(dias.back().date(), c.lunes.addDays(6));
        // Both bounds are taken before mover, which shifts the same object in place.
        const QDateTime inicio = semana.fechaInicio();
        const QDateTime fin = semana.fechaFin();
        semana.mover(1);
        // A step is exactly 7 × 86400 = 604800 seconds, and a step back after a step forward has
        // to land on the same two bounds.
        EXPECT_EQ(semana.fechaInicio(), inicio.addSecs(604800));
        semana.mover(-1);
        EXPECT_EQ(semana.fechaInicio(), inicio);
        EXPECT_EQ(semana.fechaFin(), fin);
    }
}

TEST(SemanaAsistenciasTest, ALaterRowOfTheSameDayWinsAndLookupsGoByTheAskedDay) {
    SemanaAsistencias semana(QDate(2026, 3, 9));
    // Both rows share employee and day, so their order in the vector decides which one obtener
    // finds.
    semana.aplicar({fila("a", {2026, 3, 10}, "falta"), fila("a", {2026, 3, 10}, "justificado")});
    const auto* a = semana.obtener("a", QDate(2026, 3, 10));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->estadoEntrada, "justificado");
    // A day or an employee without a row gives nullptr, so a caller has to check before reading
    // the row.
    EXPECT_EQ(semana.obtener("a", QDate(2026, 3, 11)), nullptr);
    EXPECT_EQ(semana.obtener("b", QDate(2026, 3, 10)), nullptr);
}

// Answers each range read with one row per asked day; fails what it is told to fail.
class RepositorioDePrueba : public domain::AsistenciasRepository {
public:
    // Both ends of the range count: a week gives 7 rows, 1 to 15 January gives 15. Without an
    // employee the rows are made out to "a".
    std::vector<AsistenciaEmpleado> getAsistenciasPorRango(const QString&, const QDate& desde, const QDate& hasta,
                                                           const std::optional<QString>& idEmpleado) override {
        // Counted before the failure check, so a read that throws still shows in lecturas.
        ++lecturas;
        if (fallarLectura) {
            throw std::runtime_error("sin red");
        }
        std::vector<AsistenciaEmpleado> out;
        for (QDate d = desde; d <= hasta; d = d.addDays(1)) {
            // The temporary byte array behind constData lives until the end of this full
            // expression, long enough because fila copies the text into a QString.
            out.push_back(fila(idEmpleado.value_or(QStringLiteral("a")).toLatin1().constData(), d, "puntual"));
        }
        return out;
    }
    Json registrarChecado(const QString&, const QString&, const QString&) override {
        return Json{{"ok", true}, {"tipo_checado", "entrada"}};
    }
    // A refusal is an ordinary reply with ok set to false, not an exception. Only 111111 is
    // accepted, and mensaje comes with either reply.
    Json registrarChecadoPorPinOQr(const QString&, const QString&, const QString& valor) override {
        return Json{{"ok", valor == u"111111"}, {"mensaje", "PIN incorrecto."}};
    }
    // Notes each link as employee=reader id in order of arrival, so a test can check the sequence
    // and not just the set.
    void vincularIdChecadorExterno(const QString& idChecador, const QString& idEmpleado, const QString&) override {
        std::lock_guard lock(mutex);
        enlaces.push_back(idEmpleado + "=" + idChecador);
    }
    void enrolarHuella(const QString&, const QString&, const QString&) override {}
    AsistenciaEmpleado guardarAsistenciaManual(const AsistenciaEmpleado& a) override { return a; }
    int guardarAsistenciasLote(const std::vector<AsistenciaEmpleado>& lote) override {
        if (fallarLote) {
            throw std::runtime_error("lote rechazado");
        }
        return static_cast<int>(lote.size());
    }

    // Atomic, so a test can read the counter or set a flag even while a call runs on another
    // thread.
    std::atomic<int> lecturas{0};
    std::atomic<bool> fallarLectura{false};
    std::atomic<bool> fallarLote{false};
    std::mutex mutex;
    QStringList enlaces;
};

// Polls isFinished and tells only that the future ended, a failed one included. waitForFinished
// would block the calling thread and rethrow the stored exception here, not where a test looks for
// it.
template <typename T>
bool terminar(const QFuture<T>& futuro) {
    return test::waitUntil([&] { return futuro.isFinished(); });
}

class AsistenciasProviderTest : public ::testing::Test {
protected:
    // Declared before provider, which is constructed from it.
    std::shared_ptr<RepositorioDePrueba> repo = std::make_shared<RepositorioDePrueba>();
    AsistenciasProvider provider{repo};
};

TEST_F(AsistenciasProviderTest, AnEmptyBusinessLoadsNothingAndAStaleAnswerNeverReplacesTheShownWeek) {
    int avisos = 0;
    QObject::connect(&provider, &AsistenciasProvider::changed, [&] { ++avisos; });
    EXPECT_TRUE(terminar(provider.cargarAsistencias(QString())));
    EXPECT_EQ(avisos, 0);
    EXPECT_FALSE(provider.isLoading());

    // Three loads in a row, each for another week: only the last week's rows are ever shown.
    bool otraSemana = false;
    // Looks at the rows on every notification and not only at the end, so a stale week shown for a
    // moment is remembered in otraSemana.
    QObject::connect(&provider, &AsistenciasProvider::changed, [&] {
        for (const auto& a : provider.asistencias()) {
            otraSemana = otraSemana || a.fecha < provider.fechaInicio() || a.fecha > provider.fechaFin();
        }
    });
    const QDateTime inicio = provider.fechaInicio();
    // None of the three futures is waited for, so the loads may overlap; the wait below goes by
    // isLoading.
    provider.cargarAsistencias("neg");
    provider.semanaSiguiente("neg");
    provider.semanaSiguiente("neg");
    ASSERT_TRUE(test::waitUntil([&] { return !provider.isLoading(); }));
    EXPECT_FALSE(otraSemana);
    EXPECT_EQ(provider.fechaInicio(), inicio.addSecs(2 * 604800));
    ASSERT_EQ(provider.asistencias().size(), 7U);
    EXPECT_EQ(provider.asistencias().front().fecha, provider.fechaInicio());

    // A failed load keeps what is shown.
    repo->fallarLectura = true;
    EXPECT_TRUE(terminar(provider.cargarAsistencias("neg")));
    EXPECT_EQ(provider.asistencias().size(), 7U);
    EXPECT_FALSE(provider.isLoading());
}

TEST_F(AsistenciasProviderTest, CheckInsReloadTheWeekButARefusedPinDoesNot) {
    auto checado = provider.registrarChecado("a", "neg", "huella");
    ASSERT_TRUE(terminar(checado));
    EXPECT_EQ(checado.result().value("tipo_checado", ""), "entrada");
    // The future of a check-in ends after the reload it causes, so the read is already counted and
    // the 7 rows are in place without another wait.
    EXPECT_EQ(repo->lecturas.load(), 1);
    EXPECT_EQ(provider.asistencias().size(), 7U);

    auto mal = provider.registrarChecadoPorPinOQr("neg", "pin", "000000");
    ASSERT_TRUE(terminar(mal));
    // The fallback is the opposite of the expected value, so a reply without ok would fail the
    // check too.
    EXPECT_EQ(mal.result().value("ok", true), false);
    EXPECT_EQ(repo->lecturas.load(), 1);

    auto bien = provider.registrarChecadoPorPinOQr("neg", "pin", "111111");
    ASSERT_TRUE(terminar(bien));
    EXPECT_EQ(repo->lecturas.load(), 2);

    // A reload that fails after a check-in still hands back the reply.
    repo->fallarLectura = true;
    auto sinRecarga = provider.registrarChecado("a", "neg", "pin");
    ASSERT_TRUE(terminar(sinRecarga));
    EXPECT_EQ(sinRecarga.result().value("ok", false), true);
}

TEST_F(AsistenciasProviderTest, AnImportLinksInOrderShowsTheReferenceWeekAndAFailedOneMovesNothing) {
    const std::vector<AsistenciaEmpleado> filas{fila("a", {2026, 2, 2}, "puntual"), fila("b", {2026, 2, 3}, "falta")};
    auto sinEnlaces = provider.importarAsistenciasLote(filas, "neg", QDate(2026, 2, 8), {});
    ASSERT_TRUE(terminar(sinEnlaces));
    EXPECT_EQ(sinEnlaces.result(), 2);
    EXPECT_TRUE(repo->enlaces.isEmpty());
    EXPECT_EQ(provider.fechaInicio(), QDateTime(QDate(2026, 2, 2), QTime(0, 0))); // Sunday the 8th: from the 2nd

    // Each pair is employee first, reader id second, and the links go out in the given order, b
    // before a. 18 February is a Wednesday, so the week shown afterwards starts on Monday the
    // 16th.
    auto conEnlaces = provider.importarAsistenciasLote(filas, "neg", QDate(2026, 2, 18), {{"b", "7"}, {"a", "3"}});
    ASSERT_TRUE(terminar(conEnlaces));
    EXPECT_EQ(repo->enlaces, (QStringList{"b=7", "a=3"}));
    EXPECT_EQ(provider.fechaInicio(), QDateTime(QDate(2026, 2, 16), QTime(0, 0)));

    repo->fallarLote = true;
    // The imports above have already read, so the failed one is measured as a difference.
    const int lecturas = repo->lecturas.load();
    auto fallida = provider.importarAsistenciasLote(filas, "neg", QDate(2026, 5, 5), {});
    ASSERT_TRUE(terminar(fallida));
    // The future has ended with an exception inside; waitForFinished brings the repository's error
    // back to the caller.
    EXPECT_THROW(fallida.waitForFinished(), std::runtime_error);
    // 5 May would have moved the week to Monday the 4th; it stays where the last successful import
    // left it.
    EXPECT_EQ(provider.fechaInicio(), QDateTime(QDate(2026, 2, 16), QTime(0, 0)));
    // Only the read of the batch's stored days (justified ones stay out of it); no reload of the week.
    EXPECT_EQ(repo->lecturas.load(), lecturas + 1);
}

TEST_F(AsistenciasProviderTest, ThePayrollReadLeavesTheShownWeekAlone) {
    int avisos = 0;
    QObject::connect(&provider, &AsistenciasProvider::changed, [&] { ++avisos; });
    // The rows come back in the future alone: 15 of them, both ends included, all for "b". The
    // provider's own list stays empty and changed is not emitted.
    auto nomina = provider.consultarAsistenciasParaNomina("neg", {2026, 1, 1}, {2026, 1, 15}, QStringLiteral("b"));
    ASSERT_TRUE(terminar(nomina));
    EXPECT_EQ(nomina.result().size(), 15U);
    EXPECT_EQ(nomina.result().front().idEmpleado, "b");
    EXPECT_TRUE(provider.asistencias().empty());
    EXPECT_EQ(avisos, 0);
}

} // namespace
} // namespace korvel::ui
