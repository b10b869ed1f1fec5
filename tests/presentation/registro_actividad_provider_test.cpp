// The activity log holder over a scripted repository: what each load asks for, the filters and sums the
// screen shows, recording without ever failing, and overlapping loads.

#include "app/core/errors/korvel_exception.h"
#include "app/presentation/providers/registro_actividad_provider.h"

#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace korvel::ui {
namespace {

using domain::RegistroActividad;
using namespace std::chrono_literals;

// Drives the activity log provider against a fake repository that stores every read's arguments
// and plays back scripted answers. The fake picks an answer by how many reads it has stored so
// far, so a test steers the provider by replacing the script before the next load. The fixture
// shares one fake between the provider and the test body, which then inspects the stored reads and
// recorded entries. Loads finish asynchronously, so a test waits on a future, on the status or on
// the list before it checks results.
struct Lectura {
    QString idNegocio;
    int limit;
    std::optional<QDateTime> desde;
    std::optional<QDateTime> hasta;
};

// Answers each read with `respuestas` in turn (the last one repeats), after its delay.
class RepositorioGuionado : public domain::RegistroActividadRepository {
public:
    // One scripted answer. The delay is served first even when `falla` is set, so a failure can
    // also arrive late.
    struct Respuesta {
        std::vector<RegistroActividad> registros;
        std::chrono::milliseconds espera{0};
        bool falla = false;
    };

    void registrarActividad(const RegistroActividad& registro) override {
        // Reads and recordings can come from several threads at once, so both stored lists are
        // touched under the mutex.
        std::lock_guard lock(mutex);
        // Throws before storing, so a failed recording leaves no entry in `registrados`.
        if (fallaRegistro) {
            throw core::KorvelException(QStringLiteral("cola local rota"));
        }
        registrados.push_back(registro);
    }
    std::vector<RegistroActividad> getRegistros(const QString& idNegocio, int limit,
                                                const std::optional<QDateTime>& desde,
                                                const std::optional<QDateTime>& hasta) override {
        Respuesta respuesta;
        {
            std::lock_guard lock(mutex);
            lecturas.push_back({idNegocio, limit, desde, hasta});
            // The read was stored just above, so the count is at least 1: with two answers, reads
            // 1, 2 and 3 get indexes 0, 1 and 1. An empty script would make the index wrap around
            // and at() throw.
            respuesta = respuestas.at(std::min(lecturas.size(), respuestas.size()) - 1);
        }
        // Sleeps on a copy of the answer with the lock released. Holding it would make a quick
        // read wait behind a slow one, and overlapping loads could not finish out of order.
        std::this_thread::sleep_for(respuesta.espera);
        if (respuesta.falla) {
            throw core::KorvelException(QStringLiteral("sin conexión"));
        }
        return respuesta.registros;
    }

    std::mutex mutex;
    // Starts with one empty, successful answer, so a test that cares only about the arguments
    // needs no script.
    std::vector<Respuesta> respuestas{{}};
    std::vector<Lectura> lecturas;
    std::vector<RegistroActividad> registrados;
    bool fallaRegistro = false;
};

// Builds an entry for neg-1, approved and dated late on 4 May 2026 unless told otherwise; its
// idRegistro is left unset.
RegistroActividad registro(const char* tipo, double monto, const char* estado = "aprobado", const char* titulo = "",
                           const QDateTime& cuando = QDateTime(QDate(2026, 5, 4), QTime(21, 45), Qt::LocalTime)) {
    RegistroActividad r;
    r.idNegocio = QStringLiteral("neg-1");
    r.tipoEvento = QString::fromUtf8(tipo);
    r.monto = monto;
    r.estado = QString::fromUtf8(estado);
    r.titulo = QString::fromUtf8(titulo);
    r.creadoEn = cuando;
    return r;
}

class RegistroActividadProviderTest : public ::testing::Test {
protected:
    std::shared_ptr<RepositorioGuionado> repo = std::make_shared<RepositorioGuionado>();
    // Declared after `repo` because members are built in that order and the provider takes the
    // pointer.
    RegistroActividadProvider provider{repo};

    void cargar(const QString& negocio = QStringLiteral("neg-1")) {
        const auto futuro = provider.cargarRegistros(negocio);
        // A timeout here ends just this helper with a recorded failure; the calling test carries
        // on.
        ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }, 5s));
    }
};

TEST_F(RegistroActividadProviderTest, ADayFilterAsksForThatLocalDayAndWithoutItTheLatestHundred) {
    cargar();
    ASSERT_EQ(repo->lecturas.size(), 1u);
    EXPECT_EQ(repo->lecturas[0].limit, 100);
    EXPECT_FALSE(repo->lecturas[0].desde);
    EXPECT_EQ(provider.status(), RegistroActividadStatus::loaded);

    provider.setFechaFiltro(QDate(2026, 5, 4));
    // The setter gives no future to wait on, so the status marks the end of its load. It was
    // already loaded before the call, so the wait relies on the setter leaving that state before
    // it returns.
    ASSERT_TRUE(test::waitUntil([&] { return provider.status() == RegistroActividadStatus::loaded; }, 5s));
    ASSERT_EQ(repo->lecturas.size(), 2u);
    const auto& dia = repo->lecturas[1];
    EXPECT_EQ(dia.limit, 200);
    EXPECT_EQ(dia.desde, QDateTime(QDate(2026, 5, 4), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(dia.hasta, QDateTime(QDate(2026, 5, 4), QTime(23, 59, 59, 999), Qt::LocalTime));
}

TEST_F(RegistroActividadProviderTest, FiltersAndSumsCountOnlyApprovedEntriesThatPass) {
    // The fake ignores the date range and gives all seven entries to any load, so the day rows
    // below can pass only if the provider filters by day itself. The last entry, fifteen minutes
    // into 5 May, tests the day's edge.
    repo->respuestas = {{{registro("salida_caja", 100, "aprobado", "Salida Pedido #A-1"),
                          registro("salida_caja", 40.10, "rechazado", "Salida rechazada"),
                          registro("cancelacion_pedido", 250, "aprobado", "Cancelación Pedido #B-2"),
                          registro("cancelacion_parcial", 30.5, "aprobado", "Cancelación parcial"),
                          registro("devolucion_reembolso", 80, "rechazado", "Reembolso"),
                          registro("devolucion_reembolso", 19.99, "aprobado", "Reembolso aprobado"),
                          registro("descuento_aplicado", 10, "aprobado", "Descuento",
                                   QDateTime(QDate(2026, 5, 5), QTime(0, 15), Qt::LocalTime))}}};
    cargar();
    // Rejected entries count as rows but not in the sums. In the first row, 100 leaves out the
    // rejected 40.10, 280.5 is 250 + 30.5, and 19.99 leaves out the rejected 80; the discount
    // belongs to none of the three. "cancelaciones" covers both cancellation types, and the search
    // ignores case and outer blanks.
    const struct {
        const char* filtro;
        const char* busqueda;
        std::optional<QDate> fecha;
        int filas;
        double salidas, cancelaciones, devoluciones;
    } casos[] = {
        {"todos", "", std::nullopt, 7, 100, 280.5, 19.99},
        {"cancelaciones", "", std::nullopt, 2, 0, 280.5, 0},
        {"cancelacion_parcial", "", std::nullopt, 1, 0, 30.5, 0},
        {"salida_caja", "", std::nullopt, 2, 100, 0, 0},
        {"todos", "  pedido #a-1 ", std::nullopt, 1, 100, 0, 0},
        {"todos", "", QDate(2026, 5, 4), 6, 100, 280.5, 19.99},
        {"todos", "", QDate(2026, 5, 5), 1, 0, 0, 0},
    };
    // The rows share one provider, so each sets all three filters; otherwise one would leak into
    // the next row.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " / " + c.busqueda);
        provider.setFiltro(QString::fromUtf8(c.filtro));
        provider.setSearchQuery(QString::fromUtf8(c.busqueda));
        provider.setFechaFiltro(c.fecha);
        ASSERT_TRUE(test::waitUntil([&] { return provider.status() == RegistroActividadStatus::loaded; }, 5s));
        EXPECT_EQ(provider.registrosFiltrados().size(), static_cast<size_t>(c.filas));
        EXPECT_DOUBLE_EQ(provider.totalSalidasFiltradas(), c.salidas);
        EXPECT_DOUBLE_EQ(provider.totalCancelacionesFiltradas(), c.cancelaciones);
        EXPECT_DOUBLE_EQ(provider.totalDevolucionesFiltradas(), c.devoluciones);
    }
    EXPECT_EQ(provider.searchQuery(), QString());

    QSignalSpy avisos(&provider, &RegistroActividadProvider::changed);
    provider.setFiltro(QStringLiteral("todos"));
    EXPECT_EQ(avisos.count(), 0) << "the same filter again notifies nothing";
}

TEST_F(RegistroActividadProviderTest, RecordingReloadsTheLoadedBusinessOnlyAndNeverFails) {
    cargar();
    // The first load returned an empty list, so one entry showing up can only come from a reload
    // after the recording.
    repo->respuestas = {{{registro("salida_caja", 5)}}};
    RegistroActividadProvider::Evento evento;
    evento.tipoEvento = QStringLiteral("salida_caja");
    evento.titulo = QStringLiteral("Salida de efectivo");
    evento.monto = 5;
    evento.idNegocio = QStringLiteral("neg-1");
    evento.idVenta = QStringLiteral("venta-1");
    auto futuro = provider.registrarEvento(evento);
    // Waits for the list and not for the future, since the reload's outcome is what matters here.
    ASSERT_TRUE(test::waitUntil([&] { return provider.registros().size() == 1; }, 5s));
    ASSERT_EQ(repo->registrados.size(), 1u);
    EXPECT_TRUE(repo->registrados[0].esAprobado());
    EXPECT_TRUE(repo->registrados[0].idRegistro.isEmpty());
    EXPECT_EQ(repo->registrados[0].idVenta, QStringLiteral("venta-1"));
    EXPECT_EQ(repo->lecturas.back().limit, 100);

    const auto lecturasAntes = repo->lecturas.size();
    evento.idNegocio = QStringLiteral("otro-negocio");
    futuro = provider.registrarEvento(evento);
    ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }, 5s));
    EXPECT_EQ(repo->lecturas.size(), lecturasAntes) << "another business leaves the list alone";

    // From here the fake throws on recording. An exception stored in a QFuture also marks it
    // canceled, so a finished future that is not canceled shows the error was kept inside the
    // provider.
    repo->fallaRegistro = true;
    futuro = provider.registrarEvento(evento);
    ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }, 5s));
    EXPECT_FALSE(futuro.isCanceled());
}

TEST_F(RegistroActividadProviderTest, AFailedLoadKeepsTheEntriesAndAStaleAnswerIsDropped) {
    // The second load fails: the status turns to error while the one entry from the first load
    // stays.
    repo->respuestas = {{{registro("salida_caja", 1)}}, {{}, 0ms, true}};
    cargar();
    cargar();
    EXPECT_EQ(provider.status(), RegistroActividadStatus::error);
    EXPECT_EQ(provider.registros().size(), 1u);

    // Answers are chosen by the number of stored reads, so clearing them restarts the script at
    // its first answer.
    repo->lecturas.clear();
    repo->respuestas = {{{registro("salida_caja", 1), registro("salida_caja", 2)}, 400ms},
                        {{registro("salida_caja", 3)}, 0ms}};
    const auto lenta = provider.cargarRegistros(QStringLiteral("neg-1"));
    // Gives the first load time to reach the repository and take the 400 ms answer. Without the
    // pause the second could get there first and the two answers would swap.
    std::this_thread::sleep_for(50ms);
    const auto rapida = provider.cargarRegistros(QStringLiteral("neg-1"));
    ASSERT_TRUE(test::waitUntil([&] { return lenta.isFinished() && rapida.isFinished(); }, 5s));
    // The slow load ends last with two entries, yet the list keeps the single entry, 3, of the
    // load started later.
    ASSERT_EQ(provider.registros().size(), 1u);
    EXPECT_DOUBLE_EQ(provider.registros()[0].monto, 3);
    EXPECT_EQ(provider.status(), RegistroActividadStatus::loaded);
}

} // namespace
} // namespace korvel::ui
