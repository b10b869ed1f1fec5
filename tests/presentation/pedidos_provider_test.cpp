// The orders board holder over a recording repository: start and force, the first paint from the device, the
// fingerprint that spares the query, the doorbell, paging, the open-register window, the midnight rollover, a
// stale load after stop, filters, columns in preferences, car-wash statistics and the catalogue's lines.

#include "app/core/utils/clock.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

using namespace korvel;
using namespace std::chrono_literals;
using domain::FingerprintVentasDia;
using domain::MockVentasRepository;
using domain::Venta;
using ui::PedidosProvider;
using Status = PedidosProvider::Status;
using ::testing::_;
using ::testing::NiceMock;

namespace {

// Waits for the future, then runs one more round of the event loop, so results queued for this
// thread at completion are delivered before the test looks at the board. The assertion leaves this
// helper, not the calling test.
template <typename T>
void esperar(const QFuture<T>& futuro) {
    ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }, 10s));
    QCoreApplication::processEvents();
}

// The arguments of one page query as the repository received them, kept so that a test can check
// day, window, limit and offset after the fact.
struct Pedido {
    QDate dia;
    bool incluir = false;
    std::optional<QDateTime> inicio;
    int limite = 0;
    int offset = 0;
};

// Runs a real board over a repository whose answers come from the fields below. A test changes a
// field and then starts, polls or rings the board. Answers may be produced on another thread, so
// the plain fields are read and written under the mutex once a query can be running.
class PedidosProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The board takes its time from `ahora`, so a test moves the clock by assigning that field
        // instead of waiting.
        core::Clock::setOverride([this] {
            std::lock_guard lock(mutex);
            return ahora;
        });
        ON_CALL(*repo, getHistorialPaginado(_, _, _, _, _, _))
            .WillByDefault([this](const QString& negocio, const QDate& dia, bool incluir,
                                  const std::optional<QDateTime>& inicio, int limite, int offset) {
                // A test may hold the answer back.
                for (int i = 0; i < 500 && retener; ++i) {
                    // The hold ends after at most 500 steps of 10 ms, about 5 s, even if a test
                    // never releases it. It comes before the lock, so a test can still change the
                    // backend while an answer is held back.
                    std::this_thread::sleep_for(10ms);
                }
                std::lock_guard lock(mutex);
                // Recorded ahead of the failure below, so a failed query counts in numPaginas()
                // too. A query still held back does not count yet.
                paginas.push_back({dia, incluir, inicio, limite, offset});
                if (fallarPagina) {
                    throw std::runtime_error("sin red");
                }
                std::vector<Venta> delNegocio;
                // Filtering comes before paging, so the offset counts within one business's sales.
                // The backend's order is kept as it is: tests list their sales newest first.
                std::copy_if(backend.begin(), backend.end(), std::back_inserter(delNegocio),
                             [&](const Venta& v) { return v.idNegocio == negocio; });
                std::vector<Venta> pagina;
                // With 260 sales, offset 250 and limit 250 this gives indexes 250 to 259, ten
                // sales. An offset past the end gives an empty page.
                for (int i = offset; i < static_cast<int>(delNegocio.size()) && i < offset + limite; ++i) {
                    pagina.push_back(delNegocio[static_cast<size_t>(i)]);
                }
                return pagina;
            });
        // Counts each request, so a test can tell a poll from a full load. An empty `huella` is
        // how a test plays a fingerprint that could not be had.
        ON_CALL(*repo, getFingerprintVentasDia(_, _, _, _)).WillByDefault([this](auto&&...) {
            std::lock_guard lock(mutex);
            ++huellas;
            return huella;
        });
        // This answer ignores `retener`, which lets the device's copy arrive while the page query
        // is still held back.
        ON_CALL(*repo, getHistorialDiaLocal(_)).WillByDefault([this](const QString&) {
            std::lock_guard lock(mutex);
            ++locales;
            return local;
        });
        // Looks through the sales of every business by id. An unknown id gives nullopt, which the
        // doorbell test uses to force a poll.
        ON_CALL(*repo, getVentaPorId(_)).WillByDefault([this](const QString& id) -> std::optional<Venta> {
            std::lock_guard lock(mutex);
            ++porId;
            for (const auto& v : backend) {
                if (v.idVenta == id) {
                    return v;
                }
            }
            return std::nullopt;
        });
        ON_CALL(*repo, getEstadisticasTiempoLavado(_)).WillByDefault([this](const QString&) {
            ++estadisticas;
            return domain::EstadisticaTiempoLavado{};
        });
        // The file lives in the test's own temporary folder. The same preferences object is handed
        // to each board made in a test, so a later board reads what an earlier one wrote.
        preferencias = std::make_shared<platform::SettingsPreferences>(dir.filePath("prefs.ini"));
    }
    // The board goes first, while the clock it reads is still the test's. The override must then
    // be removed because it captures this fixture and would outlive it.
    void TearDown() override {
        provider.reset();
        core::Clock::reset();
    }

    // Builds a board that is not started yet. A second call destroys the previous board, so
    // references to that one end there, while `cambios`, the preferences and the repository carry
    // on.
    PedidosProvider& crear() {
        PedidosProvider::Dependencias deps;
        deps.ventas = repo;
        deps.preferences = preferencias;
        // Keeps the callback under its path so that timbre() can ring it. Ending the subscription
        // erases the entry, so the map also shows which doorbells are live.
        deps.senales.suscribir = [this](const QString& path, data::RtdbSignalsService::SignalCallback cb) {
            timbres[path] = std::move(cb);
            return core::Subscription([this, path] { timbres.erase(path); });
        };
        // Holds the board's reconnection callback, which sondear() calls to start a poll without
        // waiting for the timer.
        deps.senales.alReconectar = [this](std::function<void()> cb) {
            reconectar = std::move(cb);
            return core::Subscription([this] { reconectar = nullptr; });
        };
        provider = std::make_unique<PedidosProvider>(std::move(deps));
        QObject::connect(provider.get(), &PedidosProvider::changed, [this] { ++cambios; });
        return *provider;
    }

    // A sale of n1 created the given minutes after 08:00 of `hoy`: 10 gives 08:10, and 60 * 24
    // gives 08:00 of the next day. The id doubles as the folio.
    Venta venta(const QString& id, int minutos, double total = 100) {
        Venta v;
        v.idVenta = id;
        v.folio = id;
        v.idNegocio = "n1";
        v.total = total;
        v.creadoEn = QDateTime(hoy, QTime(8, 0)).addSecs(minutos * 60);
        return v;
    }
    // Rings n1's doorbell and waits until the board has handled it. Without a live subscription
    // at() throws, so a ring can't pass unnoticed.
    void timbre(const QString& id, const QString& op = "UPDATE") {
        data::RtdbSignalEvent e;
        e.id = id;
        e.op = op;
        esperar(timbres.at("negocios/n1/signals/pedidos")(e));
    }
    // A poll as the timer or a reconnection starts it; a poll that finds one running joins it, so each waits.
    void sondear() {
        // The callback returns no future to wait on, hence the pause after it. The board must have
        // subscribed before this, because calling an empty std::function throws.
        reconectar();
        reposar();
    }
    // The condition is never true, so this waits the full 150 ms and gives late results time to
    // arrive.
    static void reposar() {
        test::waitUntil([] { return false; }, 150ms);
    }
    QStringList ids() const {
        QStringList lista;
        for (const auto& v : provider->ventas()) {
            lista << v.idVenta;
        }
        return lista;
    }
    // Takes the lock because a query may be adding its record on another thread at the same
    // moment.
    size_t numPaginas() {
        std::lock_guard lock(mutex);
        return paginas.size();
    }
    int numHuellas() {
        std::lock_guard lock(mutex);
        return huellas;
    }

    // A fixed day and noon on it, so the tests give the same result on whatever day they run.
    const QDate hoy{2026, 3, 10};
    QDateTime ahora{hoy, QTime(12, 0)};
    std::mutex mutex;
    std::vector<Venta> backend;
    std::vector<Venta> local;
    // Empty at first. A poll then has nothing to compare and queries the page, which several tests
    // rely on.
    std::optional<FingerprintVentasDia> huella;
    std::vector<Pedido> paginas;
    int huellas = 0;
    int locales = 0;
    int porId = 0;
    std::atomic<int> estadisticas{0};
    // The flags below are atomic because tests flip them without taking the mutex.
    std::atomic<bool> retener{false};
    std::atomic<bool> fallarPagina{false};
    std::map<QString, data::RtdbSignalsService::SignalCallback> timbres;
    std::function<void()> reconectar;
    int cambios = 0;
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> preferencias;
    std::shared_ptr<NiceMock<MockVentasRepository>> repo = std::make_shared<NiceMock<MockVentasRepository>>();
    std::unique_ptr<PedidosProvider> provider;
};

} // namespace

// The device holds one sale and the backend three, so the list's size tells which source is on
// screen while the page query is held back.
TEST_F(PedidosProviderTest, TodayPaintsFromTheDeviceFirstThenGoesLiveAndAStartAgainDoesNothingUnlessForced) {
    backend = {venta("c", 30), venta("b", 20), venta("a", 10)};
    local = {venta("a", 10)};
    auto& p = crear();
    retener = true;
    auto inicio = p.start("n1");
    ASSERT_TRUE(test::waitUntil([&] { return p.ventas().size() == 1; }, 5s));
    EXPECT_EQ(p.status(), Status::loaded) << "the device's copy shows at once";
    retener = false;
    esperar(inicio);
    EXPECT_EQ(ids(), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(p.status(), Status::loaded);
    EXPECT_TRUE(p.polling());
    EXPECT_TRUE(p.timbreSuscrito());
    EXPECT_EQ(paginas.at(0).limite, 250);
    EXPECT_TRUE(paginas.at(0).incluir);
    EXPECT_EQ(numHuellas(), 0) << "a full load asks for no fingerprint";

    const int notificaciones = cambios;
    // Neither a query nor a notification may follow from a plain second start. The forced one
    // below does query again.
    esperar(p.start("n1"));
    EXPECT_EQ(numPaginas(), 1u);
    EXPECT_EQ(cambios, notificaciones);
    esperar(p.start("n1", true));
    EXPECT_EQ(numPaginas(), 2u);
}

TEST_F(PedidosProviderTest, APastDayLoadsWithoutTimerOrDoorbellAndTheSameDayAgainDoesNothing) {
    backend = {venta("a", 10)};
    auto& p = crear();
    std::vector<Status> vistos;
    // Collects the status at each notification, since `loading` has already passed by the time the
    // load's future finishes.
    QObject::connect(&p, &PedidosProvider::changed, [&] { vistos.push_back(p.status()); });
    // The day is chosen before there is a business. It is kept without a query, and the start
    // below loads that day instead of today.
    esperar(p.setFechaSeleccionada(hoy.addDays(-3)));
    EXPECT_EQ(numPaginas(), 0u) << "no business yet";
    esperar(p.start("n1"));
    EXPECT_EQ(p.status(), Status::loaded);
    ASSERT_FALSE(vistos.empty());
    EXPECT_TRUE(std::find(vistos.begin(), vistos.end(), Status::loading) != vistos.end());
    EXPECT_FALSE(p.polling());
    EXPECT_FALSE(p.timbreSuscrito());
    EXPECT_FALSE(p.seguirHoy());
    EXPECT_EQ(paginas.at(0).dia, hoy.addDays(-3));
    EXPECT_EQ(locales, 0) << "the device's copy is only today's";
    esperar(p.setFechaSeleccionada(hoy.addDays(-3)));
    EXPECT_EQ(numPaginas(), 1u);
    // Back to today: live again.
    esperar(p.setFechaSeleccionada(hoy));
    EXPECT_TRUE(p.polling());
    EXPECT_TRUE(p.timbreSuscrito());
    EXPECT_TRUE(p.seguirHoy());
}

TEST_F(PedidosProviderTest, AnUnchangedFingerprintSparesTheQueryAndUnwatchedFieldsNotifyNobody) {
    backend = {venta("b", 20), venta("a", 10)};
    auto& p = crear();
    esperar(p.start("n1"));
    // The first load asked for no fingerprint, so h1 is new to the board and the first poll has to
    // query.
    huella = FingerprintVentasDia{"h1", 0};
    sondear();
    ASSERT_TRUE(test::waitUntil([&] { return numPaginas() == 2; }, 5s)) << "a new fingerprint queries";
    reposar();
    EXPECT_EQ(paginas.at(1).limite, 250);
    EXPECT_EQ(paginas.at(1).offset, 0);
    // The fingerprint's second value decides this flag: 0 gives false here, 2 gives true further
    // down. The first load, with no fingerprint at hand, asked for true.
    EXPECT_FALSE(paginas.at(1).incluir) << "no earlier unpaid orders anywhere";

    const int notificaciones = cambios;
    // Moving the clock makes a poll visible that changes nothing else: `ultimaConsulta` takes the
    // new time although no page is read.
    ahora = ahora.addSecs(60);
    sondear();
    ASSERT_TRUE(test::waitUntil([&] { return p.ultimaConsulta() == ahora; }, 5s));
    EXPECT_EQ(numPaginas(), 2u) << "same fingerprint, no page";
    EXPECT_EQ(cambios, notificaciones);

    // Only the customer's name changed: a query, no new list.
    {
        std::lock_guard lock(mutex);
        backend[0].nombreClienteMostrador = "Lupita";
        huella = FingerprintVentasDia{"h2", 0};
    }
    sondear();
    ASSERT_TRUE(test::waitUntil([&] { return numPaginas() == 3; }, 5s));
    // The query is counted before its result reaches the board, so a notification it caused would
    // come a little later. The pause gives it time to show.
    test::waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(cambios, notificaciones);
    // The total changed: the list is replaced and listeners hear it.
    {
        std::lock_guard lock(mutex);
        backend[0].total = 250;
        huella = FingerprintVentasDia{"h3", 2};
    }
    sondear();
    ASSERT_TRUE(test::waitUntil([&] { return p.ventas().front().total == 250; }, 5s));
    EXPECT_GT(cambios, notificaciones);
    EXPECT_TRUE(paginas.back().incluir) << "the backend counts earlier unpaid orders";

    // A failed fingerprint counts as a change; a failed poll keeps the status and the list.
    huella.reset();
    // With no fingerprint there is no count of earlier unpaid orders either, and the board then
    // asks for them, as the flag checked below shows.
    fallarPagina = true;
    sondear();
    ASSERT_TRUE(test::waitUntil([&] { return p.error().has_value(); }, 5s));
    EXPECT_EQ(p.status(), Status::loaded);
    EXPECT_EQ(ids(), (QStringList{"b", "a"}));
    EXPECT_TRUE(paginas.back().incluir);
    // A failed refresh keeps the list but shows the error status.
    esperar(p.refresh());
    EXPECT_EQ(p.status(), Status::error);
    EXPECT_EQ(*p.error(), "sin red");
    EXPECT_EQ(ids(), (QStringList{"b", "a"}));
}

// Starting asks for no fingerprint, so the count begins at 0 and each fallback to a poll adds
// exactly one.
TEST_F(PedidosProviderTest, TheDoorbellReadsOneSaleOrFallsBackToAPoll) {
    backend = {venta("b", 20), venta("a", 10)};
    auto& p = crear();
    esperar(p.start("n1"));
    huella = FingerprintVentasDia{"h1", 0};

    timbre("a", "DELETE");
    EXPECT_EQ(numHuellas(), 1) << "a deletion polls";
    timbre("");
    EXPECT_EQ(numHuellas(), 2);
    timbre("desconocida");
    EXPECT_EQ(numHuellas(), 3) << "a sale the backend does not return polls";

    // Taken after the three polls, because the first of them met a new fingerprint and read a
    // page.
    const auto paginasAntes = numPaginas();
    {
        std::lock_guard lock(mutex);
        // Added at the end, so index 1 is still "a". The new sale's time, 08:15, lies between b at
        // 08:20 and a at 08:10, so its place in the list must come from the board's own ordering.
        backend.push_back(venta("nueva", 15));
        backend[1].total = 175;
    }
    timbre("nueva");
    EXPECT_EQ(ids(), (QStringList{"b", "nueva", "a"})) << "inserted by creation time, newest first";
    timbre("a");
    EXPECT_EQ(p.ventas().back().total, 175) << "replaced in place";
    EXPECT_EQ(numPaginas(), paginasAntes) << "a ring reads one sale, not the day";
    EXPECT_EQ(p.ultimaConsulta(), ahora);
}

TEST_F(PedidosProviderTest, PagingAddsUnseenSalesAndStopsBelowAFullPage) {
    for (int i = 0; i < 260; ++i) {
        // Ids run from v000 to v259, each sale one minute older than the one before, so the
        // backend is already newest first.
        backend.push_back(venta(QString("v%1").arg(i, 3, 10, QChar('0')), 1000 - i));
    }
    auto& p = crear();
    esperar(p.start("n1"));
    EXPECT_EQ(p.ventas().size(), 250u);
    EXPECT_TRUE(p.hayMasPaginas());
    // The page overlaps the loaded list by one sale: it is not repeated.
    backend.insert(backend.begin() + 250, backend[249]);
    // The backend now has 261 rows. Offset 250 returns 11 of them: v249 again and v250 to v259.
    // Ten are new, which makes 260, and 11 is below the page size of 250, so paging ends.
    esperar(p.cargarSiguientePagina());
    EXPECT_EQ(paginas.back().offset, 250);
    EXPECT_EQ(p.ventas().size(), 260u);
    EXPECT_FALSE(p.hayMasPaginas());
    EXPECT_FALSE(p.cargandoSiguientePagina());
    esperar(p.cargarSiguientePagina());
    EXPECT_EQ(numPaginas(), 2u) << "no more pages";
    // A poll re-reads at least as many as are loaded, from the start.
    huella = FingerprintVentasDia{"h", 0};
    sondear();
    ASSERT_TRUE(test::waitUntil([&] { return numPaginas() == 3; }, 5s));
    // The limit grows from 250 to the 260 sales loaded. A poll with the plain page size would
    // leave the last ten out of the re-read.
    EXPECT_EQ(paginas.back().limite, 260);
    EXPECT_EQ(paginas.back().offset, 0);
}

TEST_F(PedidosProviderTest, AnOpenRegisterOfYesterdayEveningWidensTodayAndARolloverLoadsTheNewDay) {
    backend = {venta("a", 10)};
    auto& p = crear();
    esperar(p.start("n1"));
    EXPECT_FALSE(paginas.back().inicio.has_value());
    // Opened at 20:00 yesterday (Mexico City): the next poll reaches back to it.
    const QDateTime anoche(hoy.addDays(-1), QTime(20, 0));
    // The opening lies 16 hours before the test's noon. The new value starts the query by itself,
    // without a call to sondear().
    p.syncCajaRegularAbierta(anoche);
    ASSERT_TRUE(test::waitUntil([&] { return numPaginas() == 2; }, 5s));
    reposar();
    EXPECT_EQ(paginas.back().inicio, anoche.toUTC());
    // Opened 40 hours ago: no longer.
    p.syncCajaRegularAbierta(ahora.addSecs(-40 * 3600));
    // No fingerprint is set in this test, so this poll reads a page too, and its missing start
    // shows that the window was dropped.
    ASSERT_TRUE(test::waitUntil([&] { return numPaginas() == 3; }, 5s));
    reposar();
    EXPECT_FALSE(paginas.back().inicio.has_value());

    // Midnight passes while following today: the next poll loads the new day and keeps yesterday's sales.
    {
        std::lock_guard lock(mutex);
        ahora = QDateTime(hoy.addDays(1), QTime(0, 1));
        // The backend no longer has "a", so finding it in the list at the end proves that the
        // board kept it rather than read it again.
        backend = {venta("manana", 60 * 24)};
    }
    sondear();
    ASSERT_TRUE(test::waitUntil([&] { return ids().contains("manana"); }, 5s));
    EXPECT_EQ(p.fechaSeleccionada(), hoy.addDays(1));
    EXPECT_EQ(paginas.back().dia, hoy.addDays(1));
    EXPECT_TRUE(ids().contains("a"));
}

TEST_F(PedidosProviderTest, ALoadStillRunningWhenTheBoardStopsOrSwitchesBusinessIsDropped) {
    backend = {venta("a", 10)};
    auto& p = crear();
    retener = true;
    auto carga = p.start("n1");
    // Gives the load time to reach the held query, so that stop() meets a load under way.
    // Releasing the query only after stop() makes its answer arrive late.
    test::waitUntil([] { return false; }, 50ms);
    p.stop();
    retener = false;
    esperar(carga);
    // The future being done does not show that nothing follows, so a late result gets a chance to
    // appear before the list is checked.
    test::waitUntil([] { return false; }, 100ms);
    EXPECT_TRUE(p.ventas().empty()) << "one business's orders never show after it stopped";
    EXPECT_EQ(p.status(), Status::initial);
    EXPECT_FALSE(p.polling());

    retener = true;
    auto primera = p.start("n1");
    test::waitUntil([] { return false; }, 50ms);
    {
        std::lock_guard lock(mutex);
        backend.push_back(venta("de-n2", 5));
        backend.back().idNegocio = "n2";
    }
    // Both loads are now in flight, one for each business. The first would bring "a" and the
    // second "de-n2", so the list shows whose answer was taken.
    auto segunda = p.start("n2");
    retener = false;
    esperar(primera);
    esperar(segunda);
    EXPECT_EQ(ids(), QStringList{"de-n2"});
    EXPECT_EQ(p.idNegocio(), "n2");
    EXPECT_TRUE(timbres.count("negocios/n2/signals/pedidos"));
    EXPECT_FALSE(timbres.count("negocios/n1/signals/pedidos"));
}

// No business is started here: the filters work on the board alone.
TEST_F(PedidosProviderTest, FilterSettersNotifyOnlyOnChange) {
    auto& p = crear();
    using domain::PedidosTab;
    using domain::SubFiltroModalidad;
    p.setTab(PedidosTab::llevar);
    p.setSubFiltroMobile(SubFiltroModalidad::envio);
    p.setFiltroRepartidor(QString("Ana"));
    p.setTab(PedidosTab::llevar);
    EXPECT_EQ(p.filtros().filtroRepartidor, "Ana") << "the same channel changes nothing";
    p.setFiltroRepartidor(QString("Ana"));
    EXPECT_FALSE(p.filtros().filtroRepartidor) << "the same driver twice clears it";
    p.setFiltroRepartidor(QString("Ana"));
    // A different channel clears the driver, while the repeated one above left it as it was.
    p.setTab(PedidosTab::local);
    EXPECT_FALSE(p.filtros().filtroRepartidor);
    p.setTab(PedidosTab::agenda);
    EXPECT_EQ(p.filtros().subFiltro, SubFiltroModalidad::hoy);
    p.setFiltroTipoServicio(ui::pedidos::FiltroTipoServicio::barberia);
    p.setFiltroTipoServicio(ui::pedidos::FiltroTipoServicio::barberia);
    EXPECT_EQ(p.filtros().tipoServicio, ui::pedidos::FiltroTipoServicio::todos);
    const int antes = cambios;
    p.setBusqueda("");
    p.setFiltroProductosEmpleado(std::nullopt);
    EXPECT_EQ(cambios, antes);
    p.setBusqueda("a");
    p.setBusqueda("ab");
    p.setFiltroProductosEmpleado(QSet<QString>{"p1"});
    p.setFiltroProductosEmpleado(QSet<QString>{"p1"});
    // Three of the four calls count: "a", "ab" and the first {p1}. The second set is a different
    // object with equal content, so it is no change.
    EXPECT_EQ(cambios, antes + 3);
}

TEST_F(PedidosProviderTest, ColumnsAreStoredPerBusinessAndBadStoredValuesFallBack) {
    const QString base = "pedidos_board_v3_n1";
    // An empty optional means the key is not stored at all, which is a different case from a
    // stored value that can't be used.
    struct Caso {
        const char* nombre;
        std::optional<QString> lista;
        std::optional<qint64> numero;
        std::optional<QString> orden;
        QStringList columnas;
        int numeroEsperado;
        ui::pedidos::OrdenPedidos ordenEsperado;
    };
    using O = ui::pedidos::OrdenPedidos;
    const QString cuatro = R"([{"id":"a","canal":"local"},{"id":"b","canal":"mesas"},{"id":"c","canal":"envios"},)"
                           R"({"id":"d","canal":"todos"}])";
    // List, number and order fall back separately: broken JSON still keeps the stored 2 and
    // `mayorMonto`. Fewer than three columns give the default list, and a fourth is cut off. The
    // numbers 0 and 5 both become 3, and an unknown order becomes `masRecientes`.
    const std::vector<Caso> casos = {
        {"nothing stored", std::nullopt, std::nullopt, std::nullopt, {"col_1", "col_2", "col_3"}, 3, O::masRecientes},
        {"broken JSON", "[{", 2, "mayorMonto", {"col_1", "col_2", "col_3"}, 2, O::mayorMonto},
        {"not a list of objects", "[1,2,3]", 0, "porMesa", {"col_1", "col_2", "col_3"}, 3, O::masRecientes},
        {"two columns", R"([{"id":"a"},{"id":"b"}])", 5, std::nullopt, {"col_1", "col_2", "col_3"}, 3, O::masRecientes},
        {"four columns", cuatro, 1, "mesaOFolio", {"a", "b", "c"}, 1, O::mesaOFolio},
    };
    for (const auto& c : casos) {
        // The cases share one preferences file, so the keys of the previous case must go first or
        // "nothing stored" would not hold for later ones.
        preferencias->remove(base);
        preferencias->remove(base + "_num");
        preferencias->remove(base + "_sort");
        if (c.lista) {
            preferencias->setString(base, *c.lista);
        }
        if (c.numero) {
            preferencias->setInt(base + "_num", *c.numero);
        }
        if (c.orden) {
            preferencias->setString(base + "_sort", *c.orden);
        }
        backend.clear();
        auto& p = crear();
        esperar(p.start("n1"));
        QStringList vistas;
        for (const auto& col : p.columnasConfig()) {
            vistas << col.id;
        }
        EXPECT_EQ(vistas, c.columnas) << c.nombre;
        EXPECT_EQ(p.numeroColumnas(), c.numeroEsperado) << c.nombre;
        EXPECT_EQ(p.ordenPedidos(), c.ordenEsperado) << c.nombre;
    }

    // A change is written at once in the column's own key order and read back by the next board.
    auto& p = *provider;
    // This is the board of the last case, with columns a, b and c. The copy stays usable after
    // that board is replaced below.
    auto columna = p.columnasConfig()[1];
    columna.canal = domain::PedidosTab::envios;
    columna.filtroRepartidorNombre = "Ana";
    p.actualizarColumnaConfig(1, columna);
    // Index 3 is past the last of the three columns, so the call changes nothing: three columns
    // are still stored.
    p.actualizarColumnaConfig(3, columna);
    // The setter limits to 1 to 3, so 7 gives 3 and 0 gives 1. A stored 0 is treated differently:
    // it falls back to 3 on loading.
    p.setNumeroColumnas(7);
    EXPECT_EQ(p.numeroColumnas(), 3);
    p.setNumeroColumnas(0);
    EXPECT_EQ(p.numeroColumnas(), 1);
    p.setOrdenPedidos(O::mayorMonto);
    EXPECT_EQ(preferencias->getString(base + "_sort"), "mayorMonto");
    EXPECT_EQ(preferencias->getInt(base + "_num"), 1);
    const auto guardado = core::json::Json::parse(preferencias->getString(base)->toStdString());
    ASSERT_EQ(guardado.size(), 3u);
    // Compares the written text, not the parsed values, so a change in key order would fail here.
    EXPECT_EQ(guardado[1].dump(), columna.toJson().dump());
    // The previous board is destroyed here. What the new one shows can therefore come only from
    // the preferences.
    auto& otra = crear();
    esperar(otra.start("n1"));
    EXPECT_EQ(otra.columnasConfig()[1].filtroRepartidorNombre, "Ana");
    EXPECT_EQ(otra.numeroColumnas(), 1);
    otra.restablecerColumnasDefault();
    EXPECT_EQ(otra.numeroColumnas(), 3);
    EXPECT_EQ(otra.ordenPedidos(), O::masRecientes);
    // Without a business the key base is "default".
    auto& sinNegocio = crear();
    // This board was never started, so it has no business to name its key after.
    EXPECT_EQ(sinNegocio.claveColumnas(), "pedidos_board_v3_default");
}

TEST_F(PedidosProviderTest, CatalogueLinesNotifyOnceAndCarWashStatisticsAreThrottled) {
    domain::Producto lavado;
    lavado.id = "lav";
    lavado.modalidadServicio = "autolavado";
    domain::Producto pan;
    pan.id = "pan";
    auto& p = crear();
    int antes = cambios;
    // The first call brings new lines and notifies once. The second brings equal ones and stays
    // silent.
    p.syncCatalogo({pan}, {});
    p.syncCatalogo({pan}, {});
    EXPECT_EQ(cambios, antes + 1);
    EXPECT_FALSE(p.hayAutolavado());
    EXPECT_FALSE(p.mostrarFiltroTipos());
    esperar(p.start("n1"));
    esperar(p.cargarEstadisticasLavado());
    EXPECT_EQ(estadisticas, 0) << "no car washes, no statistics";

    // Set while there are no car washes yet, so that the end of the test can see the filter fall
    // back when they leave.
    p.setFiltroTipoServicio(ui::pedidos::FiltroTipoServicio::autolavado);
    p.syncCatalogo({pan, lavado}, {});
    EXPECT_TRUE(p.hayAutolavado());
    // Nobody asks for this load: the catalogue change starts it.
    ASSERT_TRUE(test::waitUntil([&] { return estadisticas == 1; }, 5s)) << "scheduled once lines appear";
    test::waitUntil([] { return false; }, 100ms);
    esperar(p.cargarEstadisticasLavado());
    EXPECT_EQ(estadisticas, 1) << "within 60 s";
    // One second past the 60 s limit counted from the last load. The forced call after it ignores
    // the limit, with the clock standing still.
    ahora = ahora.addSecs(61);
    esperar(p.cargarEstadisticasLavado());
    EXPECT_EQ(estadisticas, 2);
    esperar(p.cargarEstadisticasLavado(true));
    EXPECT_EQ(estadisticas, 3);
    // The car washes leave the catalogue: the service filter returns to all.
    p.syncCatalogo({pan}, {});
    EXPECT_EQ(p.filtros().tipoServicio, ui::pedidos::FiltroTipoServicio::todos);
}

TEST_F(PedidosProviderTest, OrderEditsRefreshAfterwardsAndAFailedMethodChangeKeepsTheList) {
    backend = {venta("a", 10)};
    auto& p = crear();
    esperar(p.start("n1"));
    // The first attempt throws and the second succeeds. The expectation allows exactly these two
    // calls.
    EXPECT_CALL(*repo, actualizarMetodoPagoVenta(QString("a"), domain::MetodoPago::tarjeta,
                                                 std::optional<domain::MetodoPago>()))
        .WillOnce([](auto&&...) { throw std::runtime_error("rechazado"); })
        .WillOnce([](auto&&...) {});
    auto fallo = p.cambiarMetodoPago("a", domain::MetodoPago::tarjeta, std::nullopt);
    esperar(fallo);
    // The failure comes back as a false result and an error text, not as an exception from the
    // future.
    EXPECT_FALSE(fallo.result());
    EXPECT_EQ(p.error(), "rechazado");
    EXPECT_FALSE(p.ventas()[0].metodoPago.has_value());
    auto bien = p.cambiarMetodoPago("a", domain::MetodoPago::tarjeta, std::nullopt);
    esperar(bien);
    EXPECT_TRUE(bien.result());
    // The backend's sale never gets a payment method in this test, so the value seen here was set
    // by the board itself.
    EXPECT_EQ(p.ventas()[0].metodoPago, domain::MetodoPago::tarjeta);

    // cancelarVenta() is called without a reason, so this text is the board's default. With no
    // Times() the expectation means exactly one call.
    EXPECT_CALL(*repo, cancelarPedido(QString("n1"), QString("a"), std::optional<QString>("Liberación de mesa")));
    const auto antes = numPaginas();
    esperar(p.cancelarVenta("a"));
    EXPECT_EQ(numPaginas(), antes + 1) << "refreshed after the cancellation";
    p.stop();
    // After stop() there is no business to cancel for. The future still finishes, and a second
    // call to the repository would break the expectation above.
    esperar(p.cancelarVenta("a"));
}
