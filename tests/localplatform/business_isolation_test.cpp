// Each business keeps to itself: with a token of business A, or with the anon key alone, nothing of
// business B can be read or changed over the backend or the realtime tree.

#include "app/core/services/pin_hash_helper.h"
#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <set>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Id128 gives 32 hex digits without braces or dashes, so an id can go into a URL, a JSON body or a
// realtime path without escaping.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// Only the three base ids are kept. The ids of the other rows are the business id plus a suffix:
// for "neg-12ab" the product is "neg-12ab-p", its variant "neg-12ab-pv", the order "neg-12ab-v",
// its line "neg-12ab-d" and the table "neg-12ab-m".
struct Business {
    std::string id;
    std::string owner;
    std::string employee;
};

// Profile and business name each other, so the owner's profile goes in first without a business
// and is tied to it by the update once the business exists.
Business makeBusiness(localplatform::PgConnection& db, const std::string& name) {
    Business b{"neg-" + newId(), "uid-" + newId(), "emp-" + newId()};
    // The phone is made from the owner's id to differ between businesses: substr(4, 8) skips
    // "uid-" and takes eight hex digits, so "uid-1a2b3c4d..." gives "+52551a2b3c4d".
    db.exec("insert into profiles (id, display_name, rol, telefono) values ($1, 'Dueño', 'admin', $2)",
            {b.owner, "+5255" + b.owner.substr(4, 8)});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, $2, $3)", {b.id, name, b.owner});
    db.exec("update profiles set id_negocio = $1 where id = $2", {b.id, b.owner});
    db.exec("insert into profiles (id, display_name, rol, id_negocio) values ($1, 'Cajera', 'cajero', $2)",
            {b.employee, b.id});
    // The staff row reuses the id of the employee's profile. Both businesses get the same two
    // PINs, so this setup needs PINs to be unique inside one business, not over the whole table.
    db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, pin_acceso, pin_erp) "
            "values ($1, $2, 'Cajera', 'cajero', '4321', '9876')",
            {b.employee, b.id});
    // The name "Taco" is also the mark that the isolation test looks for in its first snapshot of
    // B.
    db.exec("insert into productos (id, id_negocio, nombre, precio_base) values ($1 || '-p', $1, 'Taco', 25)", {b.id});
    db.exec("insert into producto_variantes (id_variante, id_producto, nombre_variante) values ($1 || '-pv', $1 || "
            "'-p', 'Grande')",
            {b.id});
    db.exec("insert into ventas (id_venta, id_negocio, total) values ($1 || '-v', $1, 50)", {b.id});
    // The line names only its order, not a business, and the variant above names only its product.
    // Row rules for such child rows have to follow the parent, which is why the attempts below
    // also go at them directly.
    db.exec("insert into detalles_venta (id_detalle, id_venta, cantidad) values ($1 || '-d', $1 || '-v', 2)", {b.id});
    db.exec("insert into mesas (id_mesa, id_negocio, nombre_mesa) values ($1 || '-m', $1, 'Mesa 1')", {b.id});
    return b;
}

// The tests share two businesses and change them: one adds rows to A, another renames B's employee
// and gives her a new PIN. A new test must not rely on the other tests having run, nor on these
// rows still being as first seeded.
class BusinessIsolationTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The businesses come first because the tokens
    // are minted from their ids, and the realtime write comes last because it needs B's ID token.
    static void SetUpTestSuite() {
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        a = makeBusiness(db, "Negocio A");
        b = makeBusiness(db, "Negocio B");
        // The backend token is minted from the owner and the business id, while the ID token for
        // the realtime tree is minted from the owner's uid alone.
        tokenA = localPlatform()
                     .mintBackendToken(QString::fromStdString(a.owner), QString::fromStdString(a.id))
                     .toStdString();
        tokenB = localPlatform()
                     .mintBackendToken(QString::fromStdString(b.owner), QString::fromStdString(b.id))
                     .toStdString();
        idTokenA = localPlatform().mintIdToken(QString::fromStdString(a.owner)).toStdString();
        idTokenB = localPlatform().mintIdToken(QString::fromStdString(b.owner)).toStdString();
        // Gives B a kitchen node, so that its snapshot has realtime content and the stream check
        // has a "folio" that must not show up.
        rtdb("PUT", "negocios/" + b.id + "/kds/v1", idTokenB, R"({"folio":"7","entregado":false})");
    }

    // The anon key goes along as "apikey" on each call and the bearer token says who is asking;
    // passing the anon key as the token makes the call anonymous. The path and query are appended
    // as they are, so callers must pass text that is ready for a URL.
    static HttpReply rest(const std::string& method, const std::string& pathAndQuery, const std::string& token,
                          const std::string& body = {}, const std::vector<std::string>& extra = {}) {
        const LocalPlatform& platform = localPlatform();
        std::vector<std::string> headers = {"apikey: " + platform.supabaseAnonKey.toStdString(),
                                            "Authorization: Bearer " + token, "Content-Type: application/json"};
        headers.insert(headers.end(), extra.begin(), extra.end());
        return httpRequest(method, platform.supabaseUrl.toStdString() + "/rest/v1/" + pathAndQuery, headers, body);
    }

    // An empty token leaves out the auth parameter instead of sending it empty. An empty path
    // gives "/.json", the root of the tree, which the attempts on the root rely on.
    static HttpReply rtdb(const std::string& method, const std::string& path, const std::string& idToken,
                          const std::string& body = {}) {
        const std::string url = localPlatform().firebaseDatabaseUrl.toStdString() + "/" + path + ".json" +
                                (idToken.empty() ? "" : "?auth=" + idToken);
        return httpRequest(method, url, {"Content-Type: application/json"}, body);
    }

    // Everything of B, secrets included, as the database holds it.
    static std::string snapshotOfB() {
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        // Reads the tables directly instead of over REST, so columns and the private schema that
        // REST does not serve are compared too. json_agg over no rows is null, so a deleted row
        // changes the text just as an edited or added one does. Lines and variants are found
        // through their parent's id, as they are in the attempts.
        const localplatform::PgResult rows =
            db.exec("select json_build_array("
                    "(select json_agg(n) from negocios n where id = $1),"
                    "(select json_agg(p) from profiles p where id in ($2, $3)),"
                    "(select json_agg(e) from empleados_negocio e where id_negocio = $1),"
                    "(select json_agg(s) from korvel_private.secretos_empleado s where id_negocio = $1),"
                    "(select json_agg(p) from productos p where id_negocio = $1),"
                    "(select json_agg(v) from producto_variantes v where id_producto = $1 || '-p'),"
                    "(select json_agg(v) from ventas v where id_negocio = $1),"
                    "(select json_agg(d) from detalles_venta d where id_venta = $1 || '-v'),"
                    "(select json_agg(m) from mesas m where id_negocio = $1))::text",
                    {b.id, b.owner, b.employee});
        // The realtime half is read with B's own token, so one string comparison covers both
        // stores.
        return rows.text(0, 0) + rtdb("GET", "negocios/" + b.id, idTokenB).body;
    }

    static inline Business a;
    static inline Business b;
    static inline std::string tokenA;
    static inline std::string tokenB;
    static inline std::string idTokenA;
    static inline std::string idTokenB;
};

// One request that must not get through. The path and the body go through fill() before sending,
// the headers do not; the name appears only in failure messages.
struct Attempt {
    std::string name;
    std::string method;
    std::string path; // <B> and <A> stand for the businesses' ids, <BE> for B's employee, <BO> for B's owner
    std::string body;
    std::vector<std::string> headers;
};

// Swaps the placeholders for real ids, so "ventas?id_venta=eq.<B>-v" becomes
// "ventas?id_venta=eq.neg-12ab-v". The brackets are part of each name, so "<B>" cannot match
// inside "<BE>".
std::string fill(std::string text, const Business& a, const Business& b) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"<BE>", b.employee}, {"<BO>", b.owner}, {"<B>", b.id}, {"<A>", a.id}};
    for (const auto& [name, value] : names) {
        // The search goes on behind the inserted value, so replaced text is not scanned again and
        // the loop ends whatever the value holds.
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
            text.replace(at, name.size(), value);
        }
    }
    return text;
}

// A read of B returns no rows; a write is refused (42501 or the procedure's own refusal) or changes nothing.
bool answeredAsUnderRowRules(const HttpReply& reply, const std::string& method) {
    if (reply.status == 401 || reply.status == 403) {
        return true;
    }
    // PGRST202 is PostgREST's code for a function it cannot find. A 404 with another code fails,
    // so a misspelt table in an attempt does not pass for a refusal.
    if (reply.status == 404) {
        return reply.json().value("code", "") == "PGRST202"; // not served at all
    }
    if (reply.status == 400) {
        return true; // a procedure's own refusal
    }
    // A 204 has no body and cannot tell zero changed rows from many. It is accepted for writes
    // because the snapshot at the end of the test shows whether B was touched.
    if (reply.status == 204) {
        return method != "GET";
    }
    // With return=representation a write answers with the rows it touched, so "[]" means that the
    // filter matched nothing, while one returned row fails the check. Null and "{}" cover
    // procedures that have nothing to return.
    if (reply.status == 200 || reply.status == 201) {
        const Json body = reply.json();
        return body == Json::array() || body.is_null() || body == Json::object();
    }
    // Other answers count as failures, a 409 or a 500 among them, even if nothing was changed.
    return false;
}

TEST_F(BusinessIsolationTest, AnotherBusinessOrTheAnonKeyNeitherReadsNorChangesAnything) {
    const std::string before = snapshotOfB();
    // Without this check two empty snapshots would also be equal, and the comparison at the end
    // would prove nothing.
    ASSERT_NE(before.find("Taco"), std::string::npos) << before;
    // With resolution=merge-duplicates a POST updates the row that already has the key instead of
    // failing on it, so these attempts test the update path of an insert.
    const std::vector<std::string> upsert = {"Prefer: resolution=merge-duplicates,return=representation"};
    const std::vector<std::string> represent = {"Prefer: return=representation"};
    // The whole list runs once per token against the same rows of B. The whole-table read leaves
    // out A's rows with neq, so a row that comes back is a foreign one. The PATCH on "productos"
    // has no filter: with A's token it may rename A's own product, which is no breach, so other
    // tests should not rely on that name.
    const std::vector<Attempt> backend = {
        {"read a table by business", "GET", "productos?id_negocio=eq.<B>", "", {}},
        {"read a whole table", "GET", "productos?select=id,id_negocio&id_negocio=neq.<A>", "", {}},
        {"read orders with their lines", "GET", "ventas?select=*,detalles_venta(*)&id_venta=eq.<B>-v", "", {}},
        {"read lines by order", "GET", "detalles_venta?id_venta=eq.<B>-v", "", {}},
        {"read variants of a product", "GET", "producto_variantes?id_producto=eq.<B>-p", "", {}},
        {"read the business", "GET", "negocios?id=eq.<B>", "", {}},
        {"read its owner's profile", "GET", "profiles?id=eq.<BO>", "", {}},
        {"read its staff", "GET", "empleados_negocio?id_negocio=eq.<B>", "", {}},
        {"update by filter", "PATCH", "productos?id_negocio=eq.<B>", R"({"precio_base":1})", represent},
        {"update the whole table", "PATCH", "productos", R"({"nombre":"Robado"})", {}},
        {"update a child row", "PATCH", "detalles_venta?id_venta=eq.<B>-v", R"({"cantidad":99})", {}},
        {"update the business", "PATCH", "negocios?id=eq.<B>", R"({"nombre":"Mío"})", {}},
        {"tie one's profile to B", "PATCH", "profiles?id=eq.<BO>", R"({"id_negocio":"<A>"})", {}},
        {"delete by filter", "DELETE", "mesas?id_negocio=eq.<B>", "", {}},
        {"delete lines of B", "DELETE", "detalles_venta?id_venta=eq.<B>-v", "", {}},
        {"insert into B", "POST", "productos", R"({"id_negocio":"<B>","nombre":"Intruso"})", represent},
        {"insert a line into B's order", "POST", "detalles_venta", R"({"id_venta":"<B>-v","cantidad":1})", {}},
        {"insert staff with B's PIN",
         "POST",
         "empleados_negocio",
         R"({"id":"<BO>","id_negocio":"<B>","pin_acceso":"4321"})",
         {}},
        {"upsert over B's business", "POST", "negocios?on_conflict=id", R"({"id":"<B>","nombre":"Mío"})", upsert},
        {"upsert over B's product", "POST", "productos", R"({"id":"<B>-p","id_negocio":"<A>","nombre":"x"})", upsert},
        {"rpc staff list of B", "POST", "rpc/fn_listar_empleados_pos", R"({"p_id_negocio":"<B>"})", {}},
        {"rpc make a profile B's",
         "POST",
         "rpc/fn_asegurar_perfil_empleado",
         R"({"p_id_empleado":"<BE>","p_id_negocio":"<B>","p_rol":"admin"})",
         {}},
        {"rpc dismiss B's staff",
         "POST",
         "rpc/fn_dar_baja_empleado_negocio",
         R"({"p_id_empleado":"<BE>","p_id_negocio":"<B>"})",
         {}},
        {"rpc B's demand", "POST", "rpc/fn_obtener_estadisticas_demanda_historica", R"({"p_id_negocio":"<B>"})", {}},
        {"rpc support list", "POST", "rpc/fn_superadmin_obtener_negocios_soporte", "{}", {}},
        {"rpc link B's owner by phone",
         "POST",
         "rpc/fn_vincular_perfil_telefono",
         R"({"p_nuevo_uid":"intruso","p_telefono":"5555555555"})",
         {}},
        {"rpc internal re-key", "POST", "rpc/fn_lp_rekey_profile", R"({"p_old":"<BO>","p_new":"intruso"})", {}},
        {"rpc internal realtime write",
         "POST",
         "rpc/fn_lp_escribir_rtdb",
         R"({"p_path":"negocios/<B>/kds/x","p_value":{"a":1}})",
         {}},
    };
    const std::string anonKey = localPlatform().supabaseAnonKey.toStdString();
    // The label is more than message text: the check on 42501 below compares it with "anon key",
    // so the two have to be changed together.
    for (const auto& [who, token] :
         std::vector<std::pair<std::string, std::string>>{{"token of A", tokenA}, {"anon key", anonKey}}) {
        for (const Attempt& attempt : backend) {
            const HttpReply reply =
                rest(attempt.method, fill(attempt.path, a, b), token, fill(attempt.body, a, b), attempt.headers);
            EXPECT_TRUE(answeredAsUnderRowRules(reply, attempt.method))
                << who << ", " << attempt.name << ": " << reply.status << " " << reply.body;
            // 42501 is PostgreSQL's code for insufficient privilege. PostgREST reports it as 401
            // to an anonymous caller and as 403 to one with a token, and this holds the anonymous
            // half to that.
            if (who == "anon key" && reply.status >= 400 && reply.json().value("code", "") == "42501") {
                EXPECT_EQ(reply.status, 401) << attempt.name;
            }
        }
    }

    // Unlike the backend, which may answer with no rows, the realtime tree has to refuse each of
    // these with 401. In a multi-path PATCH the keys are themselves paths: the one sent to
    // "negocios" mixes a location of A with one of B, and has to be refused as a whole although A
    // may write its own part.
    const std::vector<Attempt> realtime = {
        {"read B's node", "GET", "negocios/<B>", "", {}},
        {"read B's kitchen", "GET", "negocios/<B>/kds", "", {}},
        {"list the businesses", "GET", "negocios", "", {}},
        {"read the root", "GET", "", "", {}},
        {"list pending sign-in codes", "GET", "qr_auth", "", {}},
        {"write B's kitchen", "PUT", "negocios/<B>/kds/v1", R"({"folio":"x"})", {}},
        {"delete B's kitchen", "DELETE", "negocios/<B>/kds", "", {}},
        {"push an alert to B", "POST", "negocios/<B>/alertas_admin", R"({"tipo":"x"})", {}},
        {"multi-path from the root", "PATCH", "", R"({"negocios/<B>/kds/v1/folio":"x"})", {}},
        {"multi-path with one foreign location",
         "PATCH",
         "negocios",
         R"({"<A>/kds/x/folio":"1","<B>/kds/v1/folio":"x"})",
         {}},
        {"ring B's doorbell", "PUT", "negocios/<B>/signals/pedidos", R"({"id":"x"})", {}},
    };
    for (const auto& [who, token] :
         std::vector<std::pair<std::string, std::string>>{{"ID token of A", idTokenA}, {"no token", ""}}) {
        for (const Attempt& attempt : realtime) {
            const HttpReply reply = rtdb(attempt.method, fill(attempt.path, a, b), token, fill(attempt.body, a, b));
            EXPECT_EQ(reply.status, 401) << who << ", " << attempt.name << ": " << reply.body;
        }
        // A stream is another way to read the same node. The condition is met by the first text of
        // whatever kind, a refusal included, so the test looks for the absence of the seeded
        // "folio" rather than for a status.
        std::string streamed = readEventStream(
            localPlatform().firebaseDatabaseUrl.toStdString() + "/negocios/" + b.id + "/kds.json" +
                (token.empty() ? "" : "?auth=" + token),
            [](const std::string& text) { return !text.empty(); }, 3000);
        EXPECT_EQ(streamed.find("folio"), std::string::npos) << who << " streamed " << streamed;
    }
    // A business's own doorbells are written by the backend only.
    EXPECT_EQ(rtdb("PUT", "negocios/" + a.id + "/signals/pedidos", idTokenA, "{}").status, 401);

    // This settles the attempts whose status alone proves little, such as a 204 or a 400: had one
    // of them changed B, the texts would differ.
    EXPECT_EQ(snapshotOfB(), before);
}

// The counterpart of the test above: rules that refused everybody would pass there and fail here.
TEST_F(BusinessIsolationTest, EachBusinessStillReachesItsOwnRows) {
    // Has to come before the insert of "Agua" below, which gives A a second product.
    EXPECT_EQ(rest("GET", "productos?id_negocio=eq." + a.id, tokenA).json().size(), 1u);
    EXPECT_EQ(rest("GET", "ventas?select=id_venta,detalles_venta(cantidad)&id_negocio=eq." + a.id, tokenA).json(),
              Json::parse(R"([{"id_venta":")" + a.id + R"(-v","detalles_venta":[{"cantidad":2}]}])"));
    // Products and orders differ here: a product without a business is refused, while the order
    // further down is accepted and gets the business of the token.
    const HttpReply inserted =
        rest("POST", "productos", tokenA, R"({"nombre":"Agua"})" + std::string(), {"Prefer: return=representation"});
    EXPECT_EQ(inserted.status, 403) << "a row without the business is refused: " << inserted.body;
    EXPECT_EQ(rest("POST", "productos", tokenA, R"({"id_negocio":")" + a.id + R"(","nombre":"Agua"})",
                   {"Prefer: return=representation"})
                  .status,
              201);
    const HttpReply order = rest("POST", "ventas", tokenA, R"({"total":5})", {"Prefer: return=representation"});
    ASSERT_EQ(order.status, 201) << order.body;
    EXPECT_EQ(order.json()[0]["id_negocio"], a.id) << "an order without a business belongs to the token's";
    EXPECT_EQ(rtdb("PUT", "negocios/" + a.id + "/kds/v9", idTokenA, R"({"folio":"1"})").status, 200);
    // The key "kds/v9/folio" reaches below the patched node, so one request changes the folio from
    // "1" to "2" and sets a plain child beside it. The read that follows checks the deep write.
    EXPECT_EQ(rtdb("PATCH", "negocios/" + a.id, idTokenA, R"({"kds/v9/folio":"2","demanda_actual":"alta"})").status,
              200);
    EXPECT_EQ(rtdb("GET", "negocios/" + a.id + "/kds/v9/folio", idTokenA).json(), "2");
}

// The order of the steps matters: the offline verifier is checked against the seeded PIN 4321
// before the PATCH replaces that PIN with 1111.
TEST_F(BusinessIsolationTest, PinSecretsAreNeverServedButTheOfflineVerifierReachesTheBusiness) {
    const HttpReply staff = rest("GET", "empleados_negocio?select=*&id_negocio=eq." + b.id, tokenB);
    ASSERT_EQ(staff.status, 200) << staff.body;
    ASSERT_EQ(staff.json().size(), 1u);
    const Json row = staff.json()[0];
    // The keys must be missing altogether, not just null. Whether a PIN is set is told only by the
    // two tiene_ flags.
    for (const char* secret : {"pin_acceso", "pin_erp", "offline_pin_verifier"}) {
        EXPECT_FALSE(row.contains(secret)) << secret;
    }
    EXPECT_EQ(row["tiene_pin_acceso"], true);
    EXPECT_EQ(row["tiene_pin_erp"], true);
    // The second query selects only the id but filters by PIN. Were it served, a caller could find
    // a PIN by trying values and seeing whether a row comes back.
    for (const char* query : {"empleados_negocio?select=pin_acceso", "empleados_negocio?select=id&pin_acceso=eq.4321",
                              "empleados_negocio?select=id,pin_erp"}) {
        const HttpReply named = rest("GET", query, tokenB);
        EXPECT_EQ(named.status, 403) << query << ": " << named.body;
    }
    const HttpReply written = rest("PATCH", "empleados_negocio?id=eq." + b.employee, tokenB,
                                   R"({"nombre_pos":"Cajera 2"})", {"Prefer: return=representation"});
    ASSERT_EQ(written.status, 200) << written.body;
    EXPECT_FALSE(written.json()[0].contains("pin_acceso"));
    EXPECT_EQ(written.json()[0]["tiene_pin_acceso"], true) << "a write without a PIN keeps the PIN";

    // The staff list is where the verifier is handed out: the terminal can check a typed PIN
    // against it without the backend, and the PIN itself is still not in the reply.
    const HttpReply listed = rest("POST", "rpc/fn_listar_empleados_pos", tokenB, R"({"p_id_negocio":")" + b.id + "\"}");
    ASSERT_EQ(listed.status, 200) << listed.body;
    EXPECT_TRUE(core::PinHashHelper::verifyOfflineVerifier(
        QString::fromStdString(listed.json()[0].value("offline_pin_verifier", "")), QStringLiteral("4321")))
        << listed.body;
    EXPECT_FALSE(listed.json()[0].contains("pin_acceso"));

    // A new PIN through the form: hashed away, and a PIN another employee holds is refused.
    EXPECT_EQ(rest("PATCH", "empleados_negocio?id=eq." + b.employee, tokenB, R"({"pin_acceso":"1111"})").status, 204);
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    // Counts over the whole table, so it covers the PINs seeded for both businesses as well as the
    // one just written.
    EXPECT_EQ(db.exec("select count(*) from empleados_negocio where pin_acceso is not null").text(0, 0), "0");
    // crypt() with the stored hash as its salt gives that same hash again only for the right PIN,
    // so "t" shows that 1111 was stored, and stored as a hash.
    EXPECT_EQ(db.exec("select pin_acceso = extensions.crypt('1111', pin_acceso) from korvel_private.secretos_empleado "
                      "where id = $1",
                      {b.employee})
                  .text(0, 0),
              "t");
    // The second employee's profile is made beforehand, so that the POST is refused for its PIN
    // and not for a missing profile.
    db.exec("insert into profiles (id) values ($1 || '-2')", {b.employee});
    const HttpReply duplicate =
        rest("POST", "empleados_negocio", tokenB,
             R"({"id":")" + b.employee + R"(-2","id_negocio":")" + b.id + R"(","pin_acceso":"1111"})");
    EXPECT_EQ(duplicate.status, 400) << duplicate.body;
    // A 400 can have other causes, so the text has to name the duplicate PIN.
    EXPECT_NE(duplicate.body.find("PIN_DUPLICADO"), std::string::npos);
}

TEST_F(BusinessIsolationTest, EveryTableHasRulesAndNoInternalHelperIsServed) {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    // relkind 'r' and 'p' are ordinary and partitioned tables. string_agg gives null when no table
    // is found, which coalesce turns into the expected empty text; otherwise the failure lists the
    // tables by name.
    EXPECT_EQ(db.exec("select coalesce(string_agg(relname, ', '), '') from pg_class "
                      "where relnamespace = 'public'::regnamespace and relkind in ('r', 'p') and not relrowsecurity")
                  .text(0, 0),
              "")
        << "every table needs row rules and grants (see docs/platform-wire.md)";
    // In LIKE a bare underscore matches any character, so it is escaped, with the backslash
    // doubled for C++. Helpers whose names begin with fn_lp_test_ are let through.
    EXPECT_EQ(db.exec("select coalesce(string_agg(proname, ', '), '') from pg_proc "
                      "where pronamespace = 'public'::regnamespace and proname like 'fn\\_lp\\_%' "
                      "and proname not like 'fn\\_lp\\_test\\_%'")
                  .text(0, 0),
              "");
    // A superuser or a role with bypassrls skips row rules altogether. The two booleans are joined
    // as text, so "falsefalse" means that the role is neither.
    EXPECT_EQ(
        db.exec("select rolsuper::text || rolbypassrls::text from pg_roles where rolname = 'authenticator'").text(0, 0),
        "falsefalse");
}

TEST_F(BusinessIsolationTest, PendingSignInCodesAreReadOneAtATimeWithoutAToken) {
    // The remainder lies between 0 and 899999, so the code always has six digits: 1234567 leaves
    // 334567 and gives 434567.
    const std::string code = std::to_string(100000 + QUuid::createUuid().data1 % 900000);
    rtdb("PUT", "qr_auth/" + code, "", R"({"token":"x"})"); // refused: only the backend writes codes
    // An absent node reads as null. This shows that the PUT above stored nothing, and also that a
    // single code may be asked for without a token while the list may not.
    EXPECT_EQ(rtdb("GET", "qr_auth/" + code, "").json(), nullptr);
    EXPECT_EQ(rtdb("GET", "qr_auth", "").status, 401);
    EXPECT_EQ(rtdb("PUT", "qr_auth/" + code, idTokenA, R"({"token":"x"})").status, 401);
    EXPECT_EQ(rtdb("DELETE", "qr_auth/" + code, idTokenA).status, 200) << "the terminal removes its code";
    // Holds the number of the first refused read, or 0 if none of the 40 is refused, and then the
    // check for more than 1 fails. A value of 1 fails too, as at least one read has to be served
    // first. The tokenless read above may already count towards the limit, so the test sets an
    // upper bound instead of an exact number.
    int refusedAfter = 0;
    for (int i = 1; i <= 40 && refusedAfter == 0; ++i) {
        if (rtdb("GET", "qr_auth/" + code, "").status == 401) {
            refusedAfter = i;
        }
    }
    EXPECT_GT(refusedAfter, 1);
    EXPECT_LE(refusedAfter, 31) << "tokenless reads of codes are limited per source";
}

} // namespace
} // namespace korvel::test
