// The activity log against the stand-in (real HTTP, real PostgreSQL) and a real local queue: an entry is
// written once whatever the network does, and a day's query finds the evening's entries.

#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/remote/registro_actividad_remote_data_source.h"
#include "app/data/repositories/actividad/registro_actividad_repository_impl.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>

#include <thread>

using korvel::core::json::Json;
using korvel::data::MutacionesLocalDataSource;
using korvel::data::RegistroActividadRemoteDataSource;
using korvel::data::RegistroActividadRepositoryImpl;
using korvel::domain::RegistroActividad;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

// Runs the repository against a reachable, an unreachable and a misbehaving backend, then checks
// the two places an entry can end up: the remote table, counted with direct SQL, and the local
// queue. One business is created for the whole suite, and its id and token go into the entries and
// clients. Each test opens its own local store, so the queue starts empty, while remote rows from
// earlier tests remain. Titles that are searched for or counted therefore carry a fresh UUID.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

class RegistroActividadRepositoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { negocio = korvel::test::createTestBusiness(QStringLiteral("Bitácora Prueba")); }

    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        _store = korvel::data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
        _mutaciones = std::make_shared<MutacionesLocalDataSource>(*_store);
    }

    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }
    static std::string offline() { return "http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()); }

    // Only the address varies between the real, faulty and dead backends. The token is the suite
    // business's, so SetUpTestSuite must have run first.
    static std::shared_ptr<RegistroActividadRemoteDataSource> remote(const std::string& url) {
        return std::make_shared<RegistroActividadRemoteDataSource>(
            korvel::test::backendClientFor(url, negocio.token, 3s));
    }
    // The limit is a parameter so that one test can set it below the proxy's delay without slowing
    // the others.
    RegistroActividadRepositoryImpl repo(const std::string& url, std::chrono::milliseconds limite = 2s) {
        return RegistroActividadRepositoryImpl(remote(url), _mutaciones, limite);
    }

    // The default time is evaluated at each call, so entries made without a date carry the current
    // moment. Optional fields stay unset for the tests that need them.
    static RegistroActividad entrada(const QString& titulo, const QDateTime& cuando = QDateTime::currentDateTime()) {
        RegistroActividad r;
        r.idNegocio = negocio.id;
        r.tipoEvento = QStringLiteral("salida_caja");
        r.titulo = titulo;
        r.monto = 150.25;
        r.estado = QStringLiteral("aprobado");
        r.creadoEn = cuando;
        return r;
    }
    // Counts by title over the whole table, not just this business, so an exact result means
    // something only for a unique title. count(*) gives one row even when nothing matches, so cell
    // (0, 0) exists and reads "0".
    static long long filasCon(const QString& titulo) {
        return std::stoll(
            pg().exec("select count(*) from registro_actividad where titulo = $1", {titulo.toStdString()}).text(0, 0));
    }
    // Replays every queued entry through the data source, as the sync manager does.
    void reenviarCola(const std::string& url) {
        auto fuente = remote(url);
        for (const auto& mutacion : _mutaciones->getPendientes()) {
            fuente->registrarActividad(Json::parse(mutacion.payloadJson.toStdString()), 3s);
            // Marking comes after the send: if the send throws, the entry is left unmarked and the
            // test fails with it still pending.
            _mutaciones->marcarSincronizada(mutacion.idMutacion);
        }
    }

    static inline korvel::test::TestBusiness negocio;
    // Members are destroyed in reverse order, so the queue and the store go before the directory
    // that holds their file. Moving this below _store would remove the directory while the store
    // is still alive.
    QTemporaryDir _dir;
    std::unique_ptr<korvel::platform::LocalStore> _store;
    std::shared_ptr<MutacionesLocalDataSource> _mutaciones;
};

TEST_F(RegistroActividadRepositoryTest, AnEntryIsStoredAndReadBackWithoutItsCashMovementAsSale) {
    auto r = repo(upstream());
    auto registro = entrada(QStringLiteral("Salida ") + nuevo());
    // The optional fields are filled to see which survive the round trip: the folio and the
    // details come back, idVenta does not.
    registro.idVenta = QStringLiteral("salida_123");
    registro.folio = QStringLiteral("A-17");
    registro.detallesJson = {{"subtipo", "proveedor"}};
    r.registrarActividad(registro);
    // An empty queue shows that the entry went straight to the backend instead of being parked
    // locally.
    EXPECT_FALSE(_mutaciones->hasPendientes());

    const auto leidos = r.getRegistros(negocio.id, 100);
    const auto it =
        std::find_if(leidos.begin(), leidos.end(), [&](const auto& x) { return x.titulo == registro.titulo; });
    ASSERT_NE(it, leidos.end());
    EXPECT_FALSE(it->idRegistro.isEmpty());
    EXPECT_FALSE(it->idVenta.has_value()) << "a cash movement id is not a sale";
    EXPECT_EQ(it->folio, QStringLiteral("A-17"));
    EXPECT_DOUBLE_EQ(it->monto, 150.25);
    EXPECT_EQ(it->detallesJson["subtipo"], "proveedor");
    // Whole seconds are compared, so a lost fraction or another time zone for the same instant
    // does not fail the test.
    EXPECT_EQ(it->creadoEn.toSecsSinceEpoch(), registro.creadoEn.toSecsSinceEpoch());
}

TEST_F(RegistroActividadRepositoryTest, ADayQueryFindsTheEveningAndNotTheNextMorning) {
    // Local evening entries fall on the next UTC day; the bounds must still cover them.
    const QDate dia(2026, 3, 10);
    auto r = repo(upstream());
    const QString tarde = QStringLiteral("Tarde ") + nuevo();
    const QString manana = QStringLiteral("Mañana siguiente ") + nuevo();
    r.registrarActividad(entrada(tarde, QDateTime(dia, QTime(21, 45), Qt::LocalTime)));
    r.registrarActividad(entrada(manana, QDateTime(dia.addDays(1), QTime(0, 30), Qt::LocalTime)));

    // At UTC-6, for example, 21:45 on 10 March is 03:45 UTC on the 11th, inside an upper bound of
    // 05:59:59.999 UTC, while the 00:30 entry is 06:30 UTC and falls outside.
    const auto delDia = r.getRegistros(negocio.id, 200, QDateTime(dia, QTime(0, 0), Qt::LocalTime),
                                       QDateTime(dia, QTime(23, 59, 59, 999), Qt::LocalTime));
    QStringList titulos;
    for (const auto& x : delDia) {
        titulos << x.titulo;
    }
    EXPECT_TRUE(titulos.contains(tarde)) << titulos.join(", ").toStdString();
    EXPECT_FALSE(titulos.contains(manana));
    // The two entries above belong to this business, so a limit of 1 has something to cut.
    EXPECT_LE(r.getRegistros(negocio.id, 1).size(), 1u);
}

TEST_F(RegistroActividadRepositoryTest, WithoutTheBackendTheEntryWaitsInTheQueueAndArrivesOnce) {
    const QString titulo = QStringLiteral("Sin red ") + nuevo();
    auto r = repo(offline());
    QElapsedTimer reloj;
    reloj.start();
    auto registro = entrada(titulo);
    registro.idCorte = QStringLiteral("corte-9");
    EXPECT_NO_THROW(r.registrarActividad(registro));
    // The repository's limit here is 2 s; the looser bound leaves room for slow machines but still
    // catches a call that hangs.
    EXPECT_LT(reloj.elapsed(), 5000);

    const auto cola = _mutaciones->getPendientes();
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].tipo, QStringLiteral("registro_actividad"));
    EXPECT_EQ(cola[0].idNegocio, negocio.id);
    EXPECT_EQ(cola[0].idEntidad, QStringLiteral("corte-9"));
    const Json payload = Json::parse(cola[0].payloadJson.toStdString());
    EXPECT_EQ(payload["titulo"], titulo.toStdString());
    EXPECT_TRUE(payload.contains("id_registro")) << "the key travels with the queued entry";

    // The copy in cola was taken before this replay marks the entry, so the loop below sends the
    // same payload, with the same id_registro, a second time.
    reenviarCola(upstream());
    for (const auto& mutacion : cola) {
        remote(upstream())->registrarActividad(Json::parse(mutacion.payloadJson.toStdString()), 3s);
    }
    EXPECT_EQ(filasCon(titulo), 1) << "a second replay of the same entry adds nothing";
}

TEST_F(RegistroActividadRepositoryTest, AnInsertThatCommitsAfterTheLimitLeavesOneRowAfterTheReplay) {
    struct Caso {
        const char* nombre;
        FaultMode modo;
    };
    for (const Caso& caso : {Caso{"answer lost after the write", FaultMode::forwardThenDrop},
                             Caso{"backend slower than the limit", FaultMode::delay}}) {
        SCOPED_TRACE(caso.nombre);
        FaultProxy proxy(upstream());
        FaultRule regla;
        regla.match.method = "POST";
        regla.match.pathContains = "registro_actividad";
        regla.mode = caso.modo;
        regla.delay = 1500ms;
        proxy.addRule(regla);
        const QString titulo = QStringLiteral("Tardío ") + nuevo();
        // The 500 ms limit runs out before the 1500 ms delay, so in the slow case the call gives
        // up while its insert can still land.
        repo(proxy.url(), 500ms).registrarActividad(entrada(titulo));
        ASSERT_EQ(_mutaciones->getPendientes().size(), 1u);
        // Let a delayed insert reach the database before replaying.
        for (int i = 0; i < 50 && filasCon(titulo) == 0; ++i) {
            // Waits at most 50 times 100 ms, and stops once the row shows. Replaying sooner could
            // let the late insert arrive after the count below, hiding a duplicate.
            std::this_thread::sleep_for(100ms);
        }
        reenviarCola(upstream());
        EXPECT_EQ(filasCon(titulo), 1);
        // The next case expects exactly one pending entry, so this one must leave the queue empty.
        EXPECT_FALSE(_mutaciones->hasPendientes());
    }
}

TEST_F(RegistroActividadRepositoryTest, ARefusedInsertIsQueuedAndTheCallGoesOn) {
    FaultProxy proxy(upstream());
    FaultRule regla;
    regla.match.method = "POST";
    regla.mode = FaultMode::canned;
    regla.status = 400;
    regla.times = -1;
    proxy.addRule(regla);
    EXPECT_NO_THROW(repo(proxy.url()).registrarActividad(entrada(QStringLiteral("Rechazada"))));
    // A 400 answer is handled like an outage: the caller sees no exception and the entry is kept
    // in the queue.
    EXPECT_EQ(_mutaciones->getPendientes().size(), 1u);
}

} // namespace
