// The cash records against the stand-in (real HTTP, real PostgreSQL) and a real local store: each write is
// applied once whatever the network does (lost answers through the fault proxy, a closed port for "offline").

#include "app/core/errors/korvel_exception.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/domain/usecases/cortes_caja/cerrar_caja_use_case.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

#include <thread>

using korvel::core::json::Json;
using korvel::data::CortesCajaRepositoryImpl;
using korvel::domain::CorteCaja;
using korvel::domain::CorteCajaEstado;
using korvel::domain::TipoMovimientoCaja;
using korvel::test::FaultMatch;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

// Without braces the text has the plain form in which ids are passed to the queries and compared
// with what comes back.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The business is created once for the suite, while the local store is new for each test.
// Repositories made by one test share that store, so a queue filled through an offline repository
// can be drained by an online one. Rows stay in the shared business between tests, which is why
// the checks count by cashier or by cut.
class CortesCajaRepositoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto creado = korvel::test::createTestBusiness(QStringLiteral("Caja Prueba"));
        negocio = creado.id;
        duenio = creado.owner;
        token = creado.token;
    }

    // The directory check is fatal, since the store's file is placed inside it.
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        _store = korvel::data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
        _ventasLocal = std::make_shared<korvel::data::VentasLocalDataSource>(*_store);
    }

    // Returns a new connection by value, so a `pg().exec(...)` runs on its own connection and no
    // transaction or session setting carries over to the next one.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }
    static std::string offline() { return "http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()); }

    // A repository on this test's store speaking to `url` (the stand-in, a proxy or a closed port).
    std::unique_ptr<CortesCajaRepositoryImpl> repo(const std::string& url, std::vector<QString>* entregados = nullptr) {
        // The delivery callback captures the raw `entregados` pointer, so a vector passed in must
        // outlive the repository. Only the sale id is kept.
        return std::make_unique<CortesCajaRepositoryImpl>(korvel::test::backendClientFor(url, token, 2s), *_store,
                                                          _ventasLocal,
                                                          [entregados](const QString&, const QString& idVenta) {
                                                              if (entregados != nullptr) {
                                                                  entregados->push_back(idVenta);
                                                              }
                                                          });
    }

    // count(*) returns a row even when nothing matches, so reading cell (0, 0) holds for zero as
    // well.
    static long long contar(const std::string& sql, const korvel::localplatform::PgParams& params) {
        return std::stoll(pg().exec(sql, params).text(0, 0));
    }
    static long long cortesDe(const QString& usuario) {
        return contar("select count(*) from cortes_caja where id_usuario = $1", {usuario.toStdString()});
    }
    static long long movimientosDe(const QString& corte) {
        return contar("select count(*) from movimientos_caja where id_corte = $1", {corte.toStdString()});
    }
    // The column name is joined into the SQL because a name cannot be a bound parameter. NULL
    // reads as -999, so an expected 0 proves that a zero was stored and not that the column was
    // left empty. The cut must exist, or there is no cell to read.
    static double numero(const QString& corte, const std::string& col) {
        return std::stod(pg().exec("select coalesce(" + col + ", -999)::float8 from cortes_caja where id_corte = $1",
                                   {corte.toStdString()})
                             .text(0, 0));
    }
    // NULL and an empty string both read as "", so this cannot tell them apart.
    static std::string columna(const QString& corte, const std::string& col) {
        return pg()
            .exec("select coalesce(" + col + "::text, '') from cortes_caja where id_corte = $1", {corte.toStdString()})
            .text(0, 0);
    }

    // A cashier on the business's staff: a cut records whose register it is, and only staff can be named.
    static QString cajeroNuevo(const QString& enNegocio = negocio) {
        // One id serves both tables, which makes the profile and the staff entry the same person.
        // The default business is read at the time of the call, after the suite has set it up.
        const QString id = nuevo();
        pg().exec("insert into profiles (id, rol) values ($1, 'cajero')", {id.toStdString()});
        pg().exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol) values ($1, $2, 'Caja', 'cajero')",
                  {id.toStdString(), enNegocio.toStdString()});
        return id;
    }

    // The cut id and operator come from `corte`, while the business is the suite's own. A copy of
    // a cut with another id therefore aims a movement at a cut that does not exist, and a movement
    // for another business has to call the repository directly.
    korvel::domain::MovimientoCaja mover(CortesCajaRepositoryImpl& r, const CorteCaja& corte, TipoMovimientoCaja tipo,
                                         double monto, const char* metodo = "efectivo",
                                         korvel::domain::CortesCajaRepository::MovimientoExtras extras = {}) {
        return r.registrarMovimiento(QStringLiteral("Prueba"), corte.idCorte, negocio, corte.idUsuario,
                                     QString::fromUtf8(metodo), monto, std::nullopt, tipo, extras);
    }

    static inline QString negocio;
    static inline QString duenio;
    static inline std::string token;
    // Declared before the store so that it is destroyed after it: the database is closed before
    // its directory is removed.
    QTemporaryDir _dir;
    std::unique_ptr<korvel::platform::LocalStore> _store;
    std::shared_ptr<korvel::data::VentasLocalDataSource> _ventasLocal;
};

// A whole shift takes place offline and is then replayed through another repository on the same
// store. Cash expected is 500 + 100.10 - 30.05 = 570.05; the 20 taken out by card does not touch
// the drawer.
TEST_F(CortesCajaRepositoryTest, UnaCajaAbiertaMovidaYCerradaSinRedLlegaUnaSolaVez) {
    const QString cajero = cajeroNuevo();
    auto sinRed = repo(offline());
    const CorteCaja abierto = sinRed->abrirCaja(false, 500, negocio, cajero);
    EXPECT_EQ(QUuid(abierto.idCorte).version(), QUuid::Random);
    EXPECT_EQ(abierto.fondoInicial, 500);
    // The second opening returns the queued cut and its 900 is ignored, so the fund stays at 500.
    EXPECT_EQ(sinRed->abrirCaja(false, 900, negocio, cajero).idCorte, abierto.idCorte) << "one queued cut per operator";
    mover(*sinRed, abierto, TipoMovimientoCaja::entrada, 100.10);
    mover(*sinRed, abierto, TipoMovimientoCaja::salida, 30.05);
    mover(*sinRed, abierto, TipoMovimientoCaja::salida, 20, "tarjeta");
    ASSERT_EQ(sinRed->getMovimientos(abierto.idCorte).size(), 3u);
    // The amount counted equals the cash expected exactly, so any movement lost or added twice
    // would show up in the stored difference.
    const CorteCaja cerrado = korvel::domain::CerrarCajaUseCase(*sinRed).call(abierto.idCorte, 570.05, 0.0);
    EXPECT_EQ(cerrado.estado, CorteCajaEstado::cerrada);
    EXPECT_DOUBLE_EQ(cerrado.totalEfectivo, 0) << "no sales: the movements are not sales";
    EXPECT_TRUE(sinRed->hayPendientesDeSincronizar());
    ASSERT_EQ(sinRed->getCortesEnCola().size(), 1u) << "the close joins the queued opening";
    EXPECT_EQ(sinRed->getCortesEnCola()[0].estado, CorteCajaEstado::cerrada);
    // A replay that cannot connect has to return normally and leave the queue as it was.
    sinRed->sincronizarCortesPendientes();
    EXPECT_TRUE(sinRed->hayPendientesDeSincronizar()) << "nothing leaves the queue without the backend";

    auto enLinea = repo(upstream());
    // The second pass runs on an empty queue and must leave the same one cut and three movements.
    for (int pasada = 0; pasada < 2; ++pasada) {
        enLinea->sincronizarCortesPendientes();
        EXPECT_FALSE(enLinea->hayPendientesDeSincronizar());
        EXPECT_EQ(cortesDe(cajero), 1);
        EXPECT_EQ(movimientosDe(abierto.idCorte), 3);
    }
    EXPECT_EQ(columna(abierto.idCorte, "estado"), "cerrada");
    // The sales alone are stored; the movements count in the cash expected, so the count matches to the centavo.
    EXPECT_EQ(numero(abierto.idCorte, "total_efectivo"), 0);
    EXPECT_EQ(numero(abierto.idCorte, "total_tarjeta"), 0);
    // 570.05 counted less 570.05 expected. A difference that was not stored would read as -999
    // here.
    EXPECT_EQ(numero(abierto.idCorte, "diferencia"), 0);
    EXPECT_EQ(numero(abierto.idCorte, "fondo_inicial"), 500);
}

// forwardThenDrop lets the backend do the write and then cuts the connection, so the client sees a
// failure for something already stored. Opening, movement and close go through this in turn, and
// the replay must recognise its own rows.
TEST_F(CortesCajaRepositoryTest, LostAnswersOfOpeningMovementAndCloseLeaveOneRowEach) {
    const QString cajero = cajeroNuevo();
    FaultProxy proxy(upstream());
    auto r = repo(proxy.url());

    // The opening reaches the backend but its answer is lost: the same id is queued and the replay meets the row.
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "fn_abrir_corte_caja"}, .mode = FaultMode::forwardThenDrop});
    // The call still returns a cut, now queued under the id already sent. The direct counts show
    // that the backend had stored it.
    const CorteCaja perdido = r->abrirCaja(false, 200, negocio, cajero);
    EXPECT_EQ(cortesDe(cajero), 1);
    EXPECT_EQ(numero(perdido.idCorte, "fondo_inicial"), 200) << "the queued id is the stored row's";
    r->sincronizarCortesPendientes();
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
    EXPECT_EQ(cortesDe(cajero), 1);
    // Fatal, because the steps below need the opening to be known to the backend as the cashier's
    // active cut.
    ASSERT_TRUE(r->getCorteActivo(negocio, cajero).has_value());

    // A movement and a close whose answers are lost.
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "/movimientos_caja"}, .mode = FaultMode::forwardThenDrop});
    const auto movimiento = mover(*r, perdido, TipoMovimientoCaja::entrada, 50);
    EXPECT_EQ(movimientosDe(perdido.idCorte), 1);
    // Retrying with the same id counts as recorded.
    korvel::domain::CortesCajaRepository::MovimientoExtras mismo;
    // Reusing the id is what makes the retry the same movement; with the extras left empty the
    // call would count as a new one.
    mismo.idMovimiento = movimiento.idMovimiento;
    EXPECT_EQ(mover(*r, perdido, TipoMovimientoCaja::entrada, 50, "efectivo", mismo).idMovimiento,
              movimiento.idMovimiento);
    proxy.addRule({.match = {.method = "PATCH", .pathContains = "/cortes_caja"}, .mode = FaultMode::forwardThenDrop});
    // The close took effect but its answer did not arrive, so the backend already says "cerrada"
    // while the entry still waits in the queue.
    r->cerrarCaja(std::nullopt, std::nullopt, perdido.idCorte, 50, 0, 0);
    EXPECT_EQ(columna(perdido.idCorte, "estado"), "cerrada");
    EXPECT_TRUE(r->hayPendientesDeSincronizar());

    r->sincronizarCortesPendientes();
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
    EXPECT_EQ(movimientosDe(perdido.idCorte), 1);
    EXPECT_EQ(cortesDe(cajero), 1);
    EXPECT_EQ(columna(perdido.idCorte, "estado"), "cerrada");
    // Meeting its own close or its own movement during the replay must not be filed as a refusal.
    EXPECT_TRUE(r->getRegistrosRechazados().empty());
}

// Here the repetition happens below the repository: libcurl sends the request twice within one
// call. The second answer has to be taken as success, so nothing may be queued or reported as
// closed elsewhere.
TEST_F(CortesCajaRepositoryTest, ResentOpeningMovementAndCloseAreOneWriteEachAndToldAsDone) {
    const QString cajero = cajeroNuevo();
    FaultProxy proxy(upstream());
    // Kept connections: a request whose connection drops before any answer byte is sent again by libcurl.
    proxy.keepConnections();
    auto r = repo(proxy.url());
    // Counts what reached the proxy, including the copy whose answer was dropped, so 2 proves that
    // the resend really happened.
    auto enviados = [&proxy](const std::string& metodo, const std::string& ruta) {
        int n = 0;
        for (const auto& request : proxy.requests()) {
            n += request.method == metodo && request.path().find(ruta) != std::string::npos ? 1 : 0;
        }
        return n;
    };
    // The first callback makes a harmless read that leaves a connection open, and the call under
    // test then runs on it. On a new connection libcurl would report the failure instead of
    // sending again.
    auto conReenvio = [&](auto&& llamada) {
        korvel::test::onReusedConnection([&] { r->getCortesActivos(negocio); }, llamada);
    };

    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "fn_abrir_corte_caja"}, .mode = FaultMode::forwardThenDrop});
    CorteCaja corte;
    // Exactly one opening is dropped; the resend then meets the row stored by the first copy.
    conReenvio([&] { corte = r->abrirCaja(false, 150.50, negocio, cajero); });
    EXPECT_EQ(enviados("POST", "fn_abrir_corte_caja"), 2) << "the lost first copy and the resend";
    EXPECT_EQ(cortesDe(cajero), 1);
    EXPECT_EQ(numero(corte.idCorte, "fondo_inicial"), 150.50);
    EXPECT_FALSE(r->hayPendientesDeSincronizar()) << "an opening that went through is not queued";

    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "/movimientos_caja"}, .mode = FaultMode::forwardThenDrop});
    korvel::domain::MovimientoCaja movimiento;
    conReenvio([&] { movimiento = mover(*r, corte, TipoMovimientoCaja::entrada, 20.05); });
    EXPECT_EQ(enviados("POST", "/movimientos_caja"), 2);
    EXPECT_EQ(movimientosDe(corte.idCorte), 1);
    EXPECT_DOUBLE_EQ(movimiento.monto, 20.05);
    EXPECT_FALSE(r->hayPendientesDeSincronizar());

    proxy.addRule({.match = {.method = "PATCH", .pathContains = "/cortes_caja"}, .mode = FaultMode::forwardThenDrop});
    CorteCaja cerrado;
    // The count is 150.50 of opening fund plus the 20.05 that came in, 170.55. The resent PATCH
    // finds the cut already closed and must see that this very call closed it.
    conReenvio([&] { cerrado = r->cerrarCaja(std::nullopt, 170.55, corte.idCorte, 20.05, 0, 0); });
    EXPECT_EQ(enviados("PATCH", "/cortes_caja"), 2);
    EXPECT_EQ(cerrado.estado, CorteCajaEstado::cerrada) << "its own close, not one of another device";
    EXPECT_EQ(columna(corte.idCorte, "estado"), "cerrada");
    EXPECT_EQ(numero(corte.idCorte, "efectivo_contado"), 170.55);
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
}

// In contrast to a lost answer, the backend does not receive these writes: the proxy answers by
// itself or stays silent. Both ways must end in the queue. The cases share one store, so each must
// leave the queue empty for the next.
TEST_F(CortesCajaRepositoryTest, OpeningsAndMovementsTheBackendCannotAnswerAreQueuedOnceAndReplayed) {
    struct Caso {
        const char* nombre;
        FaultMode modo;
        int status;
    };
    for (const Caso& caso : {Caso{"500", FaultMode::canned, 500}, Caso{"503", FaultMode::canned, 503},
                             Caso{"sin respuesta", FaultMode::stall, 0}}) {
        SCOPED_TRACE(caso.nombre);
        // A new cashier per case keeps the counts at zero or one and avoids meeting the open cut
        // of the case before.
        const QString cajero = cajeroNuevo();
        FaultProxy proxy(upstream());
        auto r = repo(proxy.url());
        proxy.addRule({.match = {.method = "POST", .pathContains = "fn_abrir_corte_caja"},
                       .mode = caso.modo,
                       .status = caso.status});
        proxy.addRule({.match = {.method = "POST", .pathContains = "/movimientos_caja"},
                       .mode = caso.modo,
                       .status = caso.status});
        const CorteCaja corte = r->abrirCaja(false, 100, negocio, cajero);
        EXPECT_TRUE(r->corteEnColaLocal(corte.idCorte));
        mover(*r, corte, TipoMovimientoCaja::salida, 12.34);
        // Zero rows confirm that the writes stopped at the proxy and exist only in the local
        // queue.
        EXPECT_EQ(cortesDe(cajero), 0);
        EXPECT_EQ(movimientosDe(corte.idCorte), 0);

        // With the one-time rules spent, the cut and its movement go through in a single replay.
        r->sincronizarCortesPendientes();
        EXPECT_FALSE(r->hayPendientesDeSincronizar());
        EXPECT_EQ(cortesDe(cajero), 1);
        EXPECT_EQ(movimientosDe(corte.idCorte), 1);
    }
}

// The opening succeeds here, so the movement is alone in the queue and its cut is already stored.
TEST_F(CortesCajaRepositoryTest, AMovementOfAStoredCutTheBackendCannotAnswerIsQueuedOnce) {
    const QString cajero = cajeroNuevo();
    FaultProxy proxy(upstream());
    auto r = repo(proxy.url());
    const CorteCaja corte = r->abrirCaja(false, 0, negocio, cajero);
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "/movimientos_caja"}, .mode = FaultMode::canned, .status = 503});
    // One centavo is the smallest amount, and it must come back neither rounded away nor changed.
    const auto movimiento = mover(*r, corte, TipoMovimientoCaja::entrada, 0.01);
    EXPECT_DOUBLE_EQ(movimiento.monto, 0.01);
    EXPECT_TRUE(r->hayPendientesDeSincronizar());
    // The second replay finds nothing to send; a movement left in the queue by mistake would be
    // sent again and could show as a second row.
    r->sincronizarCortesPendientes();
    r->sincronizarCortesPendientes();
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
    EXPECT_EQ(movimientosDe(corte.idCorte), 1);
}

// Queued cuts are sent in order and the replay of cuts stops at the first transient failure. The
// third cut is therefore not sent, although nothing is wrong with it.
TEST_F(CortesCajaRepositoryTest, TransientFailureOnTheSecondOfThreeQueuedCutsKeepsItAndWhatFollows) {
    auto sinRed = repo(offline());
    std::vector<CorteCaja> cortes;
    std::vector<QString> cajeros{cajeroNuevo(), cajeroNuevo(), cajeroNuevo()};
    for (const QString& cajero : cajeros) {
        cortes.push_back(sinRed->abrirCaja(false, 100, negocio, cajero));
    }
    mover(*sinRed, cortes[0], TipoMovimientoCaja::entrada, 10);

    FaultProxy proxy(upstream());
    // `skip = 1` lets the first upload pass and the 503 hits the second. The rule acts once, so
    // the next replay is undisturbed.
    proxy.addRule({.match = {.method = "POST", .pathContains = "/cortes_caja"},
                   .mode = FaultMode::canned,
                   .skip = 1,
                   .status = 503});
    auto r = repo(proxy.url());
    r->sincronizarCortesPendientes();
    EXPECT_EQ(cortesDe(cajeros[0]), 1);
    EXPECT_EQ(cortesDe(cajeros[1]), 0);
    EXPECT_EQ(cortesDe(cajeros[2]), 0);
    // Two entries remain with the failed one still in front, so the order of the queue is kept.
    ASSERT_EQ(r->getCortesEnCola().size(), 2u);
    EXPECT_EQ(r->getCortesEnCola()[0].idCorte, cortes[1].idCorte);
    EXPECT_EQ(movimientosDe(cortes[0].idCorte), 1) << "the movement queue is still replayed";

    // Taking up the queue again must send the two that were left without repeating the first.
    r->sincronizarCortesPendientes();
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
    for (const QString& cajero : cajeros) {
        EXPECT_EQ(cortesDe(cajero), 1);
    }
}

// The first upload is held for 600 ms while the main thread changes the queue. The replay works
// from what it read at the start, and on finishing it may remove only what it really sent.
TEST_F(CortesCajaRepositoryTest, EntriesQueuedOrChangedDuringAReplaySurviveItAndReplaysDoNotOverlap) {
    const QString primero = cajeroNuevo();
    const QString segundo = cajeroNuevo();
    // This repository lives for one statement; the opening outlives it in the store.
    const CorteCaja abierto = repo(offline())->abrirCaja(false, 100, negocio, primero);

    FaultProxy proxy(upstream());
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "/cortes_caja"}, .mode = FaultMode::delay, .delay = 600ms});
    // Both the lookup and the opening for the second cashier are refused, and without limit, so
    // that cashier is offline while the first one's upload goes on.
    proxy.addRule(
        {.match = {.method = "GET", .queryContains = segundo.toStdString()}, .mode = FaultMode::refuse, .times = -1});
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "fn_abrir_corte_caja", .bodyContains = segundo.toStdString()},
         .mode = FaultMode::refuse,
         .times = -1});
    auto r = repo(proxy.url());
    std::thread replay([&] { r->sincronizarCortesPendientes(); });
    // 200 ms gives the upload time to start and leaves some 400 ms of the delay for the calls
    // below. A shorter delay in the rule could let the replay end before they run.
    std::this_thread::sleep_for(200ms);
    r->sincronizarCortesPendientes(); // returns at once: one replay at a time
    const CorteCaja nuevoEnCola = r->abrirCaja(false, 300, negocio, segundo);
    // Closes the very cut that is being uploaded as open. If the replay dropped the entry by its
    // id alone, this close would be lost.
    r->cerrarCaja(std::nullopt, 150.0, abierto.idCorte, 50, 0, 0);
    // Joining first means the queue and the counts below are read after the replay has finished.
    replay.join();

    const auto cola = r->getCortesEnCola();
    ASSERT_EQ(cola.size(), 2u) << "the close made during the upload and the new opening both stay";
    EXPECT_EQ(cola[0].idCorte, abierto.idCorte);
    EXPECT_EQ(cola[0].estado, CorteCajaEstado::cerrada);
    EXPECT_EQ(cola[1].idCorte, nuevoEnCola.idCorte);
    // Rules are numbered in the order they were added, so 0 is the delayed upload of cuts.
    EXPECT_EQ(proxy.hits(0), 1) << "the overlapping replay sent nothing";
    // The upload carried the state read before the close, so the backend still has the cut open
    // until the next replay.
    EXPECT_EQ(columna(abierto.idCorte, "estado"), "abierta");

    // The refusals have no limit, so without this the second cashier's opening could not go
    // through.
    proxy.clearRules();
    r->sincronizarCortesPendientes();
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
    EXPECT_EQ(columna(abierto.idCorte, "estado"), "cerrada");
    // The amount counted travelled with the queued close, not just the change of state.
    EXPECT_EQ(numero(abierto.idCorte, "efectivo_contado"), 150);
    EXPECT_EQ(cortesDe(segundo), 1);
}

// Each terminal has its own store and therefore its own queue, and only the backend is common to
// both. The first close to arrive wins: A's 100 stays, and B's queued 999 is dropped from the
// queue without being written.
TEST_F(CortesCajaRepositoryTest, TwoTerminalsClosingOneCutNeverWriteOverTheFirstClose) {
    const QString cajero = cajeroNuevo();
    auto terminalA = repo(upstream());
    const CorteCaja corte = terminalA->abrirCaja(false, 0, negocio, cajero);
    // Online too, opening again returns the cut already open, and the fund of 999 is ignored.
    EXPECT_EQ(terminalA->abrirCaja(false, 999, negocio, cajero).idCorte, corte.idCorte);
    EXPECT_EQ(cortesDe(cajero), 1);

    // The directory is declared before its store so that the database closes before the directory
    // goes.
    QTemporaryDir otraCarpeta;
    auto otroStore = korvel::data::openLocalObjectStore(otraCarpeta.filePath(QStringLiteral("b.sqlite")));
    auto backend = std::make_shared<korvel::platform::BackendClient>(
        std::make_shared<korvel::platform::CurlHttpClient>(), upstream(),
        korvel::test::localPlatform().supabaseAnonKey.toStdString(), [] { return std::optional<std::string>(token); });
    CortesCajaRepositoryImpl terminalB(backend, *otroStore,
                                       std::make_shared<korvel::data::VentasLocalDataSource>(*otroStore));
    // B closed it offline first; A closes online; B's queued close must not overwrite A's.
    {
        // Uses the same store as terminalB, so the close queued here is the one terminalB finds
        // when it synchronises.
        auto sinRedB = std::make_unique<CortesCajaRepositoryImpl>(
            std::make_shared<korvel::platform::BackendClient>(std::make_shared<korvel::platform::CurlHttpClient>(),
                                                              offline(), "x"),
            *otroStore, std::make_shared<korvel::data::VentasLocalDataSource>(*otroStore));
        const CorteCaja enCola = sinRedB->cerrarCaja(std::nullopt, std::nullopt, corte.idCorte, 999, 0, 0);
        EXPECT_TRUE(enCola.idNegocio.isEmpty()) << "a close queued alone knows only its cut";
        // A close that is only queued already counts on this device: a second one is refused
        // instead of replacing it.
        EXPECT_THROW(sinRedB->cerrarCaja(std::nullopt, std::nullopt, corte.idCorte, 5, 0, 0),
                     korvel::core::InvalidStateError);
    }
    const CorteCaja cerradoA = terminalA->cerrarCaja(std::nullopt, std::nullopt, corte.idCorte, 100, 0, 0);
    EXPECT_DOUBLE_EQ(cerradoA.totalEfectivo, 100);
    // The cut is closed on the backend by now, and a repeated close is an error for the caller,
    // not something to queue.
    EXPECT_THROW(terminalA->cerrarCaja(std::nullopt, std::nullopt, corte.idCorte, 1, 0, 0),
                 korvel::core::InvalidStateError);
    // The queue has to empty even though its close was not applied; otherwise terminalB would show
    // pending work for ever.
    terminalB.sincronizarCortesPendientes();
    EXPECT_FALSE(terminalB.hayPendientesDeSincronizar());
    EXPECT_EQ(numero(corte.idCorte, "total_efectivo"), 100);
}

// An answer from the backend, even an error, differs from no answer. A 401 must reach the caller
// as an exception with nothing queued, or the cashier would believe the register closed.
TEST_F(CortesCajaRepositoryTest, CloseGoesOfflineOnlyOnNetworkFailure) {
    const QString cajero = cajeroNuevo();
    FaultProxy proxy(upstream());
    auto r = repo(proxy.url());
    const CorteCaja corte = r->abrirCaja(false, 0, negocio, cajero);
    proxy.addRule({.match = {.method = "PATCH"},
                   .mode = FaultMode::canned,
                   .status = 401,
                   .body = R"({"code":"PGRST301","message":"JWT expired","details":null,"hint":null})"});
    EXPECT_THROW(r->cerrarCaja(std::nullopt, std::nullopt, corte.idCorte, 1, 0, 0), korvel::platform::BackendException);
    EXPECT_FALSE(r->hayPendientesDeSincronizar()) << "a rejection is not a closed register";
    EXPECT_EQ(columna(corte.idCorte, "estado"), "abierta");
    // The 401 rule is used up, so this request reaches the backend; no row matches the new id, and
    // that is reported as an invalid state.
    EXPECT_THROW(r->cerrarCaja(std::nullopt, std::nullopt, nuevo(), 1, 0, 0), korvel::core::InvalidStateError);
}

// A permanent refusal takes a record out of its queue into a list of its own, so that it does not
// block the rest. From that list a record can be queued again or dropped.
TEST_F(CortesCajaRepositoryTest, RefusedRecordsMoveAsideAndTheRestGoOn) {
    auto sinRed = repo(offline());
    // This id gets neither a profile nor a staff entry, unlike `bueno`, who is a cashier of the
    // suite's business.
    const QString malo = nuevo();
    const QString bueno = cajeroNuevo();
    // A business the backend does not know: its cut can never be stored, nor its movement.
    const CorteCaja rechazado = sinRed->abrirCaja(false, 75, QStringLiteral("negocio-inexistente"), malo);
    // Called directly because `mover` would put the movement in the suite's business.
    sinRed->registrarMovimiento(QStringLiteral("x"), rechazado.idCorte, QStringLiteral("negocio-inexistente"), malo,
                                QStringLiteral("efectivo"), 12, std::nullopt, TipoMovimientoCaja::entrada);
    const CorteCaja aceptado = sinRed->abrirCaja(false, 10, negocio, bueno);
    // A movement whose cut exists nowhere.
    CorteCaja fantasma = aceptado;
    // Changing the id of a copy keeps business and operator valid, so the cut that does not exist
    // is the only reason for refusal.
    fantasma.idCorte = nuevo();
    mover(*sinRed, fantasma, TipoMovimientoCaja::salida, 5);

    auto r = repo(upstream());
    // Has to exist before the replay so that it catches the lines logged while records are
    // refused.
    korvel::test::LogCapture logs;
    r->sincronizarCortesPendientes();
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
    EXPECT_EQ(cortesDe(bueno), 1);
    // The list follows the replay, cuts first and then movements: the cut of 75, its movement of
    // 12 and the orphan of 5. The good cut was queued among them and is stored all the same.
    const auto rechazos = r->getRegistrosRechazados();
    ASSERT_EQ(rechazos.size(), 3u);
    EXPECT_EQ(rechazos[0].tipo, "corte");
    EXPECT_EQ(rechazos[0].idCorte, rechazado.idCorte);
    EXPECT_EQ(rechazos[0].codigo, "42501") << "the row rules refuse a business the session does not belong to";
    EXPECT_DOUBLE_EQ(rechazos[0].monto, 75);
    EXPECT_FALSE(rechazos[0].motivo.isEmpty());
    EXPECT_EQ(rechazos[1].tipo, "movimiento");
    EXPECT_DOUBLE_EQ(rechazos[1].monto, 12);
    EXPECT_EQ(rechazos[2].idCorte, fantasma.idCorte);
    EXPECT_TRUE(logs.joined().contains(QStringLiteral("Registro de caja rechazado")));

    // A refused movement goes back to its queue once; a refused cut is dropped; unknown ids change nothing.
    EXPECT_TRUE(r->devolverRechazadoACola(QStringLiteral("movimiento"), rechazos[2].idRegistro));
    // The first call took the record out of the list, so a repeat finds nothing and returns false
    // instead of queueing it twice.
    EXPECT_FALSE(r->devolverRechazadoACola(QStringLiteral("movimiento"), rechazos[2].idRegistro));
    EXPECT_TRUE(r->hayPendientesDeSincronizar());
    // With the orphan queued again and the cut dropped, the movement of 12 is the only refusal
    // left. Dropping a cut leaves its movement in the list.
    EXPECT_TRUE(r->descartarRechazado(QStringLiteral("corte"), rechazado.idCorte));
    EXPECT_FALSE(r->descartarRechazado(QStringLiteral("corte"), rechazado.idCorte));
    EXPECT_FALSE(r->descartarRechazado(QStringLiteral("movimiento"), QStringLiteral("otro")));
    auto quedan = r->getRegistrosRechazados();
    ASSERT_EQ(quedan.size(), 1u);
    EXPECT_EQ(quedan[0].tipo, "movimiento");
    EXPECT_DOUBLE_EQ(quedan[0].monto, 12);
    // Sent again, the movement is refused again (its cut exists nowhere) and is back in the list.
    r->sincronizarCortesPendientes();
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
    quedan = r->getRegistrosRechazados();
    ASSERT_EQ(quedan.size(), 2u);
    // The record refused again goes to the end of the list under the same id.
    EXPECT_EQ(quedan[1].idRegistro, rechazos[2].idRegistro);
    // A cut sent back goes as an opening: refused again by the row rules, it comes back to the list.
    const QString otroMalo = nuevo();
    // The offline repository queues it in the shared store, and `r` then sends it.
    sinRed->abrirCaja(false, 30.5, QStringLiteral("negocio-inexistente"), otroMalo);
    r->sincronizarCortesPendientes();
    ASSERT_EQ(r->getRegistrosRechazados().size(), 3u);
    const QString idOtro = r->getRegistrosRechazados()[2].idRegistro;
    EXPECT_TRUE(r->devolverRechazadoACola(QStringLiteral("corte"), idOtro));
    ASSERT_EQ(r->getCortesEnCola().size(), 1u);
    // The opening returns to the queue with its fund, so a refusal does not lose the amount.
    EXPECT_DOUBLE_EQ(r->getCortesEnCola()[0].fondoInicial, 30.5);
}

// The first half covers a backend that does not know a column: the movement is sent again without
// the newer ones and the jar travels inside the concept. The second half covers a movement whose
// cut is still in the queue.
TEST_F(CortesCajaRepositoryTest, MovementsOnABackendWithoutTheNewerColumnsAndForACutNotStoredYet) {
    const QString cajero = cajeroNuevo();
    FaultProxy proxy(upstream());
    auto r = repo(proxy.url());
    const CorteCaja corte = r->abrirCaja(false, 0, negocio, cajero);
    // The rule matches on the body, so it answers a request that names id_venta and leaves one
    // without it alone.
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "/movimientos_caja", .bodyContains = "id_venta"},
         .mode = FaultMode::canned,
         .status = 400,
         .body =
             R"({"code":"PGRST204","message":"Could not find the 'id_venta' column of 'movimientos_caja' in the schema cache","details":null,"hint":null})"});
    korvel::domain::CortesCajaRepository::MovimientoExtras extras;
    extras.idCajitaPropina = QStringLiteral("jar-1");
    // The sale has no fallback in the text as the jar has, so it is absent from the result.
    extras.idVenta = QStringLiteral("  venta-9 ");
    const auto guardado = mover(*r, corte, TipoMovimientoCaja::salida, 40, "efectivo", extras);
    EXPECT_EQ(guardado.idCajitaPropina, "jar-1") << "read back from the concept's tag";
    EXPECT_FALSE(guardado.idVenta.has_value());
    EXPECT_EQ(guardado.concepto, "Prueba");
    // The stored concept keeps the tag, "Prueba [Cajita:jar-1]", while the model above shows
    // "Prueba".
    EXPECT_EQ(pg().exec("select concepto from movimientos_caja where id_movimiento = $1",
                        {guardado.idMovimiento.toStdString()})
                  .text(0, 0),
              "Prueba [Cajita:jar-1]");

    // A cut only this device knows: the movement waits in the queue and is listed at once.
    const CorteCaja local = repo(offline())->abrirCaja(false, 0, negocio, cajeroNuevo());
    const auto enCola = mover(*r, local, TipoMovimientoCaja::entrada, 25);
    const auto lista = r->getMovimientos(local.idCorte);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].idMovimiento, enCola.idMovimiento);
    // The cut must go before its movement in this one replay, since a movement whose cut is not
    // stored is refused.
    r->sincronizarCortesPendientes();
    EXPECT_EQ(movimientosDe(local.idCorte), 1);
    EXPECT_FALSE(r->hayPendientesDeSincronizar());
}

// Online reads also fill the local cache. Offline, the movements of a cut are the cached rows plus
// the queued ones.
TEST_F(CortesCajaRepositoryTest, ReadsFallBackToCacheAndQueueAndSkipUnreadableRows) {
    const QString cajero = cajeroNuevo();
    auto r = repo(upstream());
    const CorteCaja corte = r->abrirCaja(false, 0, negocio, cajero);
    mover(*r, corte, TipoMovimientoCaja::entrada, 10);
    // Written straight to the database, past the repository. The amount of 5 tells this row from
    // the one of 10 in the updates below.
    pg().exec("insert into movimientos_caja (id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo) values "
              "($1, $2, $3, $4, 5, 'entrada')",
              {nuevo().toStdString(), corte.idCorte.toStdString(), negocio.toStdString(), cajero.toStdString()});
    pg().exec("update movimientos_caja set tipo = 'salida', concepto = null where id_corte = $1 and monto = 5",
              {corte.idCorte.toStdString()});
    // A null concept does not make a row unreadable, so both movements are listed.
    EXPECT_EQ(r->getMovimientos(corte.idCorte).size(), 2u);
    // An unreadable row (no business) is skipped, not fatal.
    pg().exec("update movimientos_caja set id_negocio = null where id_corte = $1 and monto = 5",
              {corte.idCorte.toStdString()});
    EXPECT_EQ(r->getMovimientos(corte.idCorte).size(), 1u);

    auto sinRed = repo(offline());
    mover(*sinRed, corte, TipoMovimientoCaja::salida, 3);
    // One cached movement of 10 and the queued one of 3; the row without a business did not get
    // into the cache.
    EXPECT_EQ(sinRed->getMovimientos(corte.idCorte).size(), 2u) << "the readable cached row and the queued one";
    EXPECT_EQ(sinRed->getCorteActivo(negocio, cajero), std::nullopt)
        << "the backend's open cut is not in the queue: offline nothing is known";
    // Offline this must throw and not answer false, because false would mean that no register is
    // open.
    EXPECT_THROW(sinRed->consultarEstadoCajaNegocio(negocio), korvel::platform::PlatformException);
}

// Uses a business of its own, since these queries cover a whole business and cuts from other tests
// would change the counts.
TEST_F(CortesCajaRepositoryTest, RegisterStateCountsTestCutsAndCutsOfTheDayUseTheWindow) {
    const QString otroNegocio = nuevo();
    pg().exec("insert into negocios (id, nombre, id_profile) values ($1, 'Otro', $2)",
              {otroNegocio.toStdString(), duenio.toStdString()});
    auto r = repo(upstream());
    EXPECT_FALSE(r->consultarEstadoCajaNegocio(otroNegocio));
    r->abrirCaja(true, 0, otroNegocio, cajeroNuevo(otroNegocio));
    EXPECT_TRUE(r->consultarEstadoCajaNegocio(otroNegocio)) << "a super administrator's test cut counts";

    // Cuts relative to 2025-03-10 local (UTC-6): named by what the day query must do with them.
    const QString empleado = QStringLiteral("uid-") + nuevo();
    // The profile and the staff entry have different names, so the check on the name shows which
    // source is preferred.
    pg().exec("insert into profiles (id, display_name) values ($1, 'Perfil Emp')", {empleado.toStdString()});
    pg().exec("insert into empleados_negocio (id, id_negocio, nombre_pos) values ($1, $2, '  Caja Uno ')",
              {empleado.toStdString(), otroNegocio.toStdString()});
    struct Fila {
        const char* nombre;
        const char* apertura;
        const char* cierre;
        bool esperado;
    };
    // At UTC-6 the day runs from 06:00Z on the 10th to 05:59:59Z on the 11th, and a cut belongs to
    // it if it opened or closed inside. Opened at 03:00Z is 21:00 the evening before, but its
    // close at 14:00 local brings it in. The cut opened at 05:59:59.500Z falls just past the end.
    const std::vector<Fila> filas{
        {"opened the day before, closed within", "2025-03-10T03:00:00Z", "2025-03-10T20:00:00Z", true},
        {"opened within", "2025-03-10T15:00:00Z", "2025-03-11T02:00:00Z", true},
        {"spans the day", "2025-03-09T12:00:00Z", "2025-03-12T12:00:00Z", false},
        {"last second, after 23:59:59", "2025-03-11T05:59:59.500Z", "2025-03-11T07:00:00Z", false},
    };
    // Filled in the order of `filas`, earliest opening first. The lists are compared in order, so
    // the query's sorting is checked too.
    QStringList esperados;
    for (const Fila& fila : filas) {
        const QString id = nuevo();
        pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario, fecha_apertura, fecha_cierre, estado) "
                  "values ($1, $2, $3, $4, $5, 'cerrada')",
                  {id.toStdString(), otroNegocio.toStdString(), empleado.toStdString(), fila.apertura, fila.cierre});
        if (fila.esperado) {
            esperados << id;
        }
    }
    // Noon is used to show that only the date of this argument matters.
    const QDateTime dia(QDate(2025, 3, 10), QTime(12, 0));
    QStringList vistos;
    for (const CorteCaja& corte : r->getCortesDelDia(dia, otroNegocio, false)) {
        vistos << corte.idCorte;
        EXPECT_EQ(corte.nombreUsuario, "Caja Uno") << "the trimmed point-of-sale name wins";
    }
    EXPECT_EQ(vistos, esperados);
    // The test cut was opened just now, far from the day asked for, and it is included because the
    // last argument is true: 2 + 1 = 3.
    EXPECT_EQ(r->getCortesDelDia(dia, otroNegocio, true).size(), 3u) << "plus the open test cut";
    // An empty user id means no filter: the four rows above plus the test cut. With the employee
    // given, four remain, and an offset of 3 leaves one.
    EXPECT_EQ(r->getHistorialCortes(std::nullopt, std::nullopt, otroNegocio, QString(), 20, 0).size(), 5u);
    EXPECT_EQ(r->getHistorialCortes(std::nullopt, std::nullopt, otroNegocio, empleado, 20, 0).size(), 4u);
    EXPECT_EQ(r->getHistorialCortes(std::nullopt, std::nullopt, otroNegocio, empleado, 20, 3).size(), 1u);
}

// The history's page and its cashiers' names: one request carries both (the staff's name, else the profile's); a
// backend without that procedure gets the page with the staff's names read beside it (so the page waits for one
// round trip, not two in a row), whoever is not on the staff takes their profile's name, and a staff read that
// fails falls back to the names one by one.
TEST_F(CortesCajaRepositoryTest, HistoryNamesItsCashiersInTheSameRequestAsThePageOrFromReadsBesideIt) {
    const QString otroNegocio = nuevo();
    pg().exec("insert into negocios (id, nombre, id_profile) values ($1, 'Historial', $2)",
              {otroNegocio.toStdString(), duenio.toStdString()});
    // The owner is not on the staff: their profile names them.
    const QString cajera = QStringLiteral("uid-") + nuevo();
    const QString dueno = duenio;
    pg().exec("insert into profiles (id, display_name) values ($1, 'Perfil Cajera')", {cajera.toStdString()});
    // The spaces around the name check that it is trimmed. The owner belongs to the suite, so the
    // new name stays for later tests.
    pg().exec("update profiles set display_name = ' Perfil Dueño ' where id = $1", {dueno.toStdString()});
    pg().exec("insert into empleados_negocio (id, id_negocio, nombre_pos) values ($1, $2, ' Caja Dos ')",
              {cajera.toStdString(), otroNegocio.toStdString()});
    // The cashier's cut is the newer one, and the history lists the newest first, so her row is
    // expected at index 0 and the owner's at index 1.
    pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario, fecha_apertura, fecha_cierre, estado, "
              "total_efectivo) values ($1, $3, $4, '2025-03-10T15:00:00Z', '2025-03-10T23:00:00Z', 'cerrada', 10.50), "
              "($2, $3, $5, '2025-03-09T15:00:00Z', '2025-03-09T23:00:00Z', 'cerrada', 0.01)",
              {nuevo().toStdString(), nuevo().toStdString(), otroNegocio.toStdString(), cajera.toStdString(),
               dueno.toStdString()});
    // Answers as a backend that lacks the procedure. It has no limit, so the count of calls shows
    // whether the repository asks again.
    const FaultRule sinProcedimiento{
        .match = {.method = "POST", .pathContains = "/rpc/fn_historial_cortes"},
        .mode = FaultMode::canned,
        .times = -1,
        .status = 404,
        .body = R"({"code":"PGRST202","message":"Could not find the function","details":null,"hint":null})"};
    const FaultRule personalFalla{
        .match = {.method = "GET", .pathContains = "/empleados_negocio"}, .mode = FaultMode::canned, .times = -1};
    struct Caso {
        const char* nombre;
        std::vector<FaultRule> fallas;
        std::vector<std::optional<QString>> nombres;
        // Asked of the procedure over two pages: once a page, or once only when the backend has none.
        std::size_t llamadas;
    };
    // In the last case the cashier's name changes from "Caja Dos" to "Perfil Cajera", because with
    // the staff read failing only her profile can name her.
    const std::vector<Caso> casos{
        {"one request", {}, {QStringLiteral("Caja Dos"), QStringLiteral("Perfil Dueño")}, 2},
        {"no procedure: page and staff apart",
         {sinProcedimiento},
         {QStringLiteral("Caja Dos"), QStringLiteral("Perfil Dueño")},
         1},
        {"no procedure, the staff read fails every time",
         {sinProcedimiento, personalFalla},
         {QStringLiteral("Perfil Cajera"), QStringLiteral("Perfil Dueño")},
         1},
    };
    for (const Caso& caso : casos) {
        // A new proxy and repository per case: the request counts start at zero, and what one
        // repository learned about the procedure does not reach the next.
        FaultProxy proxy(upstream());
        for (const FaultRule& falla : caso.fallas) {
            proxy.addRule(falla);
        }
        auto r = repo(proxy.url());
        const auto cortes = r->getHistorialCortes(std::nullopt, std::nullopt, otroNegocio, std::nullopt, 20, 0);
        ASSERT_EQ(cortes.size(), 2u) << caso.nombre;
        EXPECT_EQ(cortes[0].nombreUsuario, caso.nombres[0]) << caso.nombre;
        EXPECT_EQ(cortes[1].nombreUsuario, caso.nombres[1]) << caso.nombre;
        EXPECT_DOUBLE_EQ(cortes[0].totalEfectivo, 10.50) << caso.nombre;
        EXPECT_DOUBLE_EQ(cortes[1].totalEfectivo, 0.01) << caso.nombre;
        if (caso.fallas.empty()) {
            EXPECT_EQ(proxy.requests().size(), 1u) << "the page waited for one request";
        }
        // A limit of 1 and an offset of 1 select the owner's cut, so names are also checked on a
        // later page.
        const auto segunda = r->getHistorialCortes(std::nullopt, std::nullopt, otroNegocio, std::nullopt, 1, 1);
        ASSERT_EQ(segunda.size(), 1u) << caso.nombre;
        EXPECT_EQ(segunda[0].nombreUsuario, caso.nombres[1]) << caso.nombre;
        r.reset(); // its read beside the page has ended
        std::size_t llamadas = 0;
        for (const auto& pedido : proxy.requests()) {
            llamadas += pedido.path().find("/rpc/fn_historial_cortes") != std::string::npos ? 1 : 0;
        }
        // Two pages make two calls where the procedure exists. Where it does not, the first 404 is
        // remembered and the second page goes straight to the separate reads.
        EXPECT_EQ(llamadas, caso.llamadas) << caso.nombre;
    }

    // A filtered page through the procedure: one cashier, a date range.
    auto r = repo(upstream());
    // The upper date comes first and the lower one second. The range covers both days, so it is
    // the cashier filter that leaves a single cut.
    const auto deLaCajera =
        r->getHistorialCortes(QDateTime::fromString("2025-03-10T23:59:59Z", Qt::ISODate),
                              QDateTime::fromString("2025-03-09T00:00:00Z", Qt::ISODate), otroNegocio, cajera, 20, 0);
    ASSERT_EQ(deLaCajera.size(), 1u);
    EXPECT_EQ(deLaCajera[0].nombreUsuario, QStringLiteral("Caja Dos"));
    EXPECT_TRUE(r->getHistorialCortes(QDateTime::fromString("2025-03-09T23:59:59Z", Qt::ISODate), std::nullopt,
                                      otroNegocio, cajera, 20, 0)
                    .empty())
        << "the cashier's cut opened after the range";

    // Without the procedure, a refused page: the staff's names were already asked for beside it.
    FaultProxy proxy(upstream());
    // This rule acts once, which is enough: the repository is new and asks for a single page.
    proxy.addRule(sinProcedimiento);
    proxy.addRule({.match = {.method = "GET", .pathContains = "/cortes_caja"}, .mode = FaultMode::canned, .times = -1});
    r = repo(proxy.url());
    // The page itself fails, so the call throws; having the names does not help.
    EXPECT_ANY_THROW(r->getHistorialCortes(std::nullopt, std::nullopt, otroNegocio, std::nullopt, 20, 0));
    // Destroying the repository ends the read that runs beside the page, so the requests examined
    // below are complete.
    r.reset();
    bool personalPedido = false;
    for (const auto& pedido : proxy.requests()) {
        personalPedido = personalPedido || pedido.path().find("/empleados_negocio") != std::string::npos;
    }
    EXPECT_TRUE(personalPedido) << "the names waited for the page";
}

// Follows one sale through the totals, the close and the detail. It is inserted straight into the
// database, so its amounts are known exactly and its order starts as "listo".
TEST_F(CortesCajaRepositoryTest, DetailTakesTheCountFromTheActivityLogAndTotalsCountTheSalesPartsOnce) {
    const QString cajero = cajeroNuevo();
    auto r = repo(upstream());
    const CorteCaja corte = r->abrirCaja(false, 100, negocio, cajero);
    const QString venta = nuevo();
    pg().exec("insert into ventas (id_venta, id_negocio, id_corte, estado_venta, estado_pedido, tipo_entrega, "
              "metodo_pago, total, costo_envio, monto_billetera) values ($1, $2, $3, 'Pagada', 'listo', 'local', "
              "'efectivo', 300, 40, 50)",
              {venta.toStdString(), negocio.toStdString(), corte.idCorte.toStdString()});
    // Carrying the sale's id makes this movement a part payment of that sale and not cash put in
    // by hand.
    korvel::domain::CortesCajaRepository::MovimientoExtras abono;
    abono.idVenta = venta;
    const auto parte = mover(*r, corte, TipoMovimientoCaja::entrada, 80, "efectivo", abono);
    // 300 - 40 - 50 = 210 already includes the 80, so adding the movement again would give 290.
    // The wallet's 50 is counted as digital.
    const auto totales = r->getTotalesVentasCorte(corte.idCorte);
    EXPECT_EQ(totales.count, 1);
    EXPECT_DOUBLE_EQ(totales.efectivo, 210) << "300 - 40 delivery - 50 wallet, $80.00 of it paid as a part";
    EXPECT_DOUBLE_EQ(totales.digital, 50);
    EXPECT_EQ(totales.pagosDeVentas, QSet<QString>{parte.idMovimiento}) << "the part is no manual entry";

    std::vector<QString> entregados;
    // A second repository is used because the first was built without a vector to record
    // deliveries.
    auto conKds = repo(upstream(), &entregados);
    // Closing also moves the order from "listo" to "entregado" and reports the sale once through
    // the callback. No count is given, so the cut itself holds none.
    conKds->cerrarCaja(std::nullopt, std::nullopt, corte.idCorte, 210, 0, 0);
    EXPECT_EQ(entregados, std::vector<QString>{venta}) << "the paid local order is marked delivered";
    EXPECT_EQ(pg().exec("select estado_pedido from ventas where id_venta = $1", {venta.toStdString()}).text(0, 0),
              "entregado");

    // The count and difference sit in the JSON details. The entry's own amount of 999 is there to
    // show that it is not taken for the count.
    pg().exec("insert into registro_actividad (id_negocio, id_corte, tipo_evento, monto, detalles_json) values "
              "($1, $2, 'cierre_caja', 999, '{\"efectivo_contado\": 395.5, \"diferencia\": -14.5}')",
              {negocio.toStdString(), corte.idCorte.toStdString()});
    const auto detalle = r->getDetalleCorteCompleto(corte.idCorte);
    EXPECT_EQ(detalle.corte.efectivoContado, 395.5);
    EXPECT_EQ(detalle.corte.diferencia, -14.5);
    // The part payment is still listed as a movement of the cut, although the totals do not add it
    // to the sales.
    EXPECT_EQ(detalle.movimientos.size(), 1u);
    EXPECT_DOUBLE_EQ(detalle.totales.efectivo, 210);
    // A cut that does not exist is an error here and not an empty detail.
    EXPECT_THROW(r->getDetalleCorteCompleto(nuevo()), korvel::platform::BackendException);
}

} // namespace
