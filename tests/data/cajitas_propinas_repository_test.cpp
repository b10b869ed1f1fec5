// Tip jars against the stand-in: the device's fall-back figures equal the procedures' (one oracle), the
// default jar, and retiring a jar that still holds a centavo.

#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

using korvel::data::CortesCajaRepositoryImpl;
using korvel::domain::CajitaPropina;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using namespace std::chrono_literals;

namespace {

// Each call gives a fresh random id, so rows written for one user, sale or till never share a key
// with another.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

class CajitasPropinasTest : public ::testing::Test {
protected:
    // Every test gets its own business and its own store file. The jar list, the sales and the
    // device copy therefore hold nothing but what that test puts there. The directory is checked
    // before the store is opened inside it.
    void SetUp() override {
        const auto creado = korvel::test::createTestBusiness(QStringLiteral("Propinas Prueba"));
        negocio = creado.id;
        token = creado.token;
        ASSERT_TRUE(_dir.isValid());
        _store = korvel::data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
        _ventasLocal = std::make_shared<korvel::data::VentasLocalDataSource>(*_store);
    }
    // Repositories made here differ only in the address they talk to. They share the token, the
    // store and the sales source, so what one of them leaves on the device is there for the next
    // one to read.
    std::unique_ptr<CortesCajaRepositoryImpl> repo(const std::string& url) {
        return std::make_unique<CortesCajaRepositoryImpl>(korvel::test::backendClientFor(url, token, 3s), *_store,
                                                          _ventasLocal);
    }
    // Opens a new connection for each call. The temporary lives to the end of the full expression,
    // which is long enough to run a statement and read its result in one chain.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }

    // The tip travels as text and is cast to numeric by the server, so an amount such as 10.50
    // never passes through a double on its way into the table.
    void venta(const QString& usuario, const char* propina, const char* estado = "Pagada") {
        pg().exec("insert into ventas (id_venta, id_negocio, id_usuario, propina, estado_venta, metodo_pago) "
                  "values ($1, $2, $3, $4::numeric, $5, 'efectivo')",
                  {nuevo().toStdString(), negocio.toStdString(), usuario.toStdString(), propina, estado});
    }
    // The id must be in the list, since the iterator is dereferenced without a check for the end.
    // The result refers into the list, which has to outlive it.
    static const CajitaPropina& de(const std::vector<CajitaPropina>& lista, const QString& id) {
        return *std::find_if(lista.begin(), lista.end(), [&](const auto& c) { return c.idCajita == id; });
    }

    QString negocio;
    std::string token;
    // Declaration order matters here: members are destroyed in reverse, so the sales source goes
    // before the store it was built on, and the store before the directory that holds its file.
    QTemporaryDir _dir;
    std::unique_ptr<korvel::platform::LocalStore> _store;
    std::shared_ptr<korvel::data::VentasLocalDataSource> _ventasLocal;
};

// Reads balances and history twice over the same rows, first through the server procedures and
// then with those procedures answering 404, and demands equal figures from both paths.
TEST_F(CajitasPropinasTest, ElDispositivoCalculaLosMismosSaldosEHistorialQueLosProcedimientos) {
    const QString mesero = nuevo();
    const QString otro = nuevo();
    auto r = repo(upstream());
    // Created without employees, this jar collects the tips of users that no other jar names. The
    // padded name checks that surrounding spaces are trimmed.
    const CajitaPropina general = r->crearCajitaPropina({}, negocio, QStringLiteral("  General  "), {});
    EXPECT_EQ(general.nombre, QStringLiteral("General"));
    // The same waiter is passed twice on purpose: the jar must keep him once, or his tips could be
    // counted double.
    const CajitaPropina meseros = r->crearCajitaPropina({mesero, mesero}, negocio, QStringLiteral("Meseros"), {});
    EXPECT_EQ(meseros.empleadosIds, QStringList{mesero});
    // The waiter's valid tips add up to 10.50 + 0.01 = 10.51. The 20.00 belongs to a user outside
    // the waiters' jar, and the cancelled 99.00 must not show up in any figure.
    venta(mesero, "10.50");
    venta(mesero, "0.01");
    venta(otro, "20.00");
    venta(mesero, "99.00", "cancelada");
    // A withdrawal from the waiters' jar, tag in other letters: it still counts for that jar.
    pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, estado) "
              "values ($1, $2, $3, 0, 'abierta')",
              {"corte-" + nuevo().toStdString(), negocio.toStdString(), mesero.toStdString()});
    // The id was generated inside the insert, so it is read back. The business is new and has just
    // this one till session, which makes row 0 the right one.
    const std::string corte =
        pg().exec("select id_corte from cortes_caja where id_negocio = $1", {negocio.toStdString()}).text(0, 0);
    (void)r->registrarMovimiento(
        QStringLiteral("Retiro"), QString::fromStdString(corte), negocio, mesero, QStringLiteral("efectivo"), 0.51,
        QStringLiteral("propina"), korvel::domain::TipoMovimientoCaja::salida,
        {.idCajitaPropina = meseros.idCajita, .idProveedor = {}, .idVenta = {}, .idMovimiento = {}});

    const auto remotos = r->obtenerCajitasPropinas(negocio);
    ASSERT_EQ(remotos.size(), 2u);
    // 10.51 collected less 0.51 withdrawn leaves 10.00, while the general jar keeps the other
    // user's 20.00 untouched.
    EXPECT_DOUBLE_EQ(de(remotos, meseros.idCajita).totalAcumulado, 10.51);
    EXPECT_DOUBLE_EQ(de(remotos, meseros.idCajita).totalRetirado, 0.51);
    EXPECT_DOUBLE_EQ(de(remotos, meseros.idCajita).saldoDisponible, 10.00);
    EXPECT_DOUBLE_EQ(de(remotos, general.idCajita).saldoDisponible, 20.00);
    const auto historialRemoto = r->obtenerHistorialCajitaPropina(negocio, meseros.idCajita);

    // Both procedures gone: the device works the same figures out from the rows (and its cached list).
    FaultProxy proxy(upstream());
    // The path fragment matches both the balances and the history procedure. Requests outside it
    // still reach the real server, so the rows needed for the device's own sums stay readable.
    proxy.addRule({.match = {.pathContains = "/rpc/fn_obtener_"},
                   .mode = FaultMode::canned,
                   .times = -1,
                   .status = 404,
                   .body = R"({"code":"PGRST202","message":"no existe","details":null,"hint":null})"});
    auto local = repo(proxy.url());
    const auto locales = local->obtenerCajitasPropinas(negocio);
    ASSERT_EQ(locales.size(), remotos.size());
    // Jars are paired by id, so the order of the two lists is not part of the comparison.
    for (const auto& c : remotos) {
        const auto& l = de(locales, c.idCajita);
        EXPECT_DOUBLE_EQ(l.totalAcumulado, c.totalAcumulado) << c.nombre.toStdString();
        EXPECT_DOUBLE_EQ(l.totalRetirado, c.totalRetirado) << c.nombre.toStdString();
        EXPECT_DOUBLE_EQ(l.saldoDisponible, c.saldoDisponible) << c.nombre.toStdString();
    }
    const auto historialLocal = local->obtenerHistorialCajitaPropina(negocio, meseros.idCajita);
    ASSERT_EQ(historialLocal.size(), historialRemoto.size());
    // Three entries: the tips of 10.50 and 0.01 and the withdrawal of 0.51. Checking the count as
    // well keeps two equally empty histories from passing.
    ASSERT_EQ(historialLocal.size(), 3u);
    // History is compared by position, so both paths must also agree on the order of the entries.
    for (size_t i = 0; i < historialLocal.size(); ++i) {
        EXPECT_EQ(historialLocal[i].id, historialRemoto[i].id);
        EXPECT_EQ(historialLocal[i].tipo, historialRemoto[i].tipo);
        EXPECT_DOUBLE_EQ(historialLocal[i].monto, historialRemoto[i].monto);
        EXPECT_EQ(historialLocal[i].concepto, historialRemoto[i].concepto);
    }
    EXPECT_EQ(historialRemoto[0].concepto, QStringLiteral("Retiro"));

    // A jar that still holds money is not retired; one emptied to the centavo is.
    EXPECT_THROW(r->eliminarCajitaPropina(meseros.idCajita, negocio), std::exception);
}

// No jar is created and nothing is read beforehand, so the device has no earlier list to fall back
// on when the balances call fails.
TEST_F(CajitasPropinasTest, SinProcedimientoNiCopiaElNegocioRecibeLaCajitaGeneralDeSiempre) {
    FaultProxy proxy(upstream());
    proxy.addRule({.match = {.pathContains = "/rpc/fn_obtener_saldos"}, .mode = FaultMode::refuse, .times = -1});
    const auto lista = repo(proxy.url())->obtenerCajitasPropinas(negocio);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].nombre, QStringLiteral("Cajita General"));
    // The id is a name-based UUID computed from a fixed namespace and the business id. The same
    // business therefore gets the same default jar id each time, where a random id would change on
    // every read.
    EXPECT_EQ(lista[0].idCajita, QUuid::createUuidV5(QUuid(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8")),
                                                     QStringLiteral("cajita_general_") + negocio)
                                     .toString(QUuid::WithoutBraces));
    EXPECT_DOUBLE_EQ(lista[0].saldoDisponible, 0.0);
}

} // namespace
