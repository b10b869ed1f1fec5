// The ledger's shared state: period ranges, the group test, the figures and the default group as plain values;
// the state holder over the stand-in (loading, recording, the register's hooks never failing); and the close's
// ledger step bounded in time when the backend does not answer.

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/domain/services/erp/libro_erp.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/caja/ingreso_corte_ledger_erp.h"
#include "localplatform/server/pg_connection.h"
#include "tests/data/local_store_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QUuid>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;

// Checks the ledger from the inside out: first the plain state object with hand-made groups,
// categories and entries, then the provider over a repository that reaches the local platform
// directly or through a proxy with faults. The provider tests call crear first, start an
// operation, wait for its future and then read lists, status and balances. Each of them works on
// its own business, whose first group starts with a balance of 10, and the expected sums build on
// that figure.
QDateTime en(int y, int m, int d, int h = 12, int min = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

// Sets the fields the sums depend on and leaves the others at their defaults, so a test that
// stores the entry has to fill in idNegocio itself.
ErpTransaccion entrada(const char* id, const char* tipo, double monto, QDateTime fecha,
                       std::optional<QString> grupo = {}, const char* asignacion = "especifico",
                       std::optional<QString> categoria = {}) {
    ErpTransaccion t;
    t.idTransaccion = QString::fromLatin1(id);
    t.tipo = QString::fromLatin1(tipo);
    t.monto = monto;
    t.fecha = std::move(fecha);
    t.idGrupo = std::move(grupo);
    t.tipoAsignacion = QString::fromLatin1(asignacion);
    t.idCategoriaErp = std::move(categoria);
    return t;
}

GrupoNegocio grupo(const char* id, const char* nombre, double balance, bool todo = false) {
    GrupoNegocio g;
    g.idGrupo = QString::fromLatin1(id);
    g.nombre = QString::fromLatin1(nombre);
    g.balance = balance;
    g.filtroCatalogo = nlohmann::ordered_json{{"todo_el_catalogo", todo}};
    return g;
}

// Keeps the order of the list, so comparing its result checks the order of the entries as well as
// which ones passed.
QStringList ids(const std::vector<ErpTransaccion>& lista) {
    QStringList salida;
    for (const auto& t : lista) {
        salida << t.idTransaccion;
    }
    return salida;
}

// The end of a range is inclusive, 23:59:59.999 of the last day, so for 15 February 2024 the month
// runs to the 29th, leap day included. Weeks start on Monday: Sunday 10 March and Monday 4 March
// 2024 both give 4 to 10 March. The periodo filter, with nothing else set, gives the same range as
// mes.
TEST(ErpEstadoTest, EachPeriodSpansItsDaysToTheLastMillisecond) {
    const struct {
        ErpPeriodoFiltro filtro;
        QDateTime referencia;
        QDateTime inicio;
        QDateTime fin;
    } casos[] = {
        {ErpPeriodoFiltro::mes, en(2024, 2, 15), en(2024, 2, 1, 0), en(2024, 2, 29, 23, 59, 59, 999)},
        {ErpPeriodoFiltro::semana, en(2024, 3, 10), en(2024, 3, 4, 0), en(2024, 3, 10, 23, 59, 59, 999)}, // Sunday
        {ErpPeriodoFiltro::semana, en(2024, 3, 4), en(2024, 3, 4, 0), en(2024, 3, 10, 23, 59, 59, 999)},  // Monday
        {ErpPeriodoFiltro::dia, en(2024, 3, 10, 18), en(2024, 3, 10, 0), en(2024, 3, 10, 23, 59, 59, 999)},
        {ErpPeriodoFiltro::anio, en(2024, 7, 1), en(2024, 1, 1, 0), en(2024, 12, 31, 23, 59, 59, 999)},
        {ErpPeriodoFiltro::periodo, en(2024, 2, 15), en(2024, 2, 1, 0), en(2024, 2, 29, 23, 59, 59, 999)},
    };
    for (const auto& c : casos) {
        ErpEstado e(c.referencia);
        e.setFiltroPeriodo(c.filtro);
        const auto [inicio, fin] = e.rango();
        EXPECT_EQ(inicio, c.inicio) << static_cast<int>(c.filtro);
        EXPECT_EQ(fin, c.fin) << static_cast<int>(c.filtro);
    }
}

// Eight entries around February 2024, two of them just outside it: fuera falls on 1 March at
// midnight and antes on the last millisecond of January, while borde sits on the last millisecond
// of February. The six inside cover entries of A and of B, one split between both, one of neither,
// one with an unknown category and two with none.
class ErpEstadoFiguras : public ::testing::Test {
protected:
    void SetUp() override {
        ErpCategoria principal;
        principal.idCategoriaErp = QStringLiteral("cat-renta");
        ErpCategoria sub;
        sub.idCategoriaErp = QStringLiteral("cat-luz");
        sub.idCategoriaPadre = QStringLiteral("cat-renta");
        auto reparto = entrada("reparto", "gasto", 100, en(2024, 2, 10), {}, "prorrateo", QStringLiteral("cat-luz"));
        // The entry has no group of its own; the shares tie it to A with 40 and to B with 60,
        // which add up to its amount of 100.
        reparto.distribucionProrrateo = {{QStringLiteral("A"), QString(), 40, 40},
                                         {QStringLiteral("B"), QString(), 60, 60}};
        estado.setDatos({grupo("A", "Cocina", 1000.50), grupo("B", "Barra", 0.01, true)}, {principal, sub},
                        {
                            entrada("fuera", "ingreso", 5, en(2024, 3, 1, 0)),
                            entrada("borde", "ingreso", 10.50, en(2024, 2, 29, 23, 59, 59, 999), QStringLiteral("A")),
                            reparto,
                            entrada("matriz", "gasto", 7.25, en(2024, 2, 9), {}, "matriz"),
                            entrada("de-b", "ingreso", 0.01, en(2024, 2, 8), QStringLiteral("B")),
                            entrada("borrada", "gasto", 3, en(2024, 2, 7), QStringLiteral("A"), "especifico",
                                    QStringLiteral("cat-que-ya-no-existe")),
                            entrada("sin-cat", "gasto", 2, en(2024, 2, 6), QStringLiteral("A")),
                            entrada("antes", "ingreso", 99, en(2024, 1, 31, 23, 59, 59, 999)),
                        });
    }
    // No filter is set, so the period is the state's own default, which the expected figures show
    // to be the month of the reference date.
    ErpEstado estado{en(2024, 2, 15)};
};

TEST_F(ErpEstadoFiguras, ThePeriodAndTheSelectedGroupNarrowTheFigures) {
    EXPECT_EQ(ids(estado.transaccionesFiltradas()),
              (QStringList{"borde", "reparto", "matriz", "de-b", "borrada", "sin-cat"}));
    EXPECT_DOUBLE_EQ(estado.totalIngresosPeriodo(), 10.51);
    // Ordered by first occurrence: the split (its subcategory under the main one), the "matriz" one, ...
    EXPECT_EQ(estado.montosPorCategoriaGastos(),
              (std::vector<std::pair<QString, double>>{
                  {"cat-renta", 100}, {"sin_categoria", 7.25 + 2}, {"cat-que-ya-no-existe", 3}}));
    EXPECT_EQ(estado.nombreGrupoActivo(), u"Total");
    EXPECT_DOUBLE_EQ(estado.balanceActivo(), 1000.51);

    estado.seleccionarGrupo(QStringLiteral("A"));
    EXPECT_EQ(ids(estado.transaccionesFiltradas()), (QStringList{"borde", "reparto", "borrada", "sin-cat"}));
    // Of the split only A's 40 counts, not the full 100. With matriz gone, the first entry without
    // category is sin-cat, so sin_categoria now comes after the unknown id.
    EXPECT_EQ(estado.montosPorCategoriaGastos(),
              (std::vector<std::pair<QString, double>>{
                  {"cat-renta", 40}, {"cat-que-ya-no-existe", 3}, {"sin_categoria", 2}}));
    EXPECT_EQ(estado.nombreGrupoActivo(), u"Cocina");
    EXPECT_DOUBLE_EQ(estado.balanceActivo(), 1000.50);

    estado.seleccionarGrupo(QStringLiteral("ya-no-existe"));
    // An id that matches no group shows the name of the consolidated view, yet its balance is 0
    // and not the sum of 1000.51.
    EXPECT_EQ(estado.nombreGrupoActivo(), u"Total");
    EXPECT_DOUBLE_EQ(estado.balanceActivo(), 0);

    // Another period, the same state: figures follow at once.
    estado.seleccionarGrupo(std::nullopt);
    estado.setFiltroPeriodo(ErpPeriodoFiltro::mes);
    estado.setFechaReferencia(en(2024, 3, 20));
    EXPECT_EQ(ids(estado.transaccionesFiltradas()), QStringList{"fuera"});
    EXPECT_DOUBLE_EQ(estado.totalIngresosPeriodo(), 5);
}

TEST(ErpEstadoTest, TheDefaultGroupFollowsTheConfiguredOneThenTheFixedNameThenTheWholeCatalogue) {
    ErpEstado sinGrupos;
    // Before groups are loaded a configured id is handed back unchecked, since there is no list to
    // compare it with; without one the result is empty.
    EXPECT_EQ(sinGrupos.resolveDefaultGrupoId(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(sinGrupos.resolveDefaultGrupoId(), std::nullopt);

    // Rows where a lower rule would give another answer fix the order: in the first, M has the
    // fixed name but the configured A wins; in the third, A covers the whole catalogue but M's
    // name comes first. The fixed name also matches in capitals and inside a longer name, as in
    // MATRIZ and Sucursal Matriz. With no rule left, the first group of the list is taken.
    const struct {
        const char* caso;
        std::vector<GrupoNegocio> grupos;
        std::optional<QString> configurado;
        QString esperado;
    } casos[] = {
        {"configured", {grupo("A", "Cocina", 0), grupo("M", "matriz centro", 0)}, QStringLiteral("A"), "A"},
        {"configured but gone", {grupo("A", "Cocina", 0), grupo("M", "MATRIZ", 0)}, QStringLiteral("z"), "M"},
        {"fixed name", {grupo("A", "Cocina", 0, true), grupo("M", "Sucursal Matriz", 0)}, std::nullopt, "M"},
        {"whole catalogue", {grupo("A", "Cocina", 0), grupo("T", "Todo", 0, true)}, std::nullopt, "T"},
        {"first", {grupo("A", "Cocina", 0), grupo("B", "Barra", 0)}, std::nullopt, "A"},
    };
    for (const auto& c : casos) {
        ErpEstado e;
        e.setDatos(c.grupos, {}, {});
        EXPECT_EQ(e.resolveDefaultGrupoId(c.configurado), c.esperado) << c.caso;
    }
}

class ErpProviderTest : public test::LocalStoreTest {
protected:
    void SetUp() override {
        LocalStoreTest::SetUp();
        negocio = test::createTestBusiness(QStringLiteral("Libro Estado"));
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance) values ($1, $2, 'Matriz', 10)",
                  {s(idGrupo), s(negocio.id)});
    }
    void TearDown() override {
        // The provider goes first because it holds the repository, and both go before the base
        // class's own teardown, since the local data source was built on its store.
        provider.reset();
        repo.reset();
        LocalStoreTest::TearDown();
    }
    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
    }
    static std::string s(const QString& t) { return t.toStdString(); }

    // Has to be called before the test touches repo or provider, which are null until then, and
    // after SetUp, which makes the business whose token it uses. The address may be the platform's
    // or a proxy's.
    void crear(const std::string& url, std::chrono::milliseconds timeout = 3s) {
        auto remoto = std::make_shared<data::ErpRemoteDataSource>(test::backendClientFor(url, negocio.token, timeout));
        repo = std::make_shared<data::ErpRepositoryImpl>(remoto, std::make_shared<data::ErpLocalDataSource>(store()));
        provider = std::make_shared<ErpProvider>(repo);
    }

    test::TestBusiness negocio;
    QString idGrupo = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::shared_ptr<data::ErpRepositoryImpl> repo;
    std::shared_ptr<ErpProvider> provider;
};

TEST_F(ErpProviderTest, LoadingMakesTheIncomeCategoryAndARecordedEntryComesFirstWithFreshBalances) {
    crear(test::localPlatform().supabaseUrl.toStdString());
    auto carga = provider->cargarDatos(negocio.id);
    // Read before the event loop runs again, so loading has to be set within the call itself.
    EXPECT_EQ(provider->status(), ErpStatus::loading);
    ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }, 15s));
    EXPECT_EQ(provider->status(), ErpStatus::loaded);
    ASSERT_EQ(provider->grupos().size(), 1u);
    ASSERT_EQ(provider->categorias().size(), 1u);
    EXPECT_EQ(provider->categorias().front().nombre, u"Ventas de Caja (POS)");
    EXPECT_EQ(provider->resolveDefaultGrupoId(), idGrupo);

    auto t = entrada("", "ingreso", 10.50, QDateTime::currentDateTime(), idGrupo);
    t.idNegocio = negocio.id;
    auto guardada = provider->registrarTransaccion(t);
    ASSERT_TRUE(test::waitUntil([&] { return guardada.isFinished(); }, 15s));
    ASSERT_EQ(provider->transacciones().size(), 1u);
    EXPECT_EQ(provider->transacciones().front().idTransaccion, guardada.result().idTransaccion);
    // 10 + 10.50 = 20.50. The balance is polled on its own because the finished future is not
    // taken as proof that the groups have been read again.
    ASSERT_TRUE(
        test::waitUntil([&] { return core::compararMontos(provider->grupos().front().balance, 20.50) == 0; }, 15s));

    // A drawer movement without group goes to the default group.
    domain::MovimientoCajaErp m;
    m.idNegocio = negocio.id;
    m.idCorte = QStringLiteral("c");
    m.monto = 0.50;
    m.tipo = QStringLiteral("salida");
    m.concepto = QStringLiteral("Bolsas");
    auto movimiento = provider->registrarMovimientoCajaEnErp(m);
    ASSERT_TRUE(test::waitUntil([&] { return movimiento.isFinished(); }, 15s));
    ASSERT_EQ(provider->transacciones().size(), 2u);
    EXPECT_EQ(provider->transacciones().front().idGrupo, idGrupo);
    ASSERT_TRUE(
        test::waitUntil([&] { return core::compararMontos(provider->grupos().front().balance, 20.00) == 0; }, 15s));
}

TEST_F(ErpProviderTest, TheHooksNeverFailAndTheCloseWaitsForTheLedgerOnlyAsLongAsItsBound) {
    test::FaultProxy proxy(test::localPlatform().supabaseUrl.toStdString());
    test::FaultRule colgado;
    colgado.match.pathContains = "/rest/v1/";
    colgado.mode = test::FaultMode::stall;
    colgado.times = -1;
    proxy.addRule(colgado);
    crear(proxy.url(), 4s);

    // Three times have to stay in order: the bound of 200 ms, the limit of 3500 ms checked below
    // and the client's time-out of 4 s. A limit above 4 s could no longer tell a working bound
    // from a request that merely timed out.
    IngresoCorteLedgerErp ledger(provider, 200ms);
    QElapsedTimer reloj;
    reloj.start();
    auto cierre = ledger.alimentarIngresoPorCorteCaja(QStringLiteral("corte-x"), negocio.id, negocio.owner);
    ASSERT_TRUE(test::waitUntil([&] { return cierre.isFinished(); }, 10s));
    // Well before the backend's own time-out.
    EXPECT_LT(reloj.elapsed(), 3500);
    // A QFuture that carries an exception also reports itself as cancelled, so this rules out
    // failure too.
    EXPECT_FALSE(cierre.isCanceled());

    auto corte = provider->alimentarIngresoPorCorteCaja(QStringLiteral("corte-x"), negocio.id, negocio.owner);
    domain::MovimientoCajaErp m;
    m.idNegocio = negocio.id;
    m.tipo = QStringLiteral("entrada");
    auto movimiento = provider->registrarMovimientoCajaEnErp(m);
    ASSERT_TRUE(test::waitUntil([&] { return corte.isFinished() && movimiento.isFinished(); }, 30s));
    EXPECT_TRUE(corte.result().empty());
    EXPECT_FALSE(movimiento.isCanceled());
}

TEST_F(ErpProviderTest, GroupWritesEditTheListsInPlaceAndATransferReloadsThem) {
    crear(test::localPlatform().supabaseUrl.toStdString());
    const QString otro = QUuid::createUuid().toString(QUuid::WithoutBraces);
    pg().exec(
        "insert into grupos_negocio (id_grupo, id_negocio, nombre, balance, orden) values ($1, $2, 'Barra', 0.01, 2)",
        {s(otro), s(negocio.id)});
    const QString categoria = QUuid::createUuid().toString(QUuid::WithoutBraces);
    pg().exec("insert into erp_categorias (id_categoria_erp, id_negocio, id_grupo, nombre, tipo) values "
              "($1, $2, $3, 'Hielo', 'gasto')",
              {s(categoria), s(negocio.id), s(otro)});
    auto carga = provider->cargarDatos(negocio.id, true);
    ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }, 15s));
    ASSERT_EQ(provider->grupos().size(), 2u);

    // A lower orden moves it to the front.
    GrupoNegocio barra = provider->grupos().back();
    barra.orden = -1;
    auto guardado = provider->guardarGrupo(barra);
    ASSERT_TRUE(test::waitUntil([&] { return guardado.isFinished(); }, 15s));
    EXPECT_EQ(provider->grupos().front().idGrupo, otro);

    // A failed transfer leaves everything as it was and reaches the caller.
    const auto antes = provider->transacciones().size();
    auto mismo = provider->transferirFondos(idGrupo, idGrupo, negocio.owner, {}, 10);
    ASSERT_TRUE(test::waitUntil([&] { return mismo.isFinished(); }, 15s));
    // The future is already finished; waitForFinished is used to rethrow the exception it holds.
    EXPECT_THROW(mismo.waitForFinished(), core::InvalidArgumentError);
    EXPECT_EQ(provider->transacciones().size(), antes);

    auto transferencia = provider->transferirFondos(idGrupo, otro, negocio.owner, QStringLiteral("cambio"), 10.50);
    ASSERT_TRUE(test::waitUntil([&] { return transferencia.isFinished(); }, 15s));
    EXPECT_EQ(provider->status(), ErpStatus::loaded);
    EXPECT_EQ(provider->transacciones().size(), antes + 2);
    // Barra is still first: 0.01 + 10.50 = 10.51. Matriz falls to 10 - 10.50 = -0.50, so a
    // transfer may overdraw its source.
    EXPECT_DOUBLE_EQ(provider->grupos().front().balance, 10.51);
    EXPECT_DOUBLE_EQ(provider->grupos().back().balance, -0.50);

    // Deleting the selected group: back to the consolidated view, its category general here and there.
    provider->seleccionarGrupo(otro);
    auto borrado = provider->eliminarGrupo(otro);
    ASSERT_TRUE(test::waitUntil([&] { return borrado.isFinished(); }, 15s));
    EXPECT_FALSE(borrado.isCanceled());
    // A selection left on the deleted id would show a balance of 0, as for an unknown group.
    EXPECT_EQ(provider->estado().idGrupo(), std::nullopt);
    EXPECT_EQ(provider->grupos().size(), 1u);
    const auto hielo = std::find_if(provider->categorias().begin(), provider->categorias().end(),
                                    [&](const ErpCategoria& c) { return c.idCategoriaErp == categoria; });
    ASSERT_NE(hielo, provider->categorias().end());
    EXPECT_EQ(hielo->idGrupo, std::nullopt);
    EXPECT_EQ(provider->transacciones().size(), antes + 2);
}

TEST_F(ErpProviderTest, SeedingShowsLoadingThenTheDefaultsAndACopyThatCannotFollowIsNoFailure) {
    test::FaultProxy proxy(test::localPlatform().supabaseUrl.toStdString());
    crear(proxy.url());
    auto carga = provider->cargarDatos(negocio.id, true);
    ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }, 15s));
    auto semilla = provider->inicializarDefaults();
    EXPECT_EQ(provider->status(), ErpStatus::loading);
    ASSERT_TRUE(test::waitUntil([&] { return semilla.isFinished(); }, 30s));
    EXPECT_EQ(provider->status(), ErpStatus::loaded);
    EXPECT_EQ(provider->grupos().size(), 4u);

    // The transfer lands; reading the groups back for the device's copy fails: logged, not a failure.
    test::FaultRule lectura;
    lectura.match.method = "GET";
    // Only reads of the groups are refused. Writes still pass, so the transfer can reach the
    // database while the read after it fails.
    lectura.match.pathContains = "/rest/v1/grupos_negocio";
    lectura.mode = test::FaultMode::refuse;
    lectura.times = -1;
    proxy.addRule(lectura);
    domain::TransferenciaFondos t;
    t.idOperacion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    t.idGrupoOrigen = idGrupo;
    t.idGrupoDestino = provider->grupos().back().idGrupo;
    t.idNegocio = negocio.id;
    t.monto = 0.01;
    // Called on the repository itself and blocking, so an exception would come straight out here
    // rather than inside a future.
    EXPECT_NO_THROW(repo->realizarTransferencia(t));
    // Read over a separate connection, not through the proxy: 10 - 0.01 = 9.99. As text the amount
    // compares exactly, without rounding of a double.
    EXPECT_EQ(pg().exec("select balance::text from grupos_negocio where id_grupo = $1", {s(idGrupo)}).text(0, 0),
              "9.99");
}

} // namespace
} // namespace korvel::ui
