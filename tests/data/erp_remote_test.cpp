// The ledger against the stand-in (real HTTP, real PostgreSQL): entries written once with the balances they
// move, edits by their change only, two terminals on one group, lost answers, a backend without the procedure,
// and the register's automatic entries (a cut's income by group and method, drawer movements).

#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/domain/services/erp/libro_erp.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/backend_sin_procedimiento.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <algorithm>
#include <map>
#include <optional>
#include <thread>

using korvel::data::ErpRemoteDataSource;
using Modo = korvel::data::ErpRemoteDataSource::ModoRegistro;
using korvel::domain::ErpTransaccion;
using korvel::domain::MovimientoCajaErp;
using korvel::domain::ProrrateoItem;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

// Ids are made here, before anything is inserted, so a test can hold a row's id and name it again
// in later SQL, in a jsonb filter or in an expected tag. WithoutBraces gives the bare hyphenated
// text those places compare against.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::string s(const QString& t) {
    return t.toStdString();
}

// Base for the ledger tests. Each test gets its own business with two groups, A at 1000 and B at
// 500, books through a terminal() and then reads the outcome with direct SQL through pg(), so the
// checks rest on what the database holds and not on what the client believes.
class ErpRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        negocio = korvel::test::createTestBusiness(QStringLiteral("Libro Prueba"));
        // Both filters name nothing, so neither group claims a product. The derived fixture
        // replaces them where a cut has to share out sales.
        grupoA = grupo("Cocina", 1000, 1, R"({"todo_el_catalogo": false, "categorias": [], "productos": []})");
        grupoB = grupo("Barra", 500, 2, R"({"todo_el_catalogo": false, "categorias": [], "productos": []})");
    }

    // Each call opens its own connection, so no session state or open transaction carries over
    // from one helper to the next.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }

    std::shared_ptr<ErpRemoteDataSource> terminal(const std::string& url = upstream()) const {
        return std::make_shared<ErpRemoteDataSource>(korvel::test::backendClientFor(url, negocio.token, 3s));
    }

    // Writes the group with plain SQL, so no ledger code takes part in the starting balance. The
    // filter travels as text and is cast to jsonb by the server, which rejects malformed JSON at
    // the insert.
    QString grupo(const std::string& nombre, double balance, int orden, const std::string& filtro) {
        const QString id = nuevo();
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance, orden, filtro_catalogo) values "
                  "($1, $2, $3, $4, $5, $6::jsonb)",
                  {s(id), s(negocio.id), nombre, std::to_string(balance), std::to_string(orden), filtro});
        return id;
    }
    // Reads the first column of the first row. No row and an empty value both come back as an
    // empty string, so callers cannot tell the two apart.
    std::string texto(const std::string& sql, const std::string& param) {
        const auto r = pg().exec(sql, {param});
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }
    // An empty answer counts as 0.0 and never reaches std::stod, which would throw on it. A
    // missing row therefore reads the same as a stored zero.
    double numero(const std::string& sql, const std::string& param) {
        const std::string t = texto(sql, param);
        return t.empty() ? 0.0 : std::stod(t);
    }
    double balance(const QString& idGrupo) {
        return numero("select balance from grupos_negocio where id_grupo = $1", s(idGrupo));
    }
    // Counts the rows of this test's business alone, so entries left by other tests do not disturb
    // an exact expectation.
    int asientos() {
        return static_cast<int>(numero("select count(*) from erp_transacciones where id_negocio = $1", s(negocio.id)));
    }

    // Leaves idTransaccion empty, so two calls describe two separate entries. A test about retries
    // or edits has to set an id itself, because the id is what ties a repeat to the stored row.
    ErpTransaccion asiento(const QString& tipo, const QString& asignacion, double monto,
                           std::optional<QString> idGrupo = {}) const {
        ErpTransaccion t;
        t.idNegocio = negocio.id;
        t.tipo = tipo;
        t.tipoAsignacion = asignacion;
        t.monto = monto;
        t.idGrupo = std::move(idGrupo);
        // A fixed date keeps every entry the same from one run to the next.
        t.fecha = QDateTime(QDate(2026, 3, 10), QTime(12, 30));
        return t;
    }

    korvel::test::TestBusiness negocio;
    QString grupoA;
    QString grupoB;
};

// One row of the balance table. The expected figures are those after a single booking that starts
// from 1000 in A and 500 in B; monto is positive throughout and tipo decides the direction.
struct CasoBalance {
    const char* nombre;
    const char* tipo;
    const char* asignacion;
    double monto;
    bool conGrupo;
    std::vector<std::pair<double, int>> reparto; // percentage, group (0 = A, 1 = B)
    double esperadoA;
    double esperadoB;
};

// Both through the procedure and through the steps a backend without it gets: the same balances.
TEST_F(ErpRemoteTest, EachKindAndAllocationMovesTheBalancesItShould) {
    // An expense moves a named group when its allocation is "especifico" (1000 - 150 = 850) and
    // not when it is "matriz". An income moves its group under each allocation listed here, as
    // 1010.50 for "matriz" and 1000.01 for "prorrateo" show. With neither group nor shares,
    // nothing moves.
    const std::vector<CasoBalance> casos = {
        {"gasto especifico", "gasto", "especifico", 150, true, {}, 850, 500},
        {"gasto matriz", "gasto", "matriz", 150, true, {}, 1000, 500},
        {"gasto especifico sin grupo", "gasto", "especifico", 150, false, {}, 1000, 500},
        {"ingreso matriz con grupo", "ingreso", "matriz", 10.50, true, {}, 1010.50, 500},
        {"ingreso prorrateo con grupo", "ingreso", "prorrateo", 0.01, true, {}, 1000.01, 500},
        {"ingreso sin grupo", "ingreso", "especifico", 99, false, {}, 1000, 500},
        {"prorrateo vacío", "gasto", "prorrateo", 80, false, {}, 1000, 500},
        // 10.01 in halves: the odd centavo goes to the earlier share.
        {"prorrateo a la mitad", "gasto", "prorrateo", 10.01, false, {{50, 0}, {50, 1}}, 994.99, 495.00},
        // Thirds of 100: 33.34 + 33.33 + 33.33, shares adding up to what was spent.
        {"prorrateo en tercios",
         "gasto",
         "prorrateo",
         100,
         false,
         {{33.33, 0}, {33.33, 1}, {33.34, 0}},
         933.33,
         466.67},
    };
    // The whole table runs twice against the same expected figures, so a change to the procedure's
    // arithmetic has to be matched in the client's own steps, and the other way round.
    for (const bool conProcedimiento : {true, false}) {
        FaultProxy proxy(upstream());
        // Held in an optional so that it exists just in the pass without the procedure and is gone
        // when that pass ends.
        std::optional<korvel::test::BalancesSinProcedimiento> sinCandado;
        if (!conProcedimiento) {
            sinCandado.emplace();
            // The first rule added to a proxy is the one hits(0) reports on, so rules must keep
            // their order where a test reads the counters.
            proxy.addRule(korvel::test::reglaSinProcedimiento("fn_erp_registrar_transaccion"));
        }
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.nombre) + (conProcedimiento ? " (procedimiento)" : " (sin procedimiento)"));
            // All cases share the two groups, so both balances go back to 1000 and 500 before each
            // one. Without this the figures would pile up from case to case.
            pg().exec("update grupos_negocio set balance = case id_grupo when $1 then 1000 else 500 end where "
                      "id_grupo in ($1, $2)",
                      {s(grupoA), s(grupoB)});
            auto t = asiento(QString::fromLatin1(caso.tipo), QString::fromLatin1(caso.asignacion), caso.monto,
                             caso.conGrupo ? std::optional(grupoA) : std::nullopt);
            for (const auto& [porcentaje, cual] : caso.reparto) {
                // Shares go out with a percentage and an amount of 0.0; the amounts are worked out
                // during the booking and read from the returned entry further down.
                t.distribucionProrrateo.push_back({cual == 0 ? grupoA : grupoB, QString(), porcentaje, 0.0});
            }
            bool nueva = false;
            // The entry carries no id here, so the answer must bring one, and nueva must come back
            // true because nothing like it was stored before.
            const auto guardada = terminal(proxy.url())->registrarTransaccion(t, Modo::nueva, &nueva);
            EXPECT_TRUE(nueva);
            EXPECT_FALSE(guardada.idTransaccion.isEmpty());
            if (!conProcedimiento) {
                // Proves that the pass really ran into the missing procedure. Otherwise the
                // balances could be right simply because the procedure had answered after all.
                EXPECT_GT(proxy.hits(0), 0);
            }
            // A result of 0 from compararMontos means equal amounts, which avoids comparing raw
            // doubles after the arithmetic.
            EXPECT_EQ(korvel::core::compararMontos(balance(grupoA), caso.esperadoA), 0) << balance(grupoA);
            EXPECT_EQ(korvel::core::compararMontos(balance(grupoB), caso.esperadoB), 0) << balance(grupoB);
            std::int64_t partes = 0;
            for (const auto& parte : guardada.distribucionProrrateo) {
                // The shares are added as whole centavos, so no floating point remainder can hide
                // a lost one: 10.01 in halves is 501 + 500 = 1001.
                partes += korvel::core::aCentavos(parte.monto);
            }
            // Cases without shares are left out, since their sum is 0 and would not match the
            // amount.
            if (!caso.reparto.empty()) {
                EXPECT_EQ(partes, korvel::core::aCentavos(caso.monto));
            }
        }
    }
}

// One entry goes through a chain of steps, each starting from the balances the previous one left,
// so the order matters. A goes 1000, 900, 849.75 and back to 1000; B goes 500, 349.75 and back to
// 500.
TEST_F(ErpRemoteTest, AnEditMovesTheBalancesByItsChangeAndARepeatMovesNothing) {
    for (const bool conProcedimiento : {true, false}) {
        SCOPED_TRACE(conProcedimiento ? "procedimiento" : "sin procedimiento");
        pg().exec("update grupos_negocio set balance = case id_grupo when $1 then 1000 else 500 end where "
                  "id_grupo in ($1, $2)",
                  {s(grupoA), s(grupoB)});
        FaultProxy proxy(upstream());
        std::optional<korvel::test::BalancesSinProcedimiento> sinCandado;
        if (!conProcedimiento) {
            sinCandado.emplace();
            proxy.addRule(korvel::test::reglaSinProcedimiento("fn_erp_registrar_transaccion"));
        }
        auto ds = terminal(proxy.url());
        auto t = asiento(QStringLiteral("gasto"), QStringLiteral("especifico"), 100, grupoA);
        // The id is fixed before the first send. With an empty id, the second send would have
        // nothing to be recognised by.
        t.idTransaccion = nuevo();
        bool nueva = false;
        ds->registrarTransaccion(t, Modo::nueva, &nueva);
        EXPECT_TRUE(nueva);
        EXPECT_DOUBLE_EQ(balance(grupoA), 900);
        // The same new entry again (a retry): answered as stored, nothing moves.
        ds->registrarTransaccion(t, Modo::nueva, &nueva);
        EXPECT_FALSE(nueva);
        EXPECT_DOUBLE_EQ(balance(grupoA), 900);

        // Raising the amount from 100 to 150.25 takes just the difference of 50.25 from the group:
        // 900 - 50.25 = 849.75. Applying the full amount again would give 749.75.
        t.monto = 150.25;
        ds->registrarTransaccion(t, Modo::edicion);
        EXPECT_DOUBLE_EQ(balance(grupoA), 849.75);
        ds->registrarTransaccion(t, Modo::edicion); // saved twice: moved once
        EXPECT_DOUBLE_EQ(balance(grupoA), 849.75);

        // Moving the entry to another group undoes it in the old one and applies it in the new
        // one: A gets its 150.25 back and B drops to 349.75.
        t.idGrupo = grupoB;
        ds->registrarTransaccion(t, Modo::edicion);
        EXPECT_DOUBLE_EQ(balance(grupoA), 1000);
        EXPECT_DOUBLE_EQ(balance(grupoB), 349.75);

        // The group id stays on the entry, yet a "matriz" expense counts against no group, so B
        // recovers its 150.25.
        t.tipoAsignacion = QStringLiteral("matriz");
        const auto guardada = ds->registrarTransaccion(t, Modo::edicion);
        EXPECT_EQ(guardada.tipoAsignacion, u"matriz");
        EXPECT_DOUBLE_EQ(balance(grupoB), 500);

        // An edit of an id that was never stored has to fail. It must not quietly turn into a new
        // entry.
        auto inexistente = t;
        inexistente.idTransaccion = nuevo();
        EXPECT_ANY_THROW(ds->registrarTransaccion(inexistente, Modo::edicion));

        // By id: a new entry sent twice is stored once; sent again changed, it moves by the change.
        auto porId = asiento(QStringLiteral("ingreso"), QStringLiteral("especifico"), 10.50, grupoA);
        // This mode serves callers that do not know whether the entry exists. A first goes to
        // 1010.50; lowering the amount to 0.01 then takes off 10.49, which leaves 1000.01.
        porId.idTransaccion = nuevo();
        ds->registrarTransaccion(porId, Modo::porId, &nueva);
        EXPECT_TRUE(nueva);
        ds->registrarTransaccion(porId, Modo::porId, &nueva);
        EXPECT_FALSE(nueva);
        EXPECT_DOUBLE_EQ(balance(grupoA), 1010.50);
        porId.monto = 0.01;
        ds->registrarTransaccion(porId, Modo::porId);
        EXPECT_DOUBLE_EQ(balance(grupoA), 1000.01);
        if (!conProcedimiento) {
            // Ten bookings were sent in this pass: two as new, four edits, one edit of an unknown
            // id and three by id. Each one asks for the procedure once before taking the other
            // path, so adding a call above changes this number.
            EXPECT_EQ(proxy.hits(0), 10);
        }
    }
}

// Guards against lost updates. If two terminals read the same balance and both wrote back their
// own sum, one of the incomes would vanish from the total.
TEST_F(ErpRemoteTest, TwoTerminalsBookingOneGroupAtOnceBothCount) {
    for (const bool conProcedimiento : {true, false}) {
        SCOPED_TRACE(conProcedimiento ? "procedimiento" : "sin procedimiento");
        // Starting from zero makes the final balance equal to the sum of the bookings.
        pg().exec("update grupos_negocio set balance = 0 where id_grupo = $1", {s(grupoA)});
        FaultProxy proxy(upstream());
        std::optional<korvel::test::BalancesSinProcedimiento> sinCandado;
        if (!conProcedimiento) {
            sinCandado.emplace();
            proxy.addRule(korvel::test::reglaSinProcedimiento("fn_erp_registrar_transaccion"));
        }
        constexpr int kPorTerminal = 12;
        auto reservar = [&] {
            // Each thread builds its own terminal, so the two share no client and meet at the
            // proxy and the database, as two tills would.
            auto ds = terminal(proxy.url());
            for (int i = 0; i < kPorTerminal; ++i) {
                ds->registrarTransaccion(
                    asiento(QStringLiteral("ingreso"), QStringLiteral("especifico"), 10.01, grupoA));
            }
        };
        std::thread a(reservar);
        std::thread b(reservar);
        // Both threads must be finished before the counter and the balance are read, or the check
        // would see a partial sum.
        a.join();
        b.join();
        if (!conProcedimiento) {
            EXPECT_EQ(proxy.hits(0), 2 * kPorTerminal);
        }
        // 24 bookings of 1001 centavos make 24024, that is 240.24. A single lost update would
        // leave the total 10.01 or more short.
        EXPECT_EQ(korvel::core::aCentavos(balance(grupoA)), 2 * kPorTerminal * 1001);
    }
}

TEST_F(ErpRemoteTest, AnAnswerLostAfterTheBookingIsAnsweredAsStoredOnTheRetry) {
    FaultProxy proxy(upstream());
    FaultRule perdida;
    perdida.match.pathContains = "/rest/v1/rpc/fn_erp_registrar_transaccion";
    // The request reaches the backend and is carried out, but the answer is dropped, so the client
    // sees a failure for an entry that exists. The rule strikes once: the retry through the same
    // proxy gets its answer.
    perdida.mode = FaultMode::forwardThenDrop;
    proxy.addRule(perdida);
    auto ds = terminal(proxy.url());
    auto t = asiento(QStringLiteral("gasto"), QStringLiteral("especifico"), 45.50, grupoA);
    // The client chooses the id before the first attempt, and the retry sends the same one. That
    // is what lets the backend answer with the stored entry where it would otherwise book a
    // second.
    t.idTransaccion = nuevo();
    EXPECT_ANY_THROW(ds->registrarTransaccion(t));
    EXPECT_DOUBLE_EQ(balance(grupoA), 954.50); // it landed
    // Starts as true so that the false expected below must have been written by the call.
    bool nueva = true;
    const auto guardada = ds->registrarTransaccion(t, Modo::nueva, &nueva);
    EXPECT_FALSE(nueva);
    EXPECT_EQ(guardada.idTransaccion, t.idTransaccion);
    EXPECT_DOUBLE_EQ(balance(grupoA), 954.50);
    EXPECT_EQ(asientos(), 1);
}

// Without the procedure each balance step carries the entry's key: after an answer lost on the balance write, or a
// write that never got through, the entry's repeat moves each balance exactly once.
TEST_F(ErpRemoteTest, WithoutTheProcedureARepeatCompletesTheBalancesOnce) {
    // The two modes leave the second balance in opposite states. With forwardThenDrop it was
    // already moved and the repeat must leave it alone; with refuse it was not, and the repeat
    // must move it. Both have to end at the same figures.
    for (const auto modo : {FaultMode::forwardThenDrop, FaultMode::refuse}) {
        SCOPED_TRACE(modo == FaultMode::refuse ? "refused" : "answer lost");
        pg().exec("update grupos_negocio set balance = case id_grupo when $1 then 1000 else 500 end where "
                  "id_grupo in ($1, $2)",
                  {s(grupoA), s(grupoB)});
        FaultProxy proxy(upstream());
        korvel::test::BalancesSinProcedimiento sinCandado;
        // Added first so that it is rule 0; the rule for the balance write becomes rule 1, which
        // is the one counted at the end of the pass.
        proxy.addRule(korvel::test::reglaSinProcedimiento("fn_erp_registrar_transaccion"));
        FaultRule escritura;
        escritura.match.method = "PATCH";
        escritura.match.pathContains = "/rest/v1/grupos_negocio";
        escritura.mode = modo;
        escritura.skip = 1; // the first share's balance lands, the second's answer does not come
        proxy.addRule(escritura);
        auto ds = terminal(proxy.url());
        auto t = asiento(QStringLiteral("gasto"), QStringLiteral("prorrateo"), 10.01);
        t.idTransaccion = nuevo();
        // A's share is listed first, and the skip of one write relies on that: A's balance is the
        // one that lands and B's is the one that meets the fault.
        t.distribucionProrrateo = {{grupoA, QString(), 50, 0}, {grupoB, QString(), 50, 0}};
        EXPECT_ANY_THROW(ds->registrarTransaccion(t));
        bool nueva = true;
        ds->registrarTransaccion(t, Modo::nueva, &nueva);
        // False although the first call threw: the entry itself was stored before its balance
        // steps, so the repeat finds it and finishes what was missing.
        EXPECT_FALSE(nueva);
        // A third send, now with everything complete, must move nothing more: 1000 - 5.01 = 994.99
        // and 500 - 5.00 = 495.00.
        ds->registrarTransaccion(t, Modo::nueva, &nueva);
        EXPECT_DOUBLE_EQ(balance(grupoA), 994.99);
        EXPECT_DOUBLE_EQ(balance(grupoB), 495.00);
        EXPECT_EQ(proxy.hits(1), 1);
    }
    // An entry the procedure booked is complete for a client without it too.
    auto t = asiento(QStringLiteral("ingreso"), QStringLiteral("especifico"), 0.01, grupoA);
    t.idTransaccion = nuevo();
    // Booked through the procedure on top of the 994.99 the loop left, so A now stands at 995.00.
    terminal()->registrarTransaccion(t);
    FaultProxy proxy(upstream());
    korvel::test::BalancesSinProcedimiento sinCandado;
    proxy.addRule(korvel::test::reglaSinProcedimiento("fn_erp_registrar_transaccion"));
    // The same entry sent by a client without the procedure has to be recognised as complete.
    // Applying its balance step again would give 995.01.
    terminal(proxy.url())->registrarTransaccion(t);
    EXPECT_DOUBLE_EQ(balance(grupoA), 995.00);
}

// Adds what a register cut needs: the cut itself, three products in three categories and a third
// group. The filters overlap on purpose, so the tests also fix which group wins a product that
// several of them match.
class ErpCorteTest : public ErpRemoteTest {
protected:
    void SetUp() override {
        // Runs first because the cut, the categories and the filter updates below all use the
        // business and groups it creates.
        ErpRemoteTest::SetUp();
        corte = nuevo();
        pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario) values ($1, $2, $3)",
                  {s(corte), s(negocio.id), s(negocio.owner)});
        catTacos = categoria("Tacos");
        catBebidas = categoria("Bebidas");
        taco = producto("Taco", catTacos);
        agua = producto("Agua", catBebidas);
        // The category of the flan is not kept, since no filter names it; that is what sends the
        // flan to the catch-all group.
        flan = producto("Flan", categoria("Postres"));
        // Tacos by category to A; the water named by product to B, though its category is A's too; the
        // flan to the whole-catalogue group.
        pg().exec("update grupos_negocio set filtro_catalogo = $2::jsonb where id_grupo = $1",
                  {s(grupoA), R"({"todo_el_catalogo": false, "categorias": [")" + s(catTacos) + R"(", ")" +
                                  s(catBebidas) + R"("], "productos": []})"});
        // Order 0 puts B ahead of A, which has 1. The water matches both filters, and the tests
        // expect its sales in B.
        pg().exec("update grupos_negocio set orden = 0, filtro_catalogo = $2::jsonb where id_grupo = $1",
                  {s(grupoB), R"({"todo_el_catalogo": false, "categorias": [], "productos": [")" + s(agua) + R"("]})"});
        // Last in order and matching the whole catalogue, so it receives what A and B do not name.
        // It also acts as the default group for amounts that have no product.
        grupoTodo = grupo("General", 0, 3, R"({"todo_el_catalogo": true})");
    }

    QString categoria(const std::string& nombre) {
        const QString id = nuevo();
        pg().exec("insert into categorias (id_categoria, id_negocio, nombre) values ($1, $2, $3)",
                  {s(id), s(negocio.id), nombre});
        return id;
    }
    QString producto(const std::string& nombre, const QString& idCategoria) {
        const QString id = nuevo();
        pg().exec(
            "insert into productos (id, id_negocio, id_categoria, nombre, precio_base) values ($1, $2, $3, $4, 1)",
            {s(id), s(negocio.id), s(idCategoria), nombre});
        return id;
    }
    // Writes a paid sale of this cut straight to the tables. The total is not derived from the
    // lines, so a test may give a sale without lines, and it must keep the two in agreement itself
    // when it wants them to match.
    QString venta(const std::string& metodo, double total, const std::vector<std::pair<QString, double>>& lineas,
                  const std::string& estado = "Pagada") {
        const QString id = nuevo();
        pg().exec("insert into ventas (id_venta, id_negocio, total, metodo_pago, estado_venta, id_corte) values ($1, "
                  "$2, $3, $4, $5, $6)",
                  {s(id), s(negocio.id), std::to_string(total), metodo, estado, s(corte)});
        for (const auto& [idProducto, subtotal] : lineas) {
            pg().exec("insert into detalles_venta (id_venta, id_producto, subtotal) values ($1, $2, $3)",
                      {s(id), s(idProducto), std::to_string(subtotal)});
        }
        return id;
    }
    // Records one part of a sale paid by several methods, as a drawer entry linked to the sale.
    // The parts of one sale should add up to its total.
    void pago(const QString& idVenta, const std::string& metodo, double monto) {
        pg().exec("insert into movimientos_caja (id_corte, id_negocio, monto, tipo, metodo_pago, id_venta) values ($1, "
                  "$2, $3, 'entrada', $4, $5)",
                  {s(corte), s(negocio.id), std::to_string(monto), metodo, s(idVenta)});
    }
    // grupo|metodo -> amount of the cut's income rows.
    std::map<std::string, double> ingresos() {
        std::map<std::string, double> filas;
        // The coalesce is needed because joining a null group to text would make the whole key
        // null.
        const auto r = pg().exec("select coalesce(id_grupo, 'ninguno') || '|' || metodo_pago, monto from "
                                 "erp_transacciones where id_negocio = $1 and 'corte_caja' = any(etiquetas)",
                                 {s(negocio.id)});
        for (int i = 0; i < r.rows(); ++i) {
            // Rows with the same key are added together, so a row booked twice shows up as a
            // doubled amount and not as an extra key.
            filas[r.text(i, 0)] += std::stod(r.text(i, 1));
        }
        return filas;
    }
    std::string clave(const QString& idGrupo, const char* metodo) { return s(idGrupo) + "|" + metodo; }

    QString corte;
    QString catTacos;
    QString catBebidas;
    QString taco;
    QString agua;
    QString flan;
    QString grupoTodo;
};

TEST_F(ErpCorteTest, ACutBooksOneIncomeRowPerGroupAndMethodOnceAndTheBalancesOnce) {
    // "efectivo" and "Efectivo" are one method, so A's cash is 44 + 22 = 66 and B keeps the 16 of
    // the water.
    venta("efectivo", 60, {{taco, 44}, {agua, 16}});
    venta("Efectivo", 22, {{taco, 22}});
    venta("Tarjeta", 44, {{taco, 22.50}, {flan, 21.50}});
    venta("SPEI", 30, {});                // no lines: its total to the default group
    venta("credito", 500, {{taco, 500}}); // credit is no income of the cut
    venta("efectivo", 999, {{taco, 999}}, "pendiente_pago");
    // A mixed sale of 10.01 (lines 7.00 to A, 3.01 to B) paid 3.00 by card and 7.01 in cash.
    const QString mixta = venta("mixto", 10.01, {{taco, 7.00}, {agua, 3.01}});
    // The 3.00 by card is split in proportion to the lines: 7.00 of 10.01 gives A 2.10, and B gets
    // 0.90. The cash part takes the rest of each line, 4.90 and 2.11, so each line is still fully
    // covered.
    pago(mixta, "tarjeta", 3.00);
    pago(mixta, "efectivo", 7.01);

    auto ds = terminal();
    const auto creadas = ds->procesarCorteCajaAvanzado(corte, negocio.id, negocio.owner);
    const auto filas = ingresos();
    // Default group: none configured, none named "Matriz": the whole-catalogue group.
    const std::map<std::string, double> esperadas = {
        {clave(grupoA, "efectivo"), 66 + 4.90},   {clave(grupoB, "efectivo"), 16 + 2.11},
        {clave(grupoA, "tarjeta"), 22.50 + 2.10}, {clave(grupoTodo, "tarjeta"), 21.50},
        {clave(grupoTodo, "transferencia"), 30},  {clave(grupoB, "tarjeta"), 0.90},
    };
    // With the sizes equal and every expected key present, there can be no row left over, such as
    // one for the credit or the unpaid sale.
    ASSERT_EQ(filas.size(), esperadas.size());
    for (const auto& [k, monto] : esperadas) {
        ASSERT_TRUE(filas.count(k)) << k;
        EXPECT_EQ(korvel::core::compararMontos(filas.at(k), monto), 0) << k << " " << filas.at(k);
    }
    EXPECT_EQ(creadas.size(), esperadas.size());
    std::int64_t total = 0;
    for (const auto& [k, monto] : filas) {
        total += korvel::core::aCentavos(monto);
    }
    EXPECT_EQ(total, korvel::core::aCentavos(60 + 22 + 44 + 30 + 10.01)); // not a centavo more than was sold
    // A started at 1000 and receives its cash, 70.90, and its card income, 24.60.
    EXPECT_EQ(korvel::core::aCentavos(balance(grupoA)), korvel::core::aCentavos(1095.50));

    // Texts and tags of a row.
    const auto primera = *std::find_if(creadas.begin(), creadas.end(), [&](const ErpTransaccion& t) {
        return t.idGrupo == grupoA && t.metodoPago == u"efectivo";
    });
    EXPECT_EQ(primera.descripcion.value_or(QString()),
              QStringLiteral("Ventas Turno #%1 - Cocina (Efectivo)").arg(corte.left(6)));
    // The list is compared as a whole, so the order of the tags is fixed too. The tag carries the
    // full cut id, while the description shows its first six characters.
    EXPECT_EQ(primera.etiquetas, (QStringList{QStringLiteral("corte_caja"), QStringLiteral("corte_") + corte,
                                              QStringLiteral("grupo_") + grupoA, QStringLiteral("metodo_efectivo"),
                                              QStringLiteral("pos_auto")}));
    EXPECT_EQ(primera.tipo, u"ingreso");

    // Run again: nothing more.
    EXPECT_TRUE(ds->procesarCorteCajaAvanzado(corte, negocio.id, negocio.owner).empty());
    // The sums must be the same as before, since a second booking of a row would double its amount
    // here.
    EXPECT_EQ(ingresos(), filas);
    EXPECT_EQ(korvel::core::aCentavos(balance(grupoA)), korvel::core::aCentavos(1095.50));
}

// The three sales give three separate rows: cash for A, card for B and card for the general group.
// The run stops after one of them, and the next run has to add just the two that are missing.
TEST_F(ErpCorteTest, ARunStoppedHalfWayIsCompletedByTheNextOne) {
    venta("efectivo", 44, {{taco, 44}});
    venta("tarjeta", 16, {{agua, 16}});
    venta("tarjeta", 21.50, {{flan, 21.50}});
    FaultProxy proxy(upstream());
    FaultRule corta;
    corta.match.pathContains = "/rest/v1/rpc/fn_erp_registrar_transaccion";
    corta.mode = FaultMode::refuse;
    corta.skip = 1; // the first row lands, the second does not get through
    proxy.addRule(corta);
    EXPECT_ANY_THROW(terminal(proxy.url())->procesarCorteCajaAvanzado(corte, negocio.id, negocio.owner));
    EXPECT_EQ(ingresos().size(), 1u);
    // This run goes around the proxy, and its result lists the rows it created itself, not the one
    // found in place.
    const auto creadas = terminal()->procesarCorteCajaAvanzado(corte, negocio.id, negocio.owner);
    EXPECT_EQ(creadas.size(), 2u);
    EXPECT_EQ(ingresos().size(), 3u);
    // 1000 + 44 and 500 + 16: each balance moved once, whichever of the rows had landed in the
    // first run.
    EXPECT_DOUBLE_EQ(balance(grupoA), 1044);
    EXPECT_DOUBLE_EQ(balance(grupoB), 516);
}

TEST_F(ErpCorteTest, ACutWithoutGroupsBooksToNoGroupUnderTheFixedName) {
    // Turns off all three groups, the whole-catalogue one included, so not even a default group is
    // left to take the sale.
    pg().exec("update grupos_negocio set activo = false where id_negocio = $1", {s(negocio.id)});
    venta("efectivo", 12.34, {{taco, 12.34}});
    const auto creadas = terminal()->procesarCorteCajaAvanzado(corte, negocio.id, negocio.owner);
    ASSERT_EQ(creadas.size(), 1u);
    EXPECT_FALSE(creadas[0].idGrupo.has_value());
    EXPECT_TRUE(creadas[0].etiquetas.contains(QStringLiteral("grupo_general")));
    EXPECT_TRUE(creadas[0].descripcion->contains(korvel::domain::erp::kNombreGrupoFijo));
    EXPECT_DOUBLE_EQ(creadas[0].monto, 12.34);
}

// The steps build on each other: the balance of A and the use count of the concept carry over from
// one movement to the next, so a movement added in the middle changes the figures after it.
TEST_F(ErpCorteTest, DrawerMovementsBookTheirKindOnceAndCountAnExitsConceptOnce) {
    auto ds = terminal();
    MovimientoCajaErp salida;
    // The stray blanks are deliberate: the ends are trimmed and each inner run becomes one blank,
    // giving "Gas de la estufa" in the description and in the concept.
    salida.concepto = QStringLiteral("  Gas   de la  estufa ");
    salida.idCorte = corte;
    salida.idGrupo = grupoA;
    salida.idNegocio = negocio.id;
    salida.monto = 120.50;
    salida.metodoPago = QStringLiteral("Efectivo");
    salida.subtipo = QStringLiteral("gasto_operativo");
    salida.tipo = QStringLiteral("salida");
    // The movement's id is what marks a second booking as a repeat, so that neither the balance
    // nor the concept count moves twice.
    salida.idMovimiento = nuevo();
    const auto t = ds->registrarMovimientoCajaEnErp(salida);
    ds->registrarMovimientoCajaEnErp(salida); // booked again: the same row
    EXPECT_EQ(t.tipo, u"gasto");
    EXPECT_EQ(t.descripcion.value_or(QString()), QStringLiteral("Salida de Caja (Efectivo): Gas de la estufa"));
    EXPECT_EQ(t.conceptoAgrupacion.value_or(QString()), QStringLiteral("Gas de la estufa"));
    EXPECT_EQ(t.etiquetas, (QStringList{QStringLiteral("movimiento_caja"), QStringLiteral("corte_") + corte,
                                        QStringLiteral("tipo_salida"), QStringLiteral("subtipo_gasto_operativo"),
                                        QStringLiteral("metodo_efectivo"), QStringLiteral("pos_auto")}));
    EXPECT_DOUBLE_EQ(balance(grupoA), 879.50);
    EXPECT_EQ(asientos(), 1);
    EXPECT_EQ(texto("select veces_usado::text from erp_conceptos_salida where id_negocio = $1", s(negocio.id)), "1");

    // The same words in capitals, another exit: one concept, counted twice, in its latest form.
    auto otra = salida;
    otra.concepto = QStringLiteral("GAS DE LA ESTUFA");
    // A new movement id makes this another exit, so the concept is counted again even though its
    // words are the same.
    otra.idMovimiento = nuevo();
    otra.idGrupo.reset(); // to the default group: the whole-catalogue one
    ds->registrarMovimientoCajaEnErp(otra);
    EXPECT_EQ(ds->getConceptosSalida(negocio.id), QStringList{QStringLiteral("GAS DE LA ESTUFA")});
    EXPECT_EQ(texto("select veces_usado::text from erp_conceptos_salida where id_negocio = $1", s(negocio.id)), "2");

    MovimientoCajaErp reembolso = salida;
    reembolso.tipo = QStringLiteral("reembolso");
    // "Terminal" is taken as a card payment, which is why the description below says "Tarjeta".
    reembolso.metodoPago = QStringLiteral("Terminal");
    reembolso.idMovimiento = nuevo();
    const auto r = ds->registrarMovimientoCajaEnErp(reembolso);
    EXPECT_EQ(r.descripcion.value_or(QString()), QStringLiteral("Reembolso de Caja (Tarjeta): Gas de la estufa"));
    // Still 2: a refund takes money out like an exit but does not count as a use of its concept.
    EXPECT_EQ(texto("select veces_usado::text from erp_conceptos_salida where id_negocio = $1", s(negocio.id)), "2");

    MovimientoCajaErp entrada = salida;
    entrada.tipo = QStringLiteral("entrada");
    entrada.concepto = QStringLiteral("Fondo");
    entrada.metodoPago.reset();
    entrada.subtipo.reset();
    entrada.idMovimiento = nuevo();
    const auto e = ds->registrarMovimientoCajaEnErp(entrada);
    EXPECT_EQ(e.tipo, u"ingreso");
    EXPECT_FALSE(e.conceptoAgrupacion.has_value());
    // Incomes and outgoings of the drawer go to two different categories, and the refund shares
    // the one for exits.
    EXPECT_EQ(texto("select nombre from erp_categorias where id_categoria_erp = $1", s(*e.idCategoriaErp)),
              "Entradas de Caja (POS)");
    EXPECT_EQ(texto("select nombre from erp_categorias where id_categoria_erp = $1", s(*r.idCategoriaErp)),
              "Salidas de Caja (POS)");
    // The exit left 879.50, the refund takes 120.50 and the income brings it back. The second exit
    // does not appear here because it went to the default group.
    EXPECT_DOUBLE_EQ(balance(grupoA), 879.50 - 120.50 + 120.50);
}

TEST_F(ErpRemoteTest, ConceptsWithoutTheProcedureAreCountedByTheSameRule) {
    FaultProxy proxy(upstream());
    // Just the concept procedure is missing here, so the counting falls to the client's own steps.
    proxy.addRule(korvel::test::reglaSinProcedimiento("fn_erp_registrar_concepto_salida"));
    auto ds = terminal(proxy.url());
    // Blanks and capitals do not make a new concept: both calls count for one, and the spelling
    // used last is the one kept.
    ds->registrarConceptoSalida(negocio.id, QStringLiteral("  hielo  "));
    ds->registrarConceptoSalida(negocio.id, QStringLiteral("Hielo"));
    ds->registrarConceptoSalida(negocio.id, QStringLiteral("   "));
    EXPECT_EQ(ds->getConceptosSalida(negocio.id), QStringList{QStringLiteral("Hielo")});
    EXPECT_EQ(texto("select veces_usado::text from erp_conceptos_salida where id_negocio = $1", s(negocio.id)), "2");
    // Three calls but two requests: the concept made of blanks is dropped before anything is sent.
    EXPECT_EQ(proxy.hits(0), 2);
}

} // namespace
