// The backend client against the local stand-in (real HTTP, real PostgreSQL): every query form the data
// sources use, each refusal arriving as the typed error with its code, and the token hook asked per request.

#include "app/core/json/json.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/supabase_logging_client.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <atomic>

using korvel::core::json::Json;
using namespace korvel::platform;

namespace {

// The UUID is random, so ids from one run do not collide with rows left by another. This fixture
// deletes nothing it inserts.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// The ids and the token are static and shared by the tests, while GoogleTest builds a new fixture
// object for each test, so the request counter starts again from zero.
class BackendStandInTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The rows are written straight to PostgreSQL,
    // so they exist before any request goes through the client, and the profile goes in before the
    // negocios row that carries its id.
    static void SetUpTestSuite() {
        const auto& platform = korvel::test::localPlatform();
        negocio = newId();
        owner = "uid-" + newId();
        // The token is minted for this owner and this negocio, the same two ids inserted below, so
        // the identity in a request matches rows that exist.
        token = platform.mintBackendToken(QString::fromStdString(owner), QString::fromStdString(negocio)).toStdString();
        korvel::localplatform::PgConnection db(platform.databaseUrl.toStdString());
        db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueño', 'admin')", {owner});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Lavado Prueba', $2)", {negocio, owner});
        // "create or replace" lets the setup run again on a database that already has the
        // function. A plain raise exception carries SQLSTATE P0001, which the refusal test
        // expects.
        db.exec("create or replace function fn_korvel_client_test_rechazar(p_id_venta text) returns void language "
                "plpgsql as $$ begin raise exception 'La venta % no existe', p_id_venta; end $$");
    }

    // The token hook captures the fixture, so the returned client must not outlive the test that
    // asked for it. The tests keep it as a local.
    BackendClient client() {
        const auto& platform = korvel::test::localPlatform();
        return BackendClient(std::make_shared<SupabaseLoggingClient>(std::make_shared<CurlHttpClient>()),
                             platform.supabaseUrl.toStdString(), platform.supabaseAnonKey.toStdString(), [this] {
                                 ++tokensAsked;
                                 return std::optional<std::string>(token);
                             });
    }

    // A BackendException's code from running `call`, or "none".
    static std::string codeOf(const std::function<void()>& call) {
        // Only BackendException is turned into a code. Another kind of exception passes through
        // and fails the test instead of being read as "none".
        try {
            call();
        } catch (const BackendException& error) {
            return error.code().toStdString();
        }
        return "none";
    }

    static inline std::string negocio;
    static inline std::string owner;
    static inline std::string token;
    std::atomic<int> tokensAsked = 0;
};

TEST_F(BackendStandInTest, WritesAndReadsInEveryForm) {
    auto backend = client();
    const std::string area = newId();
    // The area must exist before Mesa 1 names it: an unknown id_area is refused with 23503, as the
    // refusal test shows.
    backend.from("areas_mesas").insert({{"id_area", area}, {"id_negocio", negocio}, {"nombre", "Terraza"}}).execute();

    // Bulk insert whose rows leave out different columns.
    backend.from("mesas")
        .insert(Json::array(
            {{{"id_mesa", negocio + "-m1"}, {"id_negocio", negocio}, {"nombre_mesa", "Mesa 1"}, {"id_area", area}},
             {{"id_mesa", negocio + "-m2"}, {"id_negocio", negocio}, {"nombre_mesa", "Mesa 2"}}}))
        .execute();
    // No id_mesa is sent, so the backend has to supply one. single() gives the row itself rather
    // than an array, which is why it is indexed by column name below.
    const auto inserted = backend.from("mesas")
                              .insert({{"id_negocio", negocio}, {"nombre_mesa", "Barra"}, {"pos_x", 12.5}})
                              .select()
                              .single();
    EXPECT_EQ(inserted["nombre_mesa"], "Barra");
    EXPECT_EQ(inserted["estatus"], "libre") << "the backend's defaults come back with the row";

    // The four sales differ so that each filter below picks a distinct set. Totals are 10, 20, 30
    // and 40; v1 alone is Pagada, v2 alone is credito, v3 has a null tipo_entrega, v4 is agendar,
    // and v2 and v4 have no table.
    for (int i = 1; i <= 4; ++i) {
        backend.from("ventas")
            .insert({{"id_venta", negocio + "-v" + std::to_string(i)},
                     {"id_negocio", negocio},
                     {"total", i * 10.0},
                     {"tipo_entrega", i == 3 ? Json() : Json(i == 4 ? "agendar" : "local")},
                     {"metodo_pago", i == 2 ? "credito" : "efectivo"},
                     {"estado_venta", i == 1 ? "Pagada" : "pendiente_pago"},
                     {"id_mesa", i % 2 == 1 ? Json(negocio + "-m1") : Json()},
                     {"telefono_cliente", i == 2 ? "+52 55 1234" : "0"}})
            .execute();
    }
    backend.from("detalles_venta")
        .insert(Json::array({{{"id_detalle", negocio + "-d1"}, {"id_venta", negocio + "-v1"}, {"cantidad", 2}},
                             {{"id_detalle", negocio + "-d2"}, {"id_venta", negocio + "-v1"}, {"cantidad", 1}}}))
        .execute();

    // Each call starts a new query already limited to this run's negocio, so sales from other runs
    // cannot enter the expected lists.
    auto ventas = [&] { return backend.from("ventas").eq("id_negocio", negocio); };
    // Cuts each id after its last dash, since the UUID prefix has dashes of its own: "<uuid>-v3"
    // becomes "v3". Row order is kept, so the comparisons check sorting as well as filtering.
    auto ids = [](const Json& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) {
            out.push_back(row["id_venta"].get<std::string>().substr(row["id_venta"].get<std::string>().rfind('-') + 1));
        }
        return out;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(ids(ventas().select("id_venta").order("total", false).execute()), (Ids{"v4", "v3", "v2", "v1"}));
    // The lower bound is inclusive and the upper one is not: 20 and 30 stay, 40 is left out.
    EXPECT_EQ(ids(ventas().select("id_venta").gte("total", 20).lt("total", 40).order("total").execute()),
              (Ids{"v2", "v3"}));
    EXPECT_EQ(
        ids(ventas().select("id_venta").in("id_venta", {negocio + "-v1", negocio + "-v4"}).order("total").execute()),
        (Ids{"v1", "v4"}));
    // notIn removes v1 and neq removes v3, whose total is 30.
    EXPECT_EQ(
        ids(ventas().select("id_venta").notIn("estado_venta", {"Pagada"}).neq("total", 30).order("total").execute()),
        (Ids{"v2", "v4"}));
    // The first group drops v4 and the second drops v2. If one group replaced the other, v2 or v4
    // would show up. The is.null branch keeps v3, because in SQL a null compared with neq is not
    // true.
    EXPECT_EQ(ids(ventas()
                      .select("id_venta")
                      .orFilter("tipo_entrega.is.null,tipo_entrega.neq.agendar")
                      .orFilter("metodo_pago.is.null,metodo_pago.neq.credito")
                      .order("total")
                      .execute()),
              (Ids{"v1", "v3"}))
        << "two or groups are both applied";
    // A bare plus sign in a query string can be decoded as a space, so this match also depends on
    // the pattern being escaped on its way out.
    EXPECT_EQ(ids(ventas().select("id_venta").ilike("telefono_cliente", "%+52 55%").execute()), (Ids{"v2"}));
    // v2 and v4 have no table. The range counts from zero and includes both ends, so 1 to 1 is the
    // second row, v4.
    EXPECT_EQ(ids(ventas().select("id_venta").isNull("id_mesa").order("total").range(1, 1).execute()), (Ids{"v4"}));
    EXPECT_EQ(ids(ventas().select("id_venta").lte("total", 20).order("total").limit(1).execute()), (Ids{"v1"}));

    // The embedded mesas arrives as one object, because a sale points to one table, while
    // detalles_venta arrives as an array of the sale's lines.
    const auto venta = backend.from("ventas")
                           .select("*, mesas(nombre_mesa), detalles_venta(*)")
                           .eq("id_venta", negocio + "-v1")
                           .single();
    EXPECT_EQ(venta["mesas"]["nombre_mesa"], "Mesa 1");
    EXPECT_EQ(venta["detalles_venta"].size(), 2u);
    // With no matching row maybeSingle() gives an empty optional, where single() throws PGRST116.
    EXPECT_FALSE(backend.from("ventas").eq("id_venta", "no-existe").maybeSingle().has_value());

    // Conflicts are resolved on id_mesa: m1 exists and is renamed, m3 is new. Both rows come back,
    // hence a size of 2.
    const auto upserted =
        backend.from("mesas")
            .upsert(Json::array({{{"id_mesa", negocio + "-m1"}, {"id_negocio", negocio}, {"nombre_mesa", "Mesa Uno"}},
                                 {{"id_mesa", negocio + "-m3"}, {"id_negocio", negocio}, {"nombre_mesa", "Mesa 3"}}}),
                    "id_mesa")
            .select("id_mesa, nombre_mesa")
            .execute();
    EXPECT_EQ(upserted.size(), 2u);
    const auto changed = backend.from("ventas")
                             .update({{"estado_pedido", "entregado"}})
                             .eq("id_negocio", negocio)
                             .eq("estado_venta", "Pagada")
                             .select("id_venta, id_negocio")
                             .execute();
    ASSERT_EQ(changed.size(), 1u);
    // The comparison covers the whole object, so a column beyond the two selected would fail it.
    EXPECT_EQ(changed[0], Json({{"id_venta", negocio + "-v1"}, {"id_negocio", negocio}}));
    backend.from("mesas").remove().eq("id_mesa", negocio + "-m3").execute();
    // m1, m2 and Barra remain. The refusal test's inserts into mesas are all refused, so this
    // count holds whichever test runs first.
    EXPECT_EQ(backend.from("mesas").eq("id_negocio", negocio).select("id_mesa").execute().size(), 3u);
}

TEST_F(BackendStandInTest, RefusalsArriveAsTypedErrorsWithTheirCodes) {
    auto backend = client();
    backend.from("cupones").insert({{"id_negocio", negocio}, {"codigo", "PROMO10"}}).execute();
    // The codes differ only in case, so the unique rule must ignore case for 23505 to arrive. The
    // first insert is outside codeOf, and a refusal there fails the test.
    EXPECT_EQ(codeOf([&] {
                  backend.from("cupones").insert({{"id_negocio", negocio}, {"codigo", "promo10"}}).execute();
              }),
              "23505");
    EXPECT_EQ(codeOf([&] {
                  backend.from("mesas").insert({{"id_negocio", negocio}, {"id_area", "area-inexistente"}}).execute();
              }),
              "23503");
    EXPECT_EQ(codeOf([&] { backend.rpc("fn_korvel_client_test_rechazar", {{"p_id_venta", "v9"}}); }), "P0001");
    // The PGRST codes come from the REST layer, while the five-character ones above are
    // PostgreSQL's own SQLSTATEs. Callers get both kinds through the same code().
    EXPECT_EQ(codeOf([&] { backend.from("ventas").eq("id_venta", "no-existe").single(); }), "PGRST116");
    EXPECT_EQ(codeOf([&] {
                  backend.from("mesas").insert({{"id_negocio", negocio}, {"columna_nueva", 1}}).execute();
              }),
              "PGRST204");
    EXPECT_EQ(codeOf([&] { backend.from("tabla_que_no_existe").execute(); }), "PGRST205");

    // The codeOf check on this same call already shows that it throws. This block reads the
    // message and HTTP status, which codeOf discards.
    try {
        backend.rpc("fn_korvel_client_test_rechazar", {{"p_id_venta", "v9"}});
    } catch (const BackendException& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("no existe")));
        EXPECT_EQ(error.httpStatus(), 400);
    }

    // Replaces the hook for every later request of this client, so it comes after the checks that
    // need a valid token.
    backend.setAccessTokenHook([] { return std::optional<std::string>("no-es-un-token"); });
    try {
        backend.from("mesas").execute();
        // Without this line a request that went through would skip the catch block and the test
        // would pass.
        ADD_FAILURE() << "a bad token must be refused";
    } catch (const BackendException& error) {
        EXPECT_EQ(error.code(), "PGRST301");
        EXPECT_TRUE(error.isAuthorizationError());
    }
}

// Two reads and one refused rpc go through a single client, so the refused request must ask for a
// token too.
TEST_F(BackendStandInTest, TheTokenHookIsAskedForEveryRequest) {
    auto backend = client();
    backend.from("mesas").eq("id_negocio", negocio).execute();
    backend.from("ventas").eq("id_negocio", negocio).limit(1).execute();
    EXPECT_THROW(backend.rpc("fn_korvel_client_test_rechazar", {{"p_id_venta", "x"}}), BackendException);
    // A count of 1 would mean the first token was kept and reused.
    EXPECT_EQ(tokensAsked, 3);
}

} // namespace
