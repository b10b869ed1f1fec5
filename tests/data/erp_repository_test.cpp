// The ledger repository over the stand-in and a real device store: reads from the device first and refreshed
// behind the caller, the device's copy when the backend is away, and the register's bookings that failed
// queued on the device and booked once by a sync pass.

#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_pendientes.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/platform/preferences/settings_preferences.h"
#include "localplatform/server/pg_connection.h"
#include "tests/data/local_store_fixture.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUuid>

#include <sqlite3.h>

using korvel::data::ErpRepositoryImpl;
using korvel::domain::MovimientoCajaErp;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::string s(const QString& t) {
    return t.toStdString();
}

class ErpRepositoryTest : public korvel::test::LocalStoreTest {
protected:
    void SetUp() override {
        LocalStoreTest::SetUp();
        negocio = korvel::test::createTestBusiness(QStringLiteral("Libro Repositorio"));
        grupo = nuevo();
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance) values ($1, $2, 'Matriz', 100)",
                  {s(grupo), s(negocio.id)});
        corte = nuevo();
        pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario) values ($1, $2, $3)",
                  {s(corte), s(negocio.id), s(negocio.owner)});
        proxy = std::make_unique<FaultProxy>(korvel::test::localPlatform().supabaseUrl.toStdString());
        remoto = std::make_shared<korvel::data::ErpRemoteDataSource>(
            korvel::test::backendClientFor(proxy->url(), negocio.token, 3s));
        local = std::make_shared<korvel::data::ErpLocalDataSource>(store());
        pendientes = std::make_shared<korvel::data::MutacionesLocalDataSource>(store());
        repo = std::make_shared<ErpRepositoryImpl>(remoto, local, pendientes);
    }

    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    double numero(const std::string& sql, const std::string& param) {
        const auto r = pg().exec(sql, {param});
        return r.rows() == 0 || r.value(0, 0).empty() ? 0.0 : std::stod(r.text(0, 0));
    }
    int asientos() {
        return static_cast<int>(numero("select count(*) from erp_transacciones where id_negocio = $1", s(negocio.id)));
    }
    void sinBackend() {
        FaultRule caido;
        caido.match.pathContains = "/rest/v1/";
        caido.mode = FaultMode::refuse;
        caido.times = -1;
        proxy->addRule(caido);
    }

    // One sync pass over the device's queue, with the ledger's seam.
    void pasoDeSincronizacion() {
        korvel::data::SyncManager::Colaboradores c;
        c.ventasLocal = std::make_shared<korvel::data::VentasLocalDataSource>(store());
        c.mutaciones = pendientes;
        c.preferences = std::make_shared<korvel::platform::SettingsPreferences>(_dir.filePath("prefs.ini"));
        c.erp = std::make_shared<korvel::data::ErpPendientesSync>(remoto);
        korvel::data::SyncManager manager(c);
        QSignalSpy fin(&manager, &korvel::data::SyncManager::passFinished);
        manager.triggerSync();
        ASSERT_TRUE(fin.wait(20000));
    }

    MovimientoCajaErp salida(double monto) const {
        MovimientoCajaErp m;
        m.concepto = QStringLiteral("Hielo");
        m.idCorte = corte;
        m.idGrupo = grupo;
        m.idNegocio = negocio.id;
        m.monto = monto;
        m.tipo = QStringLiteral("salida");
        return m;
    }

    korvel::test::TestBusiness negocio;
    QString grupo;
    QString corte;
    std::unique_ptr<FaultProxy> proxy;
    std::shared_ptr<korvel::data::ErpRemoteDataSource> remoto;
    std::shared_ptr<korvel::data::ErpLocalDataSource> local;
    std::shared_ptr<korvel::data::MutacionesLocalDataSource> pendientes;
    std::shared_ptr<ErpRepositoryImpl> repo;
};

TEST_F(ErpRepositoryTest, ReadsAnswerFromTheDeviceFirstAndFallBackToItWithoutTheBackend) {
    // An empty device waits for the backend and keeps what it read, written behind the answer.
    const auto primera = repo->getGrupos(negocio.id, false);
    ASSERT_EQ(primera.size(), 1u);
    repo->esperarRevalidaciones();
    EXPECT_EQ(local->getGrupos(negocio.id).size(), 1u);

    // A change on another terminal: the next read answers the device's copy, the refresh behind it brings it.
    pg().exec("update grupos_negocio set balance = 250.75 where id_grupo = $1", {s(grupo)});
    EXPECT_DOUBLE_EQ(repo->getGrupos(negocio.id, false).front().balance, 100);
    repo->esperarRevalidaciones();
    EXPECT_DOUBLE_EQ(repo->getGrupos(negocio.id, false).front().balance, 250.75);
    repo->esperarRevalidaciones();

    // A forced read without the backend: the device's copy.
    sinBackend();
    const auto forzada = repo->getGrupos(negocio.id, true);
    ASSERT_EQ(forzada.size(), 1u);
    EXPECT_DOUBLE_EQ(forzada.front().balance, 250.75);
    EXPECT_TRUE(repo->getTransacciones(negocio.id, true).empty());
}

// The first open answers from what it read while the device's copy is still to be written: another connection
// holding the device file's write lock does not hold the answer back, and the copy follows once it lets go.
TEST_F(ErpRepositoryTest, TheFirstReadAnswersBeforeTheDevicesCopyIsWritten) {
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(_dir.filePath(QStringLiteral("default.sqlite")).toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto grupos = repo->getGrupos(negocio.id, false);
    EXPECT_EQ(sqlite3_get_autocommit(otra), 0) << "the lock was let go before the answer came";
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    ASSERT_EQ(grupos.size(), 1u);
    EXPECT_DOUBLE_EQ(grupos.front().balance, 100);
    repo->esperarRevalidaciones();
    ASSERT_EQ(local->getGrupos(negocio.id).size(), 1u);
    EXPECT_DOUBLE_EQ(local->getGrupos(negocio.id).front().balance, 100);
}

TEST_F(ErpRepositoryTest, ABookingThatFailedIsQueuedAndBookedOnceBySyncPasses) {
    sinBackend();
    EXPECT_ANY_THROW(repo->registrarMovimientoCajaEnErp(salida(35.50)));
    EXPECT_ANY_THROW(repo->procesarCorteCaja(corte, negocio.id, negocio.owner));
    ASSERT_EQ(pendientes->getPendientes().size(), 2u);
    EXPECT_EQ(asientos(), 0);

    QString payloadMovimiento;
    for (const auto& fila : pendientes->getPendientes()) {
        if (fila.tipo == ErpRepositoryImpl::kPendienteMovimiento) {
            payloadMovimiento = fila.payloadJson;
        }
    }
    ASSERT_FALSE(payloadMovimiento.isEmpty());

    pg().exec("insert into ventas (id_venta, id_negocio, total, metodo_pago, estado_venta, id_corte) values ($1, $2, "
              "80.25, 'efectivo', 'Pagada', $3)",
              {s(nuevo()), s(negocio.id), s(corte)});
    proxy->clearRules();
    pasoDeSincronizacion();
    EXPECT_TRUE(pendientes->getPendientes().empty());
    EXPECT_EQ(asientos(), 2);
    EXPECT_DOUBLE_EQ(numero("select balance from grupos_negocio where id_grupo = $1", s(grupo)), 100 - 35.50 + 80.25);

    // The same movement queued a second time (a retry that also failed): the pass books nothing more.
    pendientes->encolar(ErpRepositoryImpl::kPendienteMovimiento, negocio.id,
                        korvel::core::json::Json::parse(payloadMovimiento.toStdString()));
    pasoDeSincronizacion();
    EXPECT_TRUE(pendientes->getPendientes().empty());
    EXPECT_EQ(asientos(), 2);
    EXPECT_DOUBLE_EQ(numero("select balance from grupos_negocio where id_grupo = $1", s(grupo)), 100 - 35.50 + 80.25);
}

TEST_F(ErpRepositoryTest, WritesGoToTheBackendFirstAndTheCachedBalancesFollow) {
    repo->getGrupos(negocio.id, true);
    auto m = salida(10.01);
    m.idMovimiento = nuevo();
    const auto t = repo->registrarMovimientoCajaEnErp(m);
    repo->registrarMovimientoCajaEnErp(m);
    EXPECT_EQ(asientos(), 1);
    ASSERT_EQ(local->getTransacciones(negocio.id).size(), 1u);
    EXPECT_EQ(local->getTransacciones(negocio.id).front().idTransaccion, t.idTransaccion);
    EXPECT_DOUBLE_EQ(local->getGrupos(negocio.id).front().balance, 89.99);

    // An entry given its id once and sent again (its answer was lost): stored once, the balance moved once.
    korvel::domain::ErpTransaccion ingreso;
    ingreso.idTransaccion = nuevo();
    ingreso.idNegocio = negocio.id;
    ingreso.idGrupo = grupo;
    ingreso.tipo = QStringLiteral("ingreso");
    ingreso.monto = 0.01;
    ingreso.fecha = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    repo->registrarTransaccion(ingreso);
    repo->registrarTransaccion(ingreso);
    EXPECT_EQ(asientos(), 2);
    EXPECT_DOUBLE_EQ(numero("select balance from grupos_negocio where id_grupo = $1", s(grupo)), 90.00);
    EXPECT_DOUBLE_EQ(local->getGrupos(negocio.id).front().balance, 90.00);
}

} // namespace
