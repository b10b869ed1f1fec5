// Waste records against the stand-in (real HTTP, real PostgreSQL): the registration's keys and stored row, stock
// taken once (product and variant, never below 0), a repeat after a lost answer, two losses of one product at once,
// deletion giving back exactly what was taken (once, also when repeated), a record that took nothing, and the
// paths a backend without the newer procedure parameters gets.

#include "app/core/errors/korvel_exception.h"
#include "app/data/datasources/remote/erp_mermas_remote_data_source.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <thread>

using korvel::data::ErpMermasRemoteDataSource;
using korvel::domain::ErpMerma;
using korvel::domain::ErpMotivoMerma;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace std::chrono_literals;

namespace {

// Ids are made on this side, so a test knows the id of a row before it is stored and can send the
// same one again.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::string s(const QString& t) {
    return t.toStdString();
}

// Gives each test its own business with two products: refresco, with 10.5 units counted on the
// product, and playera, whose stock is null and whose 5 units sit on the variant talla. Tests act
// through terminal(), which speaks HTTP with the token of that business, and check the outcome
// through pg(), which reads the tables directly.
class ErpMermasRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        negocio = korvel::test::createTestBusiness(QStringLiteral("Mermas Prueba"));
        refresco = producto("Refresco 600 ml", "10.5");
        playera = producto("Playera", nullptr);
        talla = nuevo();
        pg().exec("insert into producto_variantes (id_variante, id_producto, nombre_variante, precio, stock) "
                  "values ($1, $2, 'Talla M', 150, 5)",
                  {s(talla), s(playera)});
    }

    // Opens a new connection on each call, so a transaction cannot span two calls. What one
    // statement writes is committed before the next HTTP request looks at it.
    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }
    static std::string upstream() { return korvel::test::localPlatform().supabaseUrl.toStdString(); }

    std::shared_ptr<ErpMermasRemoteDataSource> terminal(const std::string& url = upstream()) const {
        return std::make_shared<ErpMermasRemoteDataSource>(korvel::test::backendClientFor(url, negocio.token, 5s));
    }

    // A null stock is stored as SQL NULL, not as 0. Stock control is on in both cases.
    QString producto(const std::string& nombre, const char* stock) {
        const QString id = nuevo();
        pg().exec("insert into productos (id, id_negocio, nombre, precio_base, en_stock, controlar_stock) values "
                  "($1, $2, $3, 20, $4::numeric, true)",
                  {s(id), s(negocio.id), nombre, stock == nullptr ? std::optional<std::string>() : std::string(stock)});
        return id;
    }
    // No row and an empty value both give an empty string, so a comparison with an expected figure
    // fails instead of reading a cell that is not there.
    std::string texto(const std::string& sql, const korvel::localplatform::PgParams& params) {
        const auto r = pg().exec(sql, params);
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }
    // Rounded to two decimals so that the text has a fixed form, such as "8.00". The variant's
    // stock is a whole number and is compared as plain "3".
    std::string enStock(const QString& id) {
        return texto("select round(en_stock, 2)::text from productos where id = $1", {s(id)});
    }
    std::string stockTalla() {
        return texto("select stock::text from producto_variantes where id_variante = $1", {s(talla)});
    }
    int registros() {
        return std::stoi(texto("select count(*) from erp_mermas where id_negocio = $1", {s(negocio.id)}));
    }
    // The units really taken from stock, which can be fewer than the quantity lost. This is the
    // figure a deletion gives back.
    std::string tomadas(const QString& idMerma) {
        return texto("select round(unidades_descontadas, 2)::text from erp_mermas where id_merma = $1", {s(idMerma)});
    }

    // Each call makes a new idMerma, so repeating a registration means passing the same object
    // again and not calling this twice. It just reads the fixture, which lets several threads use
    // it at once.
    ErpMerma merma(const QString& idProducto, double cantidad, double costo,
                   const std::optional<QString>& idVariante = std::nullopt) const {
        ErpMerma m;
        m.idMerma = nuevo();
        m.idNegocio = negocio.id;
        m.idProducto = idProducto;
        m.nombreProducto = QStringLiteral("Refresco 600 ml");
        m.idVariante = idVariante;
        m.cantidad = cantidad;
        m.costoUnitario = costo;
        m.totalPerdida = cantidad * costo;
        m.motivo = ErpMotivoMerma::rotura;
        m.notas = QStringLiteral("Se cayó una caja");
        m.idUsuario = negocio.owner;
        // Half an hour before midnight, so a conversion to UTC would show: six hours behind UTC
        // this becomes 05:30 on the 13th, while the day to be stored is the 12th.
        m.fecha = QDateTime(QDate(2026, 3, 12), QTime(23, 30));
        return m;
    }

    static FaultRule canned(const std::string& path, const std::optional<std::string>& body = std::nullopt) {
        FaultRule regla;
        regla.match.pathContains = path;
        regla.match.bodyContains = body;
        regla.mode = FaultMode::canned;
        regla.status = 404;
        regla.times = -1;
        regla.body = R"({"code":"PGRST202","message":"Could not find the function","details":null,"hint":null})";
        return regla;
    }

    korvel::test::TestBusiness negocio;
    QString refresco;
    QString playera;
    QString talla;
};

TEST_F(ErpMermasRemoteTest, ARegistrationSendsItsKeysAndStoresTheRowWithTheUnitsItTook) {
    FaultProxy proxy(upstream());
    auto remoto = terminal(proxy.url());
    const ErpMerma enviada = merma(refresco, 2.5, 10.50);
    const ErpMerma guardada = remoto->registrarMerma(enviada, true);

    ASSERT_FALSE(proxy.requests().empty());
    const std::string cuerpo = proxy.requests().back().body;
    // The group and the variant are not set in this record, yet their keys must be in the body as
    // well.
    for (const char* clave :
         {"p_id_negocio", "p_id_grupo", "p_id_producto", "p_id_variante", "p_cantidad", "p_costo_unitario", "p_motivo",
          "p_notas", "p_descontar_stock", "p_id_usuario", "p_fecha", "p_id_merma"}) {
        EXPECT_NE(cuerpo.find(std::string("\"") + clave + "\""), std::string::npos) << clave;
    }
    EXPECT_NE(cuerpo.find("\"p_fecha\":\"2026-03-12\""), std::string::npos) << cuerpo;
    EXPECT_NE(cuerpo.find("\"p_motivo\":\"rotura\""), std::string::npos);

    EXPECT_EQ(guardada.idMerma, enviada.idMerma);
    // 2.5 units at 10.50 make 26.25, and the stock falls from 10.5 to 8.00.
    EXPECT_DOUBLE_EQ(guardada.totalPerdida, 26.25);
    EXPECT_TRUE(guardada.descontoStock);
    EXPECT_EQ(guardada.nombreProducto, enviada.nombreProducto);
    EXPECT_EQ(enStock(refresco), "8.00");
    EXPECT_EQ(tomadas(guardada.idMerma), "2.50");
    // concat_ws skips nulls, so a column left null would shorten the text and fail the comparison.
    EXPECT_EQ(texto("select concat_ws('|', cantidad, costo_unitario, total_perdida, motivo, notas, desconto_stock, "
                    "fecha, id_usuario) from erp_mermas where id_merma = $1",
                    {s(guardada.idMerma)}),
              "2.5|10.5|26.25|rotura|Se cayó una caja|t|2026-03-12|" + s(negocio.owner));

    const auto leidas = remoto->getMermas(negocio.id, std::nullopt, std::nullopt);
    ASSERT_EQ(leidas.size(), 1u);
    EXPECT_EQ(leidas[0].nombreProducto, QStringLiteral("Refresco 600 ml"));
    EXPECT_EQ(leidas[0].motivo, ErpMotivoMerma::rotura);
    EXPECT_DOUBLE_EQ(leidas[0].cantidad, 2.5);
    EXPECT_TRUE(remoto->getMermas(negocio.id, std::nullopt, ErpMotivoMerma::caducidad).empty());
    // A group's view leaves out the records of no group; an empty group id means every group.
    EXPECT_TRUE(remoto->getMermas(negocio.id, nuevo(), std::nullopt).empty());
    EXPECT_EQ(remoto->getMermas(negocio.id, QString(), ErpMotivoMerma::rotura).size(), 1u);
}

TEST_F(ErpMermasRemoteTest, StockIsLoweredOnceForAProductAndAVariantAndNeverBelowZero) {
    auto remoto = terminal();
    struct Caso {
        const char* caso;
        bool variante;
        double cantidad;
        std::string tomadas;
        std::string stock;
    };
    // The refresco starts at 10.5 and the variant at 5 whole units.
    const std::vector<Caso> casos = {
        {"producto, 0.25", false, 0.25, "0.25", "10.25"},
        {"variante, 2.7 toma 2 enteras", true, 2.7, "2.00", "3"},
        {"producto, más de lo que hay", false, 40, "10.25", "0.00"},
        {"variante, más de lo que hay", true, 9, "3.00", "0"},
        {"producto en 0", false, 1, "0.00", "0.00"},
    };
    // The cases run in order on the same stock, and each expects what the earlier ones left. The
    // product goes 10.5, 10.25, 0 and stays at 0; the variant loses 2 whole units for 2.7, then
    // its last 3 for 9.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto m = remoto->registrarMerma(
            merma(c.variante ? playera : refresco, c.cantidad, 1, c.variante ? std::optional(talla) : std::nullopt),
            true);
        EXPECT_EQ(tomadas(m.idMerma), c.tomadas);
        EXPECT_EQ(c.variante ? stockTalla() : enStock(refresco), c.stock);
    }
}

TEST_F(ErpMermasRemoteTest, ARegistrationRepeatedAfterALostAnswerIsRecordedAndTakenOnce) {
    FaultProxy proxy(upstream());
    FaultRule perdida;
    perdida.match.pathContains = "/rest/v1/rpc/registrar_merma_transaccional";
    perdida.mode = FaultMode::forwardThenDrop;
    proxy.addRule(perdida);
    auto remoto = terminal(proxy.url());
    const ErpMerma m = merma(refresco, 3, 12);
    EXPECT_ANY_THROW(remoto->registrarMerma(m, true));
    // The same object carries the same idMerma, by which the repeat is recognised. Three calls
    // leave one row and take 3 units once: 10.5 becomes 7.50.
    const ErpMerma otraVez = remoto->registrarMerma(m, true);
    EXPECT_EQ(otraVez.idMerma, m.idMerma);
    remoto->registrarMerma(m, true);
    EXPECT_EQ(registros(), 1);
    EXPECT_EQ(enStock(refresco), "7.50");
}

// Four losses of 2 ask for 8 units with 5 in stock. Whatever the order, the units taken must add
// up to 5, for example 2, 2, 1 and 0. A read followed by a separate write would let two losses
// count the same units.
TEST_F(ErpMermasRemoteTest, TwoLossesOfOneProductAtOnceTakeBothAndNeverBelowZero) {
    pg().exec("update productos set en_stock = 5 where id = $1", {s(refresco)});
    auto a = terminal();
    auto b = terminal();
    std::vector<std::thread> hilos;
    std::atomic<int> fallos{0};
    for (auto* remoto : {a.get(), b.get(), a.get(), b.get()}) {
        // The pointer is captured by value because the loop variable changes with each turn. The
        // rest is captured by reference, which holds because the threads are joined before the
        // test ends.
        hilos.emplace_back([&, remoto] {
            try {
                remoto->registrarMerma(merma(refresco, 2, 1), true);
            } catch (...) {
                // An exception leaving a thread function would end the whole process, so failures
                // are counted and checked after the join.
                ++fallos;
            }
        });
    }
    for (auto& h : hilos) {
        h.join();
    }
    EXPECT_EQ(fallos.load(), 0);
    EXPECT_EQ(registros(), 4);
    EXPECT_EQ(enStock(refresco), "0.00");
    EXPECT_EQ(texto("select round(sum(unidades_descontadas), 2)::text from erp_mermas where id_negocio = $1",
                    {s(negocio.id)}),
              "5.00");
}

// Both through the delete procedure and through the steps a backend without it gets.
TEST_F(ErpMermasRemoteTest, DeletionGivesBackExactlyWhatWasTakenOnceAlsoWhenRepeated) {
    for (const bool conProcedimiento : {true, false}) {
        SCOPED_TRACE(conProcedimiento ? "procedimiento" : "sin procedimiento");
        // Both passes share the fixture, so the stock is set again to make the second start from
        // the same figures.
        pg().exec("update productos set en_stock = 2 where id = $1", {s(refresco)});
        pg().exec("update producto_variantes set stock = 5 where id_variante = $1", {s(talla)});
        FaultProxy proxy(upstream());
        if (!conProcedimiento) {
            // With the procedure reported as absent, the client has to delete and give back in
            // separate requests.
            proxy.addRule(canned("/rest/v1/rpc/fn_erp_eliminar_merma"));
        }
        auto remoto = terminal(proxy.url());
        // 3.5 lost with 2 in stock: 2 taken, 2 given back.
        const auto deProducto = remoto->registrarMerma(merma(refresco, 3.5, 10), true);
        const auto deVariante = remoto->registrarMerma(merma(playera, 2.5, 10, talla), true);
        EXPECT_EQ(enStock(refresco), "0.00");
        EXPECT_EQ(stockTalla(), "3");
        // A sale between the loss and its deletion.
        pg().exec("update producto_variantes set stock = 2 where id_variante = $1", {s(talla)});

        // The second round finds the records gone and must succeed without giving anything back.
        for (int vez = 0; vez < 2; ++vez) {
            remoto->eliminarMerma(deProducto.idMerma, true);
            remoto->eliminarMerma(deVariante.idMerma, true);
        }
        EXPECT_EQ(enStock(refresco), "2.00");
        EXPECT_EQ(stockTalla(), "4");
        EXPECT_EQ(registros(), 0);
    }
}

TEST_F(ErpMermasRemoteTest, ADeletionWhoseAnswerWasLostIsNotGivenBackTwice) {
    for (const bool conProcedimiento : {true, false}) {
        SCOPED_TRACE(conProcedimiento ? "procedimiento" : "sin procedimiento");
        pg().exec("update productos set en_stock = 10 where id = $1", {s(refresco)});
        FaultProxy proxy(upstream());
        if (!conProcedimiento) {
            proxy.addRule(canned("/rest/v1/rpc/fn_erp_eliminar_merma"));
        }
        auto remoto = terminal(proxy.url());
        const auto m = remoto->registrarMerma(merma(refresco, 4, 10), true);
        FaultRule perdida;
        // The answer to lose differs by path: the procedure call, or the DELETE on the table.
        // Matching the method as well lets other requests to the same table through.
        perdida.match.pathContains = conProcedimiento ? "/rest/v1/rpc/fn_erp_eliminar_merma" : "/rest/v1/erp_mermas";
        perdida.match.method = conProcedimiento ? "POST" : "DELETE";
        perdida.mode = FaultMode::forwardThenDrop;
        proxy.addRule(perdida);
        EXPECT_ANY_THROW(remoto->eliminarMerma(m.idMerma, true));
        remoto->eliminarMerma(m.idMerma, true);
        // Without the procedure the row went first and its units with the lost answer: never twice.
        EXPECT_EQ(enStock(refresco), conProcedimiento ? "10.00" : "6.00");
        EXPECT_EQ(registros(), 0);
    }
}

TEST_F(ErpMermasRemoteTest, ARecordThatTookNothingGivesNothingBack) {
    auto remoto = terminal();
    // False records the loss without touching stock, and a unit cost of 0 is accepted.
    const auto m = remoto->registrarMerma(merma(refresco, 3, 0), false);
    EXPECT_FALSE(m.descontoStock);
    EXPECT_DOUBLE_EQ(m.totalPerdida, 0.0);
    EXPECT_EQ(enStock(refresco), "10.50");
    EXPECT_EQ(tomadas(m.idMerma), "0.00");
    // Asks for the stock to be returned, but the record says 0 units were taken, so the count
    // stays at 10.50.
    remoto->eliminarMerma(m.idMerma, true);
    EXPECT_EQ(enStock(refresco), "10.50");
    EXPECT_EQ(registros(), 0);
}

TEST_F(ErpMermasRemoteTest, ABackendWithoutTheIdParameterGetsTheElevenItKnows) {
    FaultProxy proxy(upstream());
    // Just calls that carry p_id_merma are turned away, so the attempt without it reaches the real
    // procedure.
    proxy.addRule(canned("/rest/v1/rpc/registrar_merma_transaccional", "p_id_merma"));
    auto remoto = terminal(proxy.url());
    const auto m = remoto->registrarMerma(merma(refresco, 1, 10.50), true);
    EXPECT_FALSE(m.idMerma.isEmpty());
    EXPECT_EQ(registros(), 1);
    EXPECT_EQ(enStock(refresco), "9.50");
    // One refused request and one accepted, with nothing sent in between. The second must leave
    // the parameter out altogether, since a null one would still be part of the call.
    ASSERT_EQ(proxy.requests().size(), 2u);
    EXPECT_EQ(proxy.requests().back().body.find("p_id_merma"), std::string::npos);
}

TEST_F(ErpMermasRemoteTest, RefusedRegistrationsStoreAndTakeNothing) {
    auto remoto = terminal();
    const QString ajeno = korvel::test::createTestBusiness(QStringLiteral("Otro negocio")).id;
    struct Caso {
        const char* caso;
        ErpMerma merma;
    };
    // A zero quantity, a cost one cent below zero, and a product id newly made that no row of this
    // business has.
    std::vector<Caso> casos = {{"cantidad 0", merma(refresco, 0, 10)},
                               {"costo negativo", merma(refresco, 1, -0.01)},
                               {"producto de otro negocio", merma(nuevo(), 1, 10)}};
    ErpMerma otroNegocio = merma(refresco, 1, 10);
    // The record names another business while the terminal keeps the token of its own.
    otroNegocio.idNegocio = ajeno;
    casos.push_back({"negocio ajeno", otroNegocio});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_ANY_THROW(remoto->registrarMerma(c.merma, true));
    }
    EXPECT_EQ(registros(), 0);
    // The foreign-business case also names this refresco, so its stock shows that the refusal came
    // before any units were taken.
    EXPECT_EQ(enStock(refresco), "10.50");
}

} // namespace
