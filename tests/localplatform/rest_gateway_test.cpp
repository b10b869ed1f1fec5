// The PostgREST dialect of the stand-in, over real HTTP against its real PostgreSQL.

#include "localplatform/server/jwt.h"
#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Sends HTTP requests to the platform's /rest/v1/ endpoint and checks the status, body and
// sometimes headers of the answers, while a direct PgConnection prepares the data. The suite's
// setup seeds one business with its owner, tables, five sales and a few SQL functions. Most
// requests go through call(), which signs in as that owner; tests about the caller's identity
// build their own headers. Row ids in the seed start with the random business id, so the tables of
// cases can name rows by suffix, such as -v1 or -m2.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

class RestGatewayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const LocalPlatform& platform = localPlatform();
        negocio = newId();
        owner = "uid-" + newId();
        token = platform.mintBackendToken(QString::fromStdString(owner), QString::fromStdString(negocio)).toStdString();
        localplatform::PgConnection db(platform.databaseUrl.toStdString());
        // Profile and business refer to each other, so the profile goes in without a business, the
        // business names its owner, and an update then closes the circle.
        db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueña', 'admin')", {owner});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Taquería Prueba', $2)", {negocio, owner});
        db.exec("update profiles set id_negocio = $1 where id = $2", {negocio, owner});
        // The cashier whose cut the owner opens below.
        db.exec("insert into profiles (id, rol) values ('cajero-1', 'cajero') on conflict do nothing");
        // cajero-1 is a fixed id, unlike the others. Its profile may already exist, while this row
        // ties it to the business of this run.
        db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol) values ('cajero-1', $1, 'Caja', "
                "'cajero')",
                {negocio});
        db.exec("insert into areas_mesas (id_area, id_negocio, nombre) values ($1 || '-a', $1, 'Terraza')", {negocio});
        db.exec("insert into mesas (id_mesa, id_negocio, id_area, nombre_mesa) values ($1 || '-m1', $1, $1 || '-a', "
                "'Mesa 1'), ($1 || '-m2', $1, $1 || '-a', 'Mesa 2')",
                {negocio});
        db.exec("insert into clientes (id, nombre_completo, telefono) values ($1 || '-c', 'Ana López', '5512345678')",
                {negocio});
        // Five orders: amounts 10..50, the odd ones at table 1, the third one without a delivery type.
        for (int i = 1; i <= 5; ++i) {
            // Everything about a sale follows from i, with nullif turning an empty text into null.
            // For i = 3 that is total 30, propina 0, no delivery type, table -m1, efectivo,
            // pendiente_pago, created at 15:00 at -06. The propinas run from -2 to 2, and only -v4
            // has no payment method. The cases below rely on these values.
            db.exec("insert into ventas (id_venta, id_negocio, total, propina, tipo_entrega, id_mesa, id_cliente, "
                    "metodo_pago, estado_venta, creado_en) values ($1 || '-v' || $2, $1, $2::int * 10, $2::int - 3, "
                    "nullif($3, ''), case when $2::int % 2 = 1 then $1 || '-m1' end, $1 || '-c', nullif($4, ''), "
                    "$5, timestamptz '2025-03-01 12:00:00-06' + ($2::int || ' hours')::interval)",
                    {negocio, std::to_string(i), i == 3 ? "" : (i == 5 ? "agendar" : "local"),
                     i == 2 ? "credito" : (i == 4 ? "" : "efectivo"), i == 1 ? "Pagada" : "pendiente_pago"});
        }
        // The two subtotals, 4 and 6, add up to the total of -v1, which is 10.
        db.exec("insert into detalles_venta (id_detalle, id_venta, cantidad, precio_unitario, subtotal) values "
                "($1 || '-d1', $1 || '-v1', 1, 4, 4), ($1 || '-d2', $1 || '-v1', 2, 3, 6)",
                {negocio});
        db.exec("create or replace function fn_lp_test_sumar(p_a integer, p_b integer default 10) returns integer "
                "language sql as 'select p_a + p_b'");
        // A plain raise exception carries SQLSTATE P0001, the code the procedure and pooling tests
        // provoke on purpose.
        db.exec("create or replace function fn_lp_test_rechazar(p_motivo text) returns void language plpgsql as "
                "$$ begin raise exception 'Venta % no existe', p_motivo; end $$");
        // The true passed to current_setting makes a setting that was never defined come back as
        // null instead of raising an error.
        db.exec("create or replace function fn_lp_test_quien() returns json language sql stable as "
                "$$ select json_build_object('sub', current_setting('request.jwt.claims', true)::json ->> 'sub', "
                "'negocio', current_setting('request.jwt.claim.id_negocio', true)) $$");
        db.exec("create or replace function fn_lp_test_mesas(p_id_negocio text) returns setof mesas language sql "
                "stable as $$ select * from mesas where id_negocio = p_id_negocio order by nombre_mesa $$");
        // Answers with the array's length and one JSON field, so a single text shows whether both
        // arguments arrived with their types.
        db.exec("create or replace function fn_lp_test_ids(p_ids text[], p_datos jsonb default '{}') returns text "
                "language sql as $$ select array_length(p_ids, 1)::text || ':' || coalesce(p_datos ->> 'k', '-') $$");
    }

    // The path goes into the URL as given, so characters that need it must already be
    // percent-encoded by the test. Extra headers are added after the standard ones and do not
    // replace them.
    static HttpReply call(const std::string& method, const std::string& pathAndQuery, const std::string& body = {},
                          std::vector<std::string> extraHeaders = {}) {
        const LocalPlatform& platform = localPlatform();
        std::vector<std::string> headers = {"apikey: " + platform.supabaseAnonKey.toStdString(),
                                            "Authorization: Bearer " + token, "Content-Type: application/json"};
        headers.insert(headers.end(), extraHeaders.begin(), extraHeaders.end());
        return httpRequest(method, platform.supabaseUrl.toStdString() + "/rest/v1/" + pathAndQuery, headers, body);
    }

    // Strips the business id by its length, so key must name a column whose values start with that
    // id. A row without the column makes at() throw.
    static std::vector<std::string> ids(const Json& rows, const char* key = "id_venta") {
        std::vector<std::string> out;
        for (const Json& row : rows) {
            out.push_back(row.at(key).get<std::string>().substr(negocio.size()));
        }
        return out;
    }

    // Static because SetUpTestSuite runs once, before any fixture object exists, and because the
    // captureless lambdas below read them.
    static inline std::string negocio;
    static inline std::string owner;
    static inline std::string token;
};

// The query fragment starts with & because it is appended to a URL that already selects the column
// and restricts the business. The expected ids are compared in order.
struct ReadCase {
    const char* name;
    std::string query; // after "ventas?select=id_venta&id_negocio=eq.<negocio>"
    std::vector<std::string> expected;
};

TEST_F(RestGatewayTest, FiltersOrderAndPagingSelectTheRightRows) {
    // Cases without an order expect a single row, since SQL promises no sequence otherwise. In the
    // nested case the totals 20 to 30 give -v2 and -v3, and the window from 16:30 to 17:30 adds
    // -v5, created at 17:00. With two or groups, -v2 falls to credito and -v5 to agendar, while
    // -v4 stays because its null method meets is.null; neq alone would not match a null.
    const std::vector<ReadCase> cases = {
        {"eq and order", "&order=total.asc", {"-v1", "-v2", "-v3", "-v4", "-v5"}},
        {"neq", "&estado_venta=neq.Pagada&order=total.desc", {"-v5", "-v4", "-v3", "-v2"}},
        {"gt lt on one column", "&total=gt.10&total=lt.40&order=total", {"-v2", "-v3"}},
        {"gte lte", "&total=gte.40&total=lte.50&order=total", {"-v4", "-v5"}},
        {"in", "&total=in.(10,30,70)&order=total", {"-v1", "-v3"}},
        {"not.in", "&total=not.in.(10,30)&order=total", {"-v2", "-v4", "-v5"}},
        {"is.null", "&tipo_entrega=is.null", {"-v3"}},
        {"like with stars", "&estado_venta=like.*Pag*", {"-v1"}},
        {"ilike", "&estado_venta=ilike.pagada", {"-v1"}},
        {"or with is.null",
         "&or=(tipo_entrega.is.null,tipo_entrega.neq.agendar)&order=total",
         {"-v1", "-v2", "-v3", "-v4"}},
        {"two or params combine with and",
         "&or=(metodo_pago.is.null,metodo_pago.neq.credito)&or=(tipo_entrega.is.null,tipo_entrega.neq.agendar)"
         "&order=total",
         {"-v1", "-v3", "-v4"}},
        {"nested and inside or",
         "&or=(and(total.gte.20,total.lte.30),and(creado_en.gte.2025-03-01T16:30:00,creado_en.lt.2025-03-01T17:30:00))"
         "&order=total",
         {"-v2", "-v3", "-v5"}},
        {"zone-less times are business time", "&creado_en=eq.2025-03-01T14:00:00", {"-v2"}},
        {"utc times", "&creado_en=eq.2025-03-01T20:00:00Z", {"-v2"}},
        {"order nulls last", "&order=metodo_pago.desc.nullslast,total.asc", {"-v1", "-v3", "-v5", "-v2", "-v4"}},
        {"order nulls first", "&order=metodo_pago.asc.nullsfirst,total.desc", {"-v4", "-v2", "-v5", "-v3", "-v1"}},
        {"limit and offset", "&order=total.desc&limit=2&offset=1", {"-v4", "-v3"}},
        {"not.eq", "&propina=not.eq.0&propina=gt.-5&order=total", {"-v1", "-v2", "-v4", "-v5"}},
    };
    // The time cases meet at one instant: -v2 was created at 14:00 at -06, which is 20:00 UTC, so
    // a time without a zone has to be read at -06. The null orderings ask for the opposite of
    // PostgreSQL's defaults, which put nulls first when descending and last when ascending, so a
    // dropped nullslast or nullsfirst would move -v4.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = call("GET", "ventas?select=id_venta&id_negocio=eq." + negocio + c.query);
        ASSERT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(ids(reply.json()), c.expected);
    }
}

TEST_F(RestGatewayTest, EmbedsFollowForeignKeysBothWays) {
    // The Accept header asks for a single object, so the fields are read from the reply directly
    // instead of from element 0.
    const HttpReply header = call("GET",
                                  "ventas?select=*,mesa:mesas(nombre_mesa),clientes(nombre_completo,telefono),"
                                  "detalles_venta(*)&id_venta=eq." +
                                      negocio + "-v1",
                                  {}, {"Accept: application/vnd.pgrst.object+json"});
    ASSERT_EQ(header.status, 200) << header.body;
    const Json sale = header.json();
    // A sale points to one table, so the embed is an object, under the alias mesa. Its lines point
    // back to the sale, so they come as an array.
    EXPECT_EQ(sale["mesa"], Json({{"nombre_mesa", "Mesa 1"}}));
    EXPECT_EQ(sale["clientes"]["nombre_completo"], "Ana López");
    ASSERT_EQ(sale["detalles_venta"].size(), 2u);
    // numeric has to arrive as a JSON number; a quoted "10" would not compare equal.
    EXPECT_EQ(sale["total"], 10);
    EXPECT_TRUE(sale["detalles_venta"][0].contains("precio_unitario"));

    // -v2 is even and so has no table. A plain embed keeps the sale and gives null, where !inner
    // below drops -v2 and -v4.
    const HttpReply noTable = call("GET", "ventas?select=id_venta,mesas(nombre_mesa)&id_venta=eq." + negocio + "-v2");
    EXPECT_EQ(noTable.json()[0]["mesas"], nullptr);

    // Two foreign keys join profiles and negocios, so the key's name says which one to follow.
    const HttpReply profile = call("GET", "profiles?select=id,negocios:negocios!profiles_id_negocio_fkey(bloqueado),"
                                          "empleados_negocio(id,rol)&id=eq." +
                                              owner);
    ASSERT_EQ(profile.status, 200) << profile.body;
    EXPECT_EQ(profile.json()[0]["negocios"], Json({{"bloqueado", false}}));
    // The owner has no employee row: an embed to many is an empty array, not null.
    EXPECT_EQ(profile.json()[0]["empleados_negocio"], Json::array());

    // !inner keeps only parents that have a matching child.
    const HttpReply inner =
        call("GET", "ventas?select=id_venta,mesas!inner(nombre_mesa)&id_negocio=eq." + negocio + "&order=total");
    EXPECT_EQ(ids(inner.json()), (std::vector<std::string>{"-v1", "-v3", "-v5"}));

    // negocios and profiles point at each other: without a hint the embed is ambiguous only one way.
    const HttpReply owned =
        call("GET", "negocios?select=id,profiles!negocios_id_profile_fkey(display_name)&id=eq." + negocio);
    ASSERT_EQ(owned.status, 200) << owned.body;
    EXPECT_EQ(owned.json()[0]["profiles"]["display_name"], "Dueña");
}

TEST_F(RestGatewayTest, WritesHonourPreferAndCommitWhole) {
    // The steps below build on each other: this cut is opened, receives movements, is closed and
    // then takes the large batch. Their order matters to the counts that follow.
    const std::string cut = newId();
    const std::string cutBody = R"({"id_corte":")" + cut + R"(","id_negocio":")" + negocio +
                                R"(","id_usuario":"cajero-1","fondo_inicial":500})";
    const HttpReply created = call("POST", "cortes_caja", cutBody,
                                   {"Prefer: return=representation", "Accept: application/vnd.pgrst.object+json"});
    ASSERT_EQ(created.status, 201) << created.body;
    // estado was not in the body, so the representation has to be the stored row with its defaults
    // and not an echo of the request.
    EXPECT_EQ(created.json()["estado"], "abierta");
    EXPECT_EQ(created.json()["fondo_inicial"], 500);

    // A second open cut of the same operator is refused by the unique rule.
    const HttpReply second =
        call("POST", "cortes_caja", R"({"id_negocio":")" + negocio + R"(","id_usuario":"cajero-1"})");
    EXPECT_EQ(second.status, 409);
    // 23505 is PostgreSQL's unique violation. The body sends no id_corte, so it is not a repeated
    // key from the test that collides.
    EXPECT_EQ(second.json()["code"], "23505");

    // Minimal return: 201 without a body.
    const std::string movement = newId();
    const HttpReply minimal =
        call("POST", "movimientos_caja",
             R"({"id_movimiento":")" + movement + R"(","id_corte":")" + cut + R"(","id_negocio":")" + negocio +
                 R"(","monto":25.5,"tipo":"entrada","tickets_json":[1,2]})",
             {"Prefer: return=minimal"});
    EXPECT_EQ(minimal.status, 201);
    EXPECT_TRUE(minimal.body.empty());

    // Upsert by primary key merges the replayed row.
    const HttpReply upsert =
        call("POST", "movimientos_caja",
             R"([{"id_movimiento":")" + movement + R"(","id_corte":")" + cut + R"(","monto":30,"tipo":"entrada"}])",
             {"Prefer: resolution=merge-duplicates,return=representation"});
    ASSERT_EQ(upsert.status, 201) << upsert.body;
    // The replayed row changes monto from 25.5 to 30 but leaves out tickets_json, whose [1,2]
    // survives: the merge touches only the columns that were sent.
    EXPECT_EQ(upsert.json()[0]["monto"], 30);
    EXPECT_EQ(upsert.json()[0]["tickets_json"], Json::array({1, 2}));

    // A movement of an unknown cut: 23503, and the whole batch is refused.
    const HttpReply orphan =
        call("POST", "movimientos_caja",
             R"([{"id_corte":")" + cut +
                 R"(","monto":1,"tipo":"entrada"},{"id_corte":"no-such-cut","monto":2,"tipo":"entrada"}])");
    EXPECT_EQ(orphan.status, 409);
    // 23503 is a foreign key violation, raised by the second row of the batch.
    EXPECT_EQ(orphan.json()["code"], "23503");
    const HttpReply count = call("GET", "movimientos_caja?select=id_movimiento&id_corte=eq." + cut);
    // The first row of that batch was valid on its own. The one movement found is the upserted
    // one, so the valid row was taken back together with the other.
    EXPECT_EQ(count.json().size(), 1u);

    // PATCH with filters returns the changed rows with the chosen columns.
    const HttpReply closed =
        call("PATCH", "cortes_caja?id_corte=eq." + cut + "&select=id_corte,estado",
             R"({"estado":"cerrada","fecha_cierre":"2025-03-01T23:00:00Z"})", {"Prefer: return=representation"});
    ASSERT_EQ(closed.status, 200) << closed.body;
    // Without the object Accept header even one changed row comes in an array. ordered_json
    // compares keys in sequence, so the columns must also follow the order of select.
    EXPECT_EQ(closed.json(), Json::array({{{"id_corte", cut}, {"estado", "cerrada"}}}));

    // Upsert on other columns than the key.
    const std::string employee = "emp-" + newId();
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    db.exec("insert into profiles (id) values ($1)", {employee});
    // The first round inserts and the second meets the same id and id_negocio and updates, both
    // with 201. The encoded space after the comma in on_conflict checks that column names are
    // trimmed.
    for (const char* name : {"Luis", "Luis Ángel"}) {
        const HttpReply staff =
            call("POST", "empleados_negocio?on_conflict=id,%20id_negocio",
                 R"({"id":")" + employee + R"(","id_negocio":")" + negocio + R"(","nombre_pos":")" + name + R"("})",
                 {"Prefer: resolution=merge-duplicates,return=representation"});
        ASSERT_EQ(staff.status, 201) << staff.body;
    }
    const HttpReply staff = call("GET", "empleados_negocio?select=nombre_pos&id=eq." + employee);
    // One row with the later name shows that the second round did not add another.
    EXPECT_EQ(staff.json(), Json::array({{{"nombre_pos", "Luis Ángel"}}}));

    // A large batch (the client asks to continue before sending it) goes in whole.
    Json batch = Json::array();
    for (int i = 0; i < 60; ++i) {
        batch.push_back(
            {{"id_corte", cut}, {"monto", i}, {"tipo", "salida"}, {"concepto", "Gasto " + std::to_string(i)}});
    }
    // Keeps this step meaningful if the rows are ever shortened, since it is about a body too
    // large to be sent at once.
    ASSERT_GT(batch.dump().size(), 1024u);
    EXPECT_EQ(call("POST", "movimientos_caja", batch.dump(), {"Prefer: return=minimal"}).status, 201);
    // Filtering on salida leaves out the earlier entrada movement of the same cut, so the count is
    // exactly 60.
    EXPECT_EQ(call("GET", "movimientos_caja?select=id_movimiento&tipo=eq.salida&id_corte=eq." + cut).json().size(),
              60u);

    const HttpReply removed = call("DELETE", "movimientos_caja?id_movimiento=eq." + movement);
    // No representation was asked for, so the deletion answers 204, with no content.
    EXPECT_EQ(removed.status, 204);
    EXPECT_EQ(call("GET", "movimientos_caja?id_movimiento=eq." + movement).json().size(), 0u);
}

TEST_F(RestGatewayTest, ProceduresTakeNamedArgumentsAndDefaults) {
    // check receives the parsed answer after the status was compared, so each case can look at a
    // scalar, an object or a list in its own way.
    struct RpcCase {
        const char* name;
        std::string function;
        std::string body;
        long status;
        std::function<void(const Json&)> check;
    };
    // With p_b left out the default of 10 applies, 5 + 10 = 15, and with both it is 5 + 1 = 6.
    // Three array elements and the field k give 3:v. Functions are matched by argument names:
    // leaving out p_a or adding p_z gets the same 404 and PGRST202 as a function that does not
    // exist.
    const std::vector<RpcCase> cases = {
        {"scalar with default", "fn_lp_test_sumar", R"({"p_a":5})", 200, [](const Json& j) { EXPECT_EQ(j, 15); }},
        {"scalar with both", "fn_lp_test_sumar", R"({"p_a":5,"p_b":1})", 200, [](const Json& j) { EXPECT_EQ(j, 6); }},
        {"array and json arguments", "fn_lp_test_ids", R"({"p_ids":["a","b","c"],"p_datos":{"k":"v"}})", 200,
         [](const Json& j) { EXPECT_EQ(j, "3:v"); }},
        {"claims reach SQL", "fn_lp_test_quien", "{}", 200,
         [](const Json& j) {
             EXPECT_EQ(j["sub"], owner);
             EXPECT_EQ(j["negocio"], negocio);
         }},
        {"set of rows", "fn_lp_test_mesas", R"({"p_id_negocio":")" + negocio + R"("})", 200,
         [](const Json& j) {
             // ASSERT returns only from this lambda, which is enough to keep j[1] from being read
             // when rows are missing.
             ASSERT_EQ(j.size(), 2u);
             EXPECT_EQ(j[1]["nombre_mesa"], "Mesa 2");
         }},
        {"business rule refusal", "fn_lp_test_rechazar", R"({"p_motivo":"X1"})", 400,
         [](const Json& j) {
             EXPECT_EQ(j["code"], "P0001");
             // The message is the one raised in SQL with its placeholder filled in, so a
             // procedure's own wording reaches the client.
             EXPECT_EQ(j["message"], "Venta X1 no existe");
         }},
        {"missing required argument", "fn_lp_test_sumar", R"({"p_b":1})", 404,
         [](const Json& j) { EXPECT_EQ(j["code"], "PGRST202"); }},
        {"unknown argument", "fn_lp_test_sumar", R"({"p_a":1,"p_z":1})", 404,
         [](const Json& j) { EXPECT_EQ(j["code"], "PGRST202"); }},
        {"unknown function", "fn_no_existe", "{}", 404, [](const Json& j) { EXPECT_EQ(j["code"], "PGRST202"); }},
    };
    for (const RpcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = call("POST", "rpc/" + c.function, c.body);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        c.check(reply.json());
    }
}

TEST_F(RestGatewayTest, BadRequestsGetPostgrestErrors) {
    // code is either a PGRST code of the REST dialect, for requests it cannot interpret or serve,
    // or a PostgreSQL SQLSTATE passed on from the database, such as 22P02 for diez as a number.
    struct ErrorCase {
        const char* name;
        std::string method;
        std::string pathAndQuery;
        std::string body;
        std::vector<std::string> headers;
        long status;
        std::string code;
    };
    // An object answer needs exactly one row: the two tables of the business and the unknown table
    // id both end in 406. The regalo movement also names a cut that does not exist, yet expects
    // 23514, because PostgreSQL tests check constraints when the row is inserted and foreign keys
    // only afterwards.
    const std::vector<ErrorCase> cases = {
        {"unknown table", "GET", "no_existe?select=*", "", {}, 404, "PGRST205"},
        {"unknown column in body",
         "POST",
         "cortes_caja",
         R"({"id_negocio":"x","columna_nueva":1})",
         {},
         400,
         "PGRST204"},
        {"unknown column in select", "GET", "ventas?select=no_existe", "", {}, 400, "42703"},
        {"unknown column in filter", "GET", "ventas?no_existe=eq.1", "", {}, 400, "42703"},
        {"unknown operator", "GET", "ventas?total=foo.1", "", {}, 400, "PGRST100"},
        {"unbalanced or", "GET", "ventas?or=(total.eq.1", "", {}, 400, "PGRST100"},
        {"bad limit", "GET", "ventas?limit=-1", "", {}, 400, "PGRST100"},
        {"bad json", "POST", "cortes_caja", "{not json", {}, 400, "PGRST102"},
        {"bad value for the type", "GET", "ventas?total=eq.diez", "", {}, 400, "22P02"},
        {"no relationship", "GET", "ventas?select=*,cupones(*)", "", {}, 400, "PGRST200"},
        {"object of several rows",
         "GET",
         "mesas?id_negocio=eq." + negocio,
         "",
         {"Accept: application/vnd.pgrst.object+json"},
         406,
         "PGRST116"},
        {"object of no rows",
         "GET",
         "mesas?id_mesa=eq.nada",
         "",
         {"Accept: application/vnd.pgrst.object+json"},
         406,
         "PGRST116"},
        {"check constraint", "POST", "movimientos_caja", R"({"id_corte":"x","tipo":"regalo"})", {}, 400, "23514"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = call(c.method, c.pathAndQuery, c.body, c.headers);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        const Json body = reply.json();
        EXPECT_EQ(body.value("code", ""), c.code) << reply.body;
        // The four fields must be present in each error, though details and hint may be null;
        // contains looks only at the key.
        EXPECT_TRUE(body.contains("message") && body.contains("details") && body.contains("hint"));
    }
    // A write refused for an object response leaves nothing behind.
    const HttpReply patched = call("PATCH", "mesas?id_negocio=eq." + negocio, R"({"estatus":"ocupada"})",
                                   {"Accept: application/vnd.pgrst.object+json", "Prefer: return=representation"});
    EXPECT_EQ(patched.status, 406);
    EXPECT_EQ(call("GET", "mesas?estatus=eq.ocupada&id_negocio=eq." + negocio).json().size(), 0u);
}

// Requests of different callers at once, through the pooled connections, some failing midway: each sees
// only its own role and claims.
TEST_F(RestGatewayTest, NothingOfOneCallerReachesTheNextOnAPooledConnection) {
    // The temporary connection closes at the end of this statement, so the function exists before
    // any thread calls it. Besides the claims it returns current_user, which shows the database
    // role the request ran under.
    localplatform::PgConnection(localPlatform().databaseUrl.toStdString())
        .exec("create or replace function fn_lp_test_quien_rol() returns json language sql stable as "
              "$$ select json_build_object('sub', current_setting('request.jwt.claims', true)::json ->> 'sub', "
              "'negocio', current_setting('request.jwt.claim.id_negocio', true), 'rol', current_user) $$");
    struct Caller {
        std::string sub;
        std::string negocio;
        std::string token;
    };
    // These callers need no rows in the database: the function only returns what their tokens
    // claim, and the random ids make a mix-up between two of them visible.
    std::vector<Caller> callers;
    for (int i = 0; i < 4; ++i) {
        const std::string sub = "uid-pool-" + std::to_string(i) + "-" + newId();
        const std::string business = "neg-pool-" + std::to_string(i) + "-" + newId();
        callers.push_back({sub, business,
                           localPlatform()
                               .mintBackendToken(QString::fromStdString(sub), QString::fromStdString(business))
                               .toStdString()});
    }
    // Runs on several threads at once, so it only reads callers and returns its count of wrong
    // answers, leaving the assertion to the main thread.
    const auto run = [&](int thread) {
        int wrong = 0;
        for (int i = 0; i < 25; ++i) {
            // Each request takes the next caller, and each thread starts at a different offset:
            // thread 1 goes through callers 1, 2, 3, 0 and so on. Connections therefore keep
            // changing hands.
            const Caller& caller = callers[static_cast<size_t>((thread + i) % callers.size())];
            const std::vector<std::string> headers = {"apikey: " + localPlatform().supabaseAnonKey.toStdString(),
                                                      "Authorization: Bearer " + caller.token,
                                                      "Content-Type: application/json"};
            const std::string base = localPlatform().supabaseUrl.toStdString() + "/rest/v1/rpc/";
            if (i % 5 == 0) { // a refusal, whose transaction is rolled back
                // The answer is ignored on purpose; what matters is the failed transaction it
                // leaves on a pooled connection just before the next check. Each thread does this
                // five times, at i = 0, 5, 10, 15 and 20.
                httpRequest("POST", base + "fn_lp_test_rechazar", headers, R"({"p_motivo":"X"})");
            }
            const HttpReply reply = httpRequest("POST", base + "fn_lp_test_quien_rol", headers, "{}");
            const Json seen = reply.json();
            // All three parts are compared, since a stale role could survive on a connection even
            // when the claims are right.
            if (reply.status != 200 || seen.value("sub", "") != caller.sub ||
                seen.value("negocio", "") != caller.negocio || seen.value("rol", "") != "authenticated") {
                ++wrong;
            }
        }
        return wrong;
    };
    std::vector<std::future<int>> threads;
    for (int thread = 0; thread < 12; ++thread) {
        // std::launch::async forces real threads; the default policy may postpone the work until
        // get() and run it one call after another.
        threads.push_back(std::async(std::launch::async, run, thread));
    }
    for (auto& thread : threads) {
        // get() waits for the thread and rethrows anything it threw, such as an answer that was
        // not JSON.
        EXPECT_EQ(thread.get(), 0);
    }
    // A caller without a business claim finds none left over from whoever used the connection before.
    const std::string bare =
        localPlatform().mintToken({{"role", "authenticated"}, {"sub", "uid-sin-negocio"}}).toStdString();
    // Repeated because a single request might land on a connection that had carried no business
    // claim before.
    for (int i = 0; i < 20; ++i) {
        const HttpReply reply =
            httpRequest("POST", localPlatform().supabaseUrl.toStdString() + "/rest/v1/rpc/fn_lp_test_quien_rol",
                        {"apikey: " + localPlatform().supabaseAnonKey.toStdString(), "Authorization: Bearer " + bare,
                         "Content-Type: application/json"},
                        "{}");
        ASSERT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.json()["sub"], "uid-sin-negocio");
        // Both forms mean no claim. A custom setting never defined in the session reads as null,
        // while one set for an earlier transaction only goes back to an empty text in PostgreSQL.
        EXPECT_TRUE(reply.json()["negocio"].is_null() || reply.json()["negocio"] == "") << reply.body;
    }
}

// A read's statement is built once per shape and kept by its connection: asked again, by another business or in
// the other form, each answer is still that caller's rows in the form it asked for.
TEST_F(RestGatewayTest, ARepeatedReadKeepsItsCallersRowsAndItsForm) {
    const LocalPlatform& platform = localPlatform();
    const std::string other = newId();
    const std::string otherOwner = "uid-" + newId();
    localplatform::PgConnection db(platform.databaseUrl.toStdString());
    db.exec("insert into profiles (id, display_name, rol) values ($1, 'Otro', 'admin')", {otherOwner});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Otra taquería', $2)", {other, otherOwner});
    // One table here against two for the suite's business, so an answer given to the wrong caller
    // differs in its number of rows as well as in its ids.
    db.exec("insert into mesas (id_mesa, id_negocio, nombre_mesa) values ($1 || '-m1', $1, 'Barra')", {other});
    const std::string otherToken =
        platform.mintBackendToken(QString::fromStdString(otherOwner), QString::fromStdString(other)).toStdString();
    // Takes the token as an argument because call() always signs in as the suite's owner, and
    // switches between list and object with the Accept header alone, so the query stays identical.
    const auto read = [&](const std::string& bearer, const std::string& query, bool object) {
        std::vector<std::string> headers = {"apikey: " + platform.supabaseAnonKey.toStdString(),
                                            "Authorization: Bearer " + bearer};
        if (object) {
            headers.emplace_back("Accept: application/vnd.pgrst.object+json");
        }
        return httpRequest("GET", platform.supabaseUrl.toStdString() + "/rest/v1/mesas?" + query, headers);
    };
    // There is no filter on the business: which rows come back depends only on the token.
    const std::string all = "select=id_mesa,nombre_mesa&order=nombre_mesa.asc";
    // The later rounds repeat the same shapes, so they also cover answers from statements already
    // prepared in the first.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const HttpReply mine = read(token, all, false);
        ASSERT_EQ(mine.status, 200) << mine.body;
        EXPECT_EQ(ids(mine.json(), "id_mesa"), (std::vector<std::string>{"-m1", "-m2"}));
        // The range counts rows from zero, first and last included, so two rows are 0-1. The star
        // stands for a total that was not asked for.
        EXPECT_EQ(mine.headers.at("content-range"), "0-1/*");
        const HttpReply theirs = read(otherToken, all, false);
        ASSERT_EQ(theirs.status, 200) << theirs.body;
        // Compared as raw text, so the order of the columns and the absence of spaces count too.
        EXPECT_EQ(theirs.body, R"([{"id_mesa":")" + other + R"(-m1","nombre_mesa":"Barra"}])");
        // The same shape as an object: one row for the other business, two (refused) for this one.
        const HttpReply theirsAlone = read(otherToken, all, true);
        ASSERT_EQ(theirsAlone.status, 200) << theirsAlone.body;
        EXPECT_EQ(theirsAlone.body, R"({"id_mesa":")" + other + R"(-m1","nombre_mesa":"Barra"})");
        EXPECT_EQ(read(token, all, true).status, 406);
        // An offset moves the start of the range: -m1 is skipped, and the one row left is reported
        // as 1-1.
        const HttpReply second = read(token, all + "&offset=1", false);
        EXPECT_EQ(ids(second.json(), "id_mesa"), (std::vector<std::string>{"-m2"}));
        EXPECT_EQ(second.headers.at("content-range"), "1-1/*");
    }
}

TEST_F(RestGatewayTest, TokensAreChecked) {
    const LocalPlatform& platform = localPlatform();
    const std::string url = platform.supabaseUrl.toStdString() + "/rest/v1/mesas?select=id_mesa&limit=1";
    const std::string anon = "apikey: " + platform.supabaseAnonKey.toStdString();
    // Signs with a key of its own, so the tokens it makes have plausible claims and only the
    // signature is wrong.
    localplatform::Jwt forger("another-secret-another-secret-another-secret");
    const std::string forged = forger.sign({{"role", "authenticated"}, {"sub", owner}});
    // Signed by the platform itself with times in seconds shortly after 1970, so expiry is the
    // only reason left to refuse it.
    const std::string expired =
        platform.mintToken({{"role", "authenticated"}, {"iat", 1000}, {"exp", 2000}}).toStdString();
    struct TokenCase {
        const char* name;
        std::vector<std::string> headers;
        long status;
        std::string code;
    };
    // The key alone gets as far as the database, which refuses the role with 42501, insufficient
    // privilege. The other refusals carry PGRST codes that tell apart a missing key, a token that
    // does not verify and one that has expired. A token with the wrong signature is refused in the
    // apikey header as well as in Authorization.
    const std::vector<TokenCase> cases = {
        {"anon key only: no business's rows before sign-in", {anon}, 401, "42501"},
        {"anon key and a valid token", {anon, "Authorization: Bearer " + token}, 200, ""},
        {"no key", {}, 401, "PGRST302"},
        {"forged token", {anon, "Authorization: Bearer " + forged}, 401, "PGRST301"},
        {"expired token", {anon, "Authorization: Bearer " + expired}, 401, "PGRST303"},
        {"garbage token", {anon, "Authorization: Bearer abc"}, 401, "PGRST301"},
        {"forged api key", {"apikey: " + forged}, 401, "PGRST301"},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = httpRequest("GET", url, c.headers);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        // An empty code marks the successful case. Its body is an array, on which value() would
        // throw.
        if (!c.code.empty()) {
            EXPECT_EQ(reply.json().value("code", ""), c.code);
        }
    }
}

} // namespace
} // namespace korvel::test
