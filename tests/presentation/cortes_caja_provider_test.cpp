// The cash-cut state holder: its pure rules as tables, the watch with a fake repository (poll, resume,
// restarts, remote closes), and an offline opening replayed against the stand-in.

#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/scripted_http_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUuid>

#include <atomic>
#include <mutex>

using korvel::domain::CorteCaja;
using korvel::domain::CorteCajaEstado;
using korvel::domain::UserRole;
using korvel::ui::CortesCajaProvider;
namespace reglas = korvel::ui::cortes_caja_rules;
using namespace std::chrono_literals;

namespace {

// By default an open, regular cut of business "n1"; prueba makes it a super administrator's test
// cut.
CorteCaja corte(const char* id, const char* usuario, bool prueba = false, bool abierto = true,
                const char* negocio = "n1") {
    CorteCaja c;
    c.idCorte = QString::fromUtf8(id);
    c.idUsuario = QString::fromUtf8(usuario);
    c.idNegocio = QString::fromUtf8(negocio);
    c.esSuperAdmin = prueba;
    c.estado = abierto ? CorteCajaEstado::abierta : CorteCajaEstado::cerrada;
    c.fechaApertura = QDateTime::currentDateTimeUtc();
    return c;
}

QStringList ids(const std::vector<CorteCaja>& cortes) {
    QStringList lista;
    for (const auto& c : cortes) {
        lista << c.idCorte;
    }
    return lista;
}

TEST(CortesCajaRulesTest, QueueMergeKnownClosedAndRemoteCloses) {
    // The queue covers each case of the merge: b is open remotely but closed in the queue, so it
    // goes; q is new and joins; x belongs to n2 and is left out; a is in both and stays once. That
    // leaves a, t, q, with the remote order first.
    const std::vector<CorteCaja> remotos{corte("a", "u1"), corte("b", "u2"), corte("t", "sa", true)};
    const std::vector<CorteCaja> cola{corte("b", "u2", false, false), corte("q", "u3"),
                                      corte("x", "u4", false, true, "n2"), corte("a", "u1")};
    EXPECT_EQ(ids(reglas::fusionarCola(remotos, cola, "n1")), (QStringList{"a", "t", "q"}))
        << "closed in the queue is gone whatever the backend says; queued open cuts of the business join once";
    EXPECT_EQ(ids(reglas::fusionarCola({}, {}, "n1")), QStringList());

    struct Caso {
        const char* nombre;
        std::vector<CorteCaja> antes, ahora;
        bool regulares, pruebas;
    };
    // A close is an id present before and missing afterwards. When a and b vanish together the
    // regular flag is simply true, and in the last row b and t only appear, so nothing is
    // reported.
    const std::vector<Caso> casos{
        {"nothing closed", remotos, remotos, false, false},
        {"one regular closed", remotos, {corte("a", "u1"), corte("t", "sa", true)}, true, false},
        {"two closed at once count once", remotos, {corte("t", "sa", true)}, true, false},
        {"test cut closed", remotos, {corte("a", "u1"), corte("b", "u2")}, false, true},
        {"a new cut is not a close", {corte("a", "u1")}, remotos, false, false},
    };
    for (const Caso& caso : casos) {
        const auto cierres = reglas::cierresRemotos(reglas::idsAbiertos(caso.antes), reglas::idsAbiertos(caso.ahora));
        EXPECT_EQ(cierres.regulares, caso.regulares) << caso.nombre;
        EXPECT_EQ(cierres.pruebas, caso.pruebas) << caso.nombre;
    }
}

TEST(CortesCajaRulesTest, OperativeCutAndFocusByRole) {
    // The test cut comes first on purpose: a rule that took the first cut rather than the first
    // regular one would pick "t" instead of "a".
    const std::vector<CorteCaja> lista{corte("t", "sa", true), corte("a", "u1"), corte("b", "u2")};
    struct Caso {
        const char* nombre;
        QString usuario;
        std::optional<QString> focoPrevio;
        std::optional<QString> elegidoPrevio;
        QString propio, foco, elegido, operativo;
        std::optional<QString> paraCajero, paraAdmin;
        bool superAdmin;
    };
    // Two cases show the fallback: an administrator with no cut of their own lands on "a", and so
    // does one whose earlier choice "z" is no longer open. An earlier choice that is still open,
    // "b", is kept.
    const std::vector<Caso> casos{
        {"cashier with an own cut", "u2", {}, {}, "b", "b", "b", "b", "b", "b", false},
        {"administrator without one: first regular", "adm", {}, {}, "", "a", "a", "a", {}, "a", false},
        {"administrator keeps the chosen cut", "adm", "u2", "b", "", "b", "b", "b", {}, "b", false},
        {"chosen cut no longer open: first regular", "adm", "u9", "z", "", "a", "a", "a", {}, "a", false},
        {"super administrator's own test cut", "sa", {}, {}, "t", "t", "t", "t", "t", "t", true},
    };
    for (const Caso& caso : casos) {
        reglas::EstadoCortes estado;
        estado.focusedUsuarioId = caso.focoPrevio;
        if (caso.elegidoPrevio) {
            // Only the id of the earlier choice matters here; "?" matches no user in the list. The
            // temporary UTF-8 bytes live until the end of this statement, and corte has copied
            // them into a QString by then.
            estado.corteSeleccionado = corte(caso.elegidoPrevio->toUtf8().constData(), "?");
        }
        // aplicarLista changes estado in place, so the previous focus and choice must be set
        // before this call, and the checks below read the updated state.
        const auto aplicado = reglas::aplicarLista(estado, lista, caso.usuario);
        EXPECT_TRUE(aplicado.hayCaja) << caso.nombre;
        EXPECT_EQ(estado.corteActivo ? estado.corteActivo->idCorte : QString(), caso.propio) << caso.nombre;
        EXPECT_EQ(estado.focusedCorte ? estado.focusedCorte->idCorte : QString(), caso.foco) << caso.nombre;
        EXPECT_EQ(estado.corteSeleccionado ? estado.corteSeleccionado->idCorte : QString(), caso.elegido)
            << caso.nombre;
        EXPECT_TRUE(estado.hayCajaAbiertaNegocio) << caso.nombre;
        EXPECT_EQ(reglas::corteOperativo(estado, caso.usuario)->idCorte, caso.operativo) << caso.nombre;
        // For a role that is not an administrator, only a cut of the user's own will do: "adm"
        // gets none here, while the administrator variant below falls back to the chosen or first
        // regular cut.
        const auto cajero = reglas::corteOperativoParaRol(estado, false);
        EXPECT_EQ(cajero ? std::optional(cajero->idCorte) : std::nullopt, caso.paraCajero) << caso.nombre;
        EXPECT_EQ(reglas::corteOperativoParaRol(estado, true)->idCorte, caso.paraAdmin) << caso.nombre;
        EXPECT_EQ(reglas::tieneCajaActivaSuperAdmin(estado, caso.usuario), caso.superAdmin) << caso.nombre;
    }
    // Only test cuts open: the business has no register; the test cut serves only its own super administrator.
    reglas::EstadoCortes soloPrueba;
    EXPECT_FALSE(reglas::aplicarLista(soloPrueba, {corte("t", "sa", true)}, "u1").hayCaja);
    EXPECT_FALSE(soloPrueba.hayCajaAbiertaNegocio);
    EXPECT_FALSE(reglas::corteOperativo(soloPrueba, QString("u1")).has_value());

    // The check works on the message text and ignores case, as "pgrst302" shows. The kind of error
    // matters because an authorisation error stops the poll, as a later test checks.
    for (const char* texto : {"permission denied for table", "JWT expired", "code 42501", "PGRST301", "pgrst302"}) {
        EXPECT_TRUE(reglas::esErrorDeAutorizacion(QString::fromUtf8(texto))) << texto;
    }
    EXPECT_FALSE(reglas::esErrorDeAutorizacion("Sin conexión con el servidor"));
}

// Each test gets its own preferences file, fake repository and hand-moved clock. Providers are
// locals of the test body, so they are destroyed before the lifecycle object they point to.
class CortesCajaProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        preferences = std::make_shared<korvel::platform::SettingsPreferences>(_dir.filePath("prefs.ini"));
        repo = std::make_shared<korvel::test::FakeCortesRepo>();
    }
    // Reads may still be running on the global pool when a test body ends; they have to finish
    // before the fixture's members are destroyed.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
    // With the default of an hour the poll never fires during a test, so reads come only from
    // starting the watch or from an explicit refresh.
    std::unique_ptr<CortesCajaProvider> provider(std::chrono::milliseconds poll = 1h) {
        return std::make_unique<CortesCajaProvider>(repo, preferences, &lifecycle, poll);
    }
    // Asks for a refresh, waits for its future and then runs pending events, so that results
    // queued for this thread reach the provider before any check. A failed assert leaves only this
    // helper, not the calling test.
    void settle(CortesCajaProvider& p) {
        const QFuture<void> refresco = p.refrescarCortesActivos();
        ASSERT_TRUE(korvel::test::waitUntil([&] { return refresco.isFinished(); }, 5s));
        QCoreApplication::processEvents();
    }

    QTemporaryDir _dir;
    std::shared_ptr<korvel::platform::Preferences> preferences;
    std::shared_ptr<korvel::test::FakeCortesRepo> repo;
    // The lifecycle reads this through its lambda on each call, so a test moves time forward by
    // adding to it, without sleeping.
    qint64 ahora = 0;
    korvel::platform::AppLifecycle lifecycle{[this] { return ahora; }};
};

TEST_F(CortesCajaProviderTest, WatchCountsRemoteClosesAndRestartsWithTheSameUserDoNothing) {
    repo->activos = {corte("a", "u1"), corte("b", "u2"), corte("t", "sa", true)};
    auto p = provider();
    int avisos = 0;
    QObject::connect(p.get(), &CortesCajaProvider::changed, [&] { ++avisos; });
    p->startEscuchaCortes("n1", QString("u1"), UserRole::cajero);
    // Checking until the first answer, which a fast worker may already have delivered.
    EXPECT_TRUE(p->status() == CortesCajaProvider::Status::checking ||
                p->status() == CortesCajaProvider::Status::abierta);
    settle(*p);
    EXPECT_EQ(p->status(), CortesCajaProvider::Status::abierta);
    EXPECT_EQ(p->corteActivo()->idCorte, "a");
    EXPECT_EQ(p->cierresRemotosRegulares(), 0) << "the first answer never counts";

    // A second start with the same business and user must neither signal a change nor read again,
    // so both counters are noted first.
    const int antes = avisos;
    const int lecturas = repo->lecturas;
    p->startEscuchaCortes("n1", QString("u1"), UserRole::cajero);
    EXPECT_EQ(avisos, antes);
    EXPECT_EQ(repo->lecturas, lecturas);

    repo->activos = {corte("a", "u1")};
    // settle refreshes once more, so the shorter list is asked for twice. The loss of b and t must
    // still count as one regular and one test close.
    p->refrescarCortesActivos();
    settle(*p);
    EXPECT_EQ(p->cierresRemotosRegulares(), 1);
    EXPECT_EQ(p->cierresRemotosSuperAdmin(), 1);

    // A cut queued closed on this device is never listed; a queued open one always is.
    repo->cola = {corte("a", "u1", false, false), corte("q", "u3")};
    p->refrescarCortesActivos();
    settle(*p);
    // The backend still lists "a", but its closed copy in the queue removes it, leaving the queued
    // "q". u1 has no cut any more, yet the business still has an open register.
    EXPECT_EQ(ids(p->cortesActivos()), QStringList{"q"});
    EXPECT_FALSE(p->corteActivo().has_value());
    EXPECT_EQ(p->status(), CortesCajaProvider::Status::abierta) << "another register is open";

    // A new provider starts from the caches before any answer.
    repo->falla = "Sin conexión";
    auto segundo = provider();
    segundo->startEscuchaCortes("n1", QString("u3"), UserRole::cajero);
    // Read straight after the start, without waiting or running events, and with the backend
    // failing. "q" can therefore only come from what is already on the device.
    EXPECT_EQ(segundo->corteActivo()->idCorte, "q");
}

TEST_F(CortesCajaProviderTest, TotalsWithoutACutIdAreThoseOfTheCutInFocusElseTheActiveOne) {
    repo->activos = {corte("a", "u1"), corte("b", "u2")};
    auto p = provider();
    p->startEscuchaCortes("n1", QString("u1"), UserRole::admin);
    settle(*p);
    // Waits for the totals and returns whether there were any; an empty optional means that no cut
    // could be found to ask about.
    auto pedir = [&](const QString& id) {
        const auto totales = p->getTotalesVentasActuales(id);
        EXPECT_TRUE(korvel::test::waitUntil([&] { return totales.isFinished(); }, 5s));
        return totales.result().has_value();
    };
    const struct {
        const char* nombre;
        std::optional<QString> foco;
        QString pedido, leido;
    } casos[] = {
        {"nothing in focus: the active cut", std::nullopt, "", "a"},
        {"another cashier in focus: that cut", QString("u2"), "", "b"},
        {"a named cut wins over the focus", QString("u2"), "a", "a"},
    };
    for (const auto& caso : casos) {
        // Set for each row, including back to none, so no row depends on the focus left by the one
        // before.
        p->setFocusedUsuarioId(caso.foco);
        EXPECT_TRUE(pedir(caso.pedido)) << caso.nombre;
        // Taken only after pedir has returned. The fake needs the same mutex to record the read,
        // so holding it earlier would block the very call being waited for.
        std::lock_guard lock(repo->mutex);
        ASSERT_FALSE(repo->totalesPedidos.empty()) << caso.nombre;
        EXPECT_EQ(repo->totalesPedidos.back(), caso.leido) << caso.nombre;
    }
    // In focus a cashier without a cut, and none of our own: no cut, no read.
    repo->activos = {corte("b", "u2")};
    p->refrescarCortesActivos();
    settle(*p);
    p->setFocusedUsuarioId(QString("u9"));
    // An unchanged size shows that the provider stopped before reaching the repository, not merely
    // that it returned nothing.
    const std::size_t lecturas = repo->totalesPedidos.size();
    EXPECT_FALSE(pedir(""));
    EXPECT_EQ(repo->totalesPedidos.size(), lecturas);
}

TEST_F(CortesCajaProviderTest, PollStopsOnAnAuthorisationErrorAndResumeRefreshesOnce) {
    // A poll this short gives several reads within each wait. Three reads are the first one plus
    // at least two more, which shows that the timer repeats.
    auto p = provider(40ms);
    p->startEscuchaCortes("n1", QString("u1"), UserRole::admin);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return repo->lecturas >= 3; }, 5s)) << "the poll runs";
    {
        std::lock_guard lock(repo->mutex);
        repo->falla = "JWT expired";
    }
    // A read already under way may be the one that fails: wait for a failed read, not for one more read.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return repo->lecturasFallidas >= 1; }, 5s));
    // The condition is never true, so this simply lets 300 ms pass. Any read already under way can
    // end before the count is taken as the baseline.
    korvel::test::waitUntil([] { return false; }, 300ms);
    const int detenido = repo->lecturas;
    // About seven poll periods of 40 ms fit into this wait, so a timer that was still running
    // would show up in the count.
    korvel::test::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(repo->lecturas, detenido) << "no more polling after a token error";

    lifecycle.applicationStateChanged(Qt::ApplicationInactive);
    // The clock moves 5000 on while the application is inactive, so the return to active comes
    // after a real gap. The second active signal has no inactive one before it and must not cause
    // another read.
    ahora += 5000;
    lifecycle.applicationStateChanged(Qt::ApplicationActive);
    lifecycle.applicationStateChanged(Qt::ApplicationActive);
    korvel::test::waitUntil([] { return false; }, 200ms);
    // falla is still set, so the refresh on resume fails too. The count must go up by exactly one,
    // which shows that polling did not start again with it.
    EXPECT_EQ(repo->lecturas, detenido + 1) << "one resume, one refresh";

    // Restarting the watch with the same business and user starts polling again.
    {
        std::lock_guard lock(repo->mutex);
        repo->falla.reset();
    }
    // Needed before the restart: starting again with the same business and user while a watch is
    // held does nothing, as the first provider test checks.
    p->clear();
    p->startEscuchaCortes("n1", QString("u1"), UserRole::admin);
    // The resume brought the count to detenido + 1, so this asks for three more: the first read of
    // the new watch and at least two from the poll.
    EXPECT_TRUE(korvel::test::waitUntil([&] { return repo->lecturas >= detenido + 4; }, 5s));
}

// A cook's watch asks only whether the business has an open register, not for the list of cuts.
// That is why it reports an open one here although activos is empty.
TEST_F(CortesCajaProviderTest, LightWatchKeepsTheStateWhenTheCheckFails) {
    auto p = provider();
    p->startEscuchaCortes("n1", QString("cocina"), UserRole::cocinero);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return p->status() == CortesCajaProvider::Status::abierta; }, 5s));
    EXPECT_TRUE(p->soloEstadoCaja());
    EXPECT_TRUE(p->hayCajaAbiertaNegocio());
    {
        std::lock_guard lock(repo->mutex);
        repo->falla = "Sin conexión";
    }
    // The fake counts a query on entry, before it throws. The count therefore shows only that the
    // check began, and the short wait further down gives the failure time to reach the provider.
    const int consultas = repo->consultasEstado;
    p->refrescarCortesActivos();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return repo->consultasEstado > consultas; }, 5s));
    korvel::test::waitUntil([] { return false; }, 100ms);
    EXPECT_TRUE(p->hayCajaAbiertaNegocio()) << "a blip is not a closed register";
    EXPECT_EQ(p->cierresRemotosRegulares(), 0);
    {
        // Both fields change under one lock, so no query can see the failure lifted while the
        // register still reads as open.
        std::lock_guard lock(repo->mutex);
        repo->falla.reset();
        repo->estadoCaja = false;
    }
    p->refrescarCortesActivos();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return p->status() == CortesCajaProvider::Status::sinCaja; }, 5s));
    // The change from open to closed counts as one regular close even though no list of cuts was
    // ever read.
    EXPECT_EQ(p->cierresRemotosRegulares(), 1);
}

// Opens a cut through a repository with no reachable backend, sends the queue through a second one
// that can reach it, and then checks the database itself. It needs the local platform with its
// database running.
TEST(CortesCajaProviderStandInTest, AnOfflineOpeningReachesTheBackendOnceAndIsNoLongerPending) {
    const auto& platform = korvel::test::localPlatform();
    // A fresh id for each run keeps the final count to rows written by this run, whatever else the
    // database holds.
    const QString negocio = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString duenio = "uid-" + negocio;
    korvel::localplatform::PgConnection db(platform.databaseUrl.toStdString());
    // The owner's profile goes in first because the business row refers to it through id_profile.
    db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueño', 'admin')", {duenio.toStdString()});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Caja', $2)",
            {negocio.toStdString(), duenio.toStdString()});
    const std::string token = platform.mintBackendToken(duenio, negocio).toStdString();

    // Declared before the store, so the directory is removed only after the store that keeps its
    // file there has been destroyed.
    QTemporaryDir dir;
    auto store = korvel::data::openLocalObjectStore(dir.filePath("default.sqlite"));
    auto ventas = std::make_shared<korvel::data::VentasLocalDataSource>(*store);
    // Both repositories share the same store and sales source and differ only in the URL. That
    // sharing is what lets the online one find the opening queued by the offline one.
    auto repoEn = [&](const std::string& url) {
        auto backend = std::make_shared<korvel::platform::BackendClient>(
            std::make_shared<korvel::platform::CurlHttpClient>(), url, platform.supabaseAnonKey.toStdString(),
            [token] { return std::optional<std::string>(token); });
        // Limits each request so that an unanswered one fails well within the 10 s waits below.
        backend->setDefaultTimeout(2s);
        return std::make_shared<korvel::data::CortesCajaRepositoryImpl>(backend, *store, ventas);
    };
    auto preferences = std::make_shared<korvel::platform::SettingsPreferences>(dir.filePath("prefs.ini"));
    // A loopback port that was free when asked for, so connections should be refused and the
    // provider behaves as if there were no network.
    const std::string sinRed = "http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort());

    // With no lifecycle object and an hourly poll, neither a resume nor the timer can add reads of
    // its own.
    CortesCajaProvider p(repoEn(sinRed), preferences, nullptr, 1h);
    p.startEscuchaCortes(negocio, duenio, UserRole::cajero);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return p.status() == CortesCajaProvider::Status::sinCaja; }, 10s));
    auto abierto = p.abrir(negocio, duenio, false, 350);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return abierto.isFinished(); }, 10s));
    // Stops here on failure and prints the provider's own message, since the id read below needs a
    // value.
    ASSERT_TRUE(abierto.result().has_value()) << p.errorMessage().value_or("").toStdString();
    const QString id = abierto.result()->idCorte;
    EXPECT_EQ(p.status(), CortesCajaProvider::Status::abierta);
    // The cut counts as open at once, though it exists only on this device; the pending mark is
    // what tells the two states apart.
    EXPECT_TRUE(p.esCortePendienteSync(id));

    auto enLinea = repoEn(platform.supabaseUrl.toStdString());
    // Called before the second provider starts, so the queue has been dealt with by the time of
    // that provider's first read.
    enLinea->sincronizarCortesPendientes();
    CortesCajaProvider q(enLinea, preferences, nullptr, 1h);
    q.startEscuchaCortes(negocio, duenio, UserRole::cajero);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return q.status() == CortesCajaProvider::Status::abierta; }, 10s));
    EXPECT_FALSE(q.esCortePendienteSync(id));
    // The id given while offline must survive the sync. A new id from the backend would leave the
    // device and the database talking about different cuts.
    EXPECT_EQ(q.corteActivo()->idCorte, id);
    // Asks the database directly, since the provider could hide a duplicate: exactly one row means
    // the opening was stored once.
    EXPECT_EQ(db.exec("select count(*) from cortes_caja where id_negocio = $1", {negocio.toStdString()}).text(0, 0),
              "1");
    // Background loads hold the store by reference: let them end before it closes.
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
