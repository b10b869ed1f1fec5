// Nobody acts beyond their business or role, over real HTTP with the tokens the program obtains: the demo business
// and a business made here (B). A customer's person is her business of origin's (the first business linked to her,
// whoever wrote her row, filled again at every start); a credit limit is each business's own, read back and checked
// at the sale as that business's; the console's scope and its PIN's set-up are the administrators'; and every PIN
// set-up is one more PIN try of the device, on the lock-out of the PIN logins.

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// QUuid::Id128 leaves out braces and hyphens, giving 32 hexadecimal digits that can follow a
// prefix such as "neg-b-" in an id, a URL filter or a SQL parameter with no escaping.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// The platform and its database are started once and shared by the tests of this suite, so what
// one test writes is there for the next. A test that changes a demo row others rely on puts it
// back, and the test that counts PIN tries makes terminals of its own.
class OwnBusinessAndRoleTest : public ::testing::Test {
protected:
    // A failed start ends this function early, before the database is touched; SetUp then reports
    // the error for each test.
    static void SetUpTestSuite() {
        owned = new OwnedLocalPlatform(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"), {});
        if (!owned->error().isEmpty()) {
            return;
        }
        localplatform::PgConnection db(platform().databaseUrl.toStdString());
        // The owner's profile and the business name each other, so the profile goes in without a
        // business, the business goes in naming its owner, and the update closes the circle. The
        // rows are written straight to the database because no token for B can exist before them.
        negocioB = "neg-b-" + newId();
        duenoB = "uid-b-" + newId();
        db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueño B', 'admin')", {duenoB});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Fonda B', $2)", {negocioB, duenoB});
        db.exec("update profiles set id_negocio = $1 where id = $2", {negocioB, duenoB});
    }
    static void TearDownTestSuite() {
        delete owned;
        owned = nullptr;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs against a
    // platform that did not start.
    void SetUp() override { ASSERT_TRUE(owned->error().isEmpty()) << owned->error().toStdString(); }

    static const LocalPlatform& platform() { return owned->platform(); }

    // Calls a function by the callable convention: the arguments travel under "data" and the
    // answer comes back under "result". The uid becomes the caller through a freshly minted ID
    // token, so the same helper serves an owner and a terminal.
    static HttpReply function(const std::string& name, const Json& data, const std::string& uid) {
        return httpRequest(
            "POST", platform().firebaseFunctionsUrl.toStdString() + "/" + name,
            {"Content-Type: application/json",
             "Authorization: Bearer " + platform().mintIdToken(QString::fromStdString(uid)).toStdString()},
            Json({{"data", data}}).dump(), 20000);
    }
    // A signed-in owner's token, as the program gets it.
    static std::string ownerToken(const std::string& uid) {
        // EXPECT is used here because GoogleTest's ASSERT macros return void and cannot stand in a
        // function that returns a value.
        const HttpReply reply = function("mintsupabasejwt", Json::object(), uid);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json()["result"].value("jwt", "");
    }
    // The terminal is the signed-in caller and the PIN is only an argument, which is why the tries
    // count against the device and not against the employee. The raw reply is returned so that
    // tests can check refusals as well as successes.
    static HttpReply pinLogin(const std::string& pin, bool esErp, const std::string& terminal) {
        return function("mintoperadorjwt", {{"idNegocio", "demo-negocio"}, {"pin", pin}, {"esErp", esErp}}, terminal);
    }
    // Obtains the token through a register login, not an ERP one, so the PIN is the employee's
    // access PIN. The login itself happens on the given terminal; a test about the lock-out passes
    // its own.
    static std::string operatorToken(const std::string& pin, const std::string& terminal = "term_demo_mostrador") {
        const HttpReply reply = pinLogin(pin, false, terminal);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json()["result"].value("jwt", "");
    }
    // The default body is a JSON null, sent as an empty string; dumping it would send the four
    // letters "null" with a GET.
    static HttpReply rest(const std::string& method, const std::string& path, const std::string& jwt,
                          const Json& body = Json()) {
        return restRequest(platform(), method, path, jwt, body.is_null() ? std::string() : body.dump());
    }
    static HttpReply rpc(const std::string& name, const std::string& jwt, const Json& args) {
        return rest("POST", "rpc/" + name, jwt, args);
    }
    // Reads on a new direct connection, past the HTTP layer and its tokens, so it shows what is
    // stored and not what a business may see. No row and a SQL null both give "<null>", which
    // keeps them apart from an empty text.
    static std::string scalar(const std::string& sql, const localplatform::PgParams& params = {}) {
        localplatform::PgConnection db(platform().databaseUrl.toStdString());
        const localplatform::PgResult result = db.exec(sql, params);
        return result.rows() == 0 || result.isNull(0, 0) ? std::string("<null>") : result.text(0, 0);
    }
    // The customer's name, phone and email as her business reads them.
    static std::string person(const std::string& jwt, const std::string& idCliente) {
        const HttpReply reply = rest("GET", "clientes?select=nombre_completo,telefono,email&id=eq." + idCliente, jwt);
        EXPECT_EQ(reply.status, 200) << reply.body;
        const Json rows = reply.json();
        // With no row, or more than one, the reply itself comes back in angle brackets, so a
        // failed comparison shows what the server said.
        if (!rows.is_array() || rows.size() != 1) {
            return "<" + reply.body + ">";
        }
        // A null field becomes "-", so the three parts keep their places: a customer without email
        // reads like "Marta Ruiz/5512345678/-".
        const auto text = [&](const char* key) {
            return rows[0][key].is_string() ? rows[0][key].get<std::string>() : "-";
        };
        return text("nombre_completo") + "/" + text("telefono") + "/" + text("email");
    }
    // Name and email go as null, so the phone alone finds her. The call does more than read: it
    // links the calling business to the customer, and the tests rely on that link for her business
    // of origin and for B's access to her. An answer that is not a string gives an empty id.
    static std::string lookUpByPhone(const std::string& jwt, const std::string& telefono) {
        const HttpReply reply = rpc("fn_get_or_create_cliente", jwt,
                                    {{"p_telefono", telefono}, {"p_nombre", nullptr}, {"p_email", nullptr}});
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json().is_string() ? reply.json().get<std::string>() : std::string();
    }
    // A terminal of the demo business of its own, so its PIN tries are its own.
    static std::string newTerminal() {
        // The same uid goes into the profile, which gives it the terminal's role and business, and
        // into the terminal's row, which registers it as a device. It can then be the caller of
        // pinLogin.
        const std::string uid = "term_" + newId();
        localplatform::PgConnection db(platform().databaseUrl.toStdString());
        db.exec("insert into profiles (id, rol, id_negocio) values ($1, 'terminal_base', 'demo-negocio')", {uid});
        db.exec("insert into terminales_negocio (id_negocio, nombre, firebase_uid_terminal) "
                "values ('demo-negocio', 'Caja 2', $1)",
                {uid});
        return uid;
    }

    // A pointer, because the platform is built in SetUpTestSuite and destroyed in
    // TearDownTestSuite, not at program start and exit; static, because the helpers above use it
    // without a test object.
    static inline OwnedLocalPlatform* owned = nullptr;
    static inline std::string negocioB;
    static inline std::string duenoB;
};

// B is first let in to each customer through the phone lookup and then tries to change her, so the
// refusals concern who may write and not who may see her.
TEST_F(OwnBusinessAndRoleTest, AnotherBusinessThatFoundHerByPhoneNeverRewritesHer) {
    const std::string demo = ownerToken("demo-dueno");
    const std::string b = ownerToken(duenoB);
    // One the platform registered (no business's token), then served by the demo business.
    const std::string telefonoPlataforma = "55" + std::to_string(10000000 + QUuid::createUuid().data1 % 89999999);
    // The phone above always has ten digits: the remainder runs from 0 to 89999998, so the number
    // after "55" runs from 10000000 to 99999998.
    const std::string dePlataforma = "cli-" + newId();
    localplatform::PgConnection db(platform().databaseUrl.toStdString());
    // Inserted on the direct connection, so no business stands behind the row. The demo's lookup
    // that follows must come before B's in the loop: the first business linked becomes her origin.
    db.exec("insert into clientes (id, nombre_completo, telefono) values ($1, 'Marta Ruiz', $2)",
            {dePlataforma, telefonoPlataforma});
    ASSERT_EQ(lookUpByPhone(demo, telefonoPlataforma), dePlataforma);

    // The ids and phones of the first two cases must match the demo data, as B finds them by phone
    // and the id is compared.
    const struct {
        const char* what;
        std::string id;
        std::string telefono;
        bool byProcedure; // fn_actualizar_nombre_cliente, else a PATCH of the row
    } cases[] = {
        {"a demo customer, by PATCH", "demo-cliente-1", "5512345678", false},
        {"a demo customer, by the renaming procedure", "demo-cliente-2", "5587654321", true},
        {"one the platform registered", dePlataforma, telefonoPlataforma, false},
    };
    for (const auto& c : cases) {
        // Checked before B comes near her; the refusals below mean nothing unless the demo
        // business is already her origin.
        EXPECT_EQ(scalar("select id_negocio_origen from clientes where id = $1", {c.id}), "demo-negocio") << c.what;
        const std::string antes = person(demo, c.id);
        // B must get the existing id back, not a new customer, or the write below would be aimed
        // at a row it has no link to.
        ASSERT_EQ(lookUpByPhone(b, c.telefono), c.id) << c.what;
        const HttpReply write =
            c.byProcedure
                ? rpc("fn_actualizar_nombre_cliente", b,
                      {{"p_id_cliente", c.id}, {"p_nuevo_nombre", "Cambiado por B"}, {"p_telefono", "5500001111"}})
                : rest("PATCH", "clientes?id=eq." + c.id, b,
                       {{"nombre_completo", "Cambiado por B"}, {"telefono", "5500001111"}, {"email", "b@fonda-b.mx"}});
        // The status matters: a PATCH whose row is merely hidden by row-level security matches
        // nothing and is answered as a success by PostgREST, while 403 is an outright refusal.
        EXPECT_EQ(write.status, 403) << c.what << ": " << write.body;
        // Compared with the text read before the attempt, through the demo's own token, so the
        // check holds whatever the demo data or earlier tests left in the row.
        EXPECT_EQ(person(demo, c.id), antes) << c.what;
        // A lookup that brings another name serves her as she is.
        rpc("fn_get_or_create_cliente", b,
            {{"p_telefono", c.telefono}, {"p_nombre", "Cambiado por B"}, {"p_email", nullptr}});
        EXPECT_EQ(person(demo, c.id), antes) << c.what;
    }
    // Her business of origin still changes her.
    const HttpReply own = rest("PATCH", "clientes?id=eq." + dePlataforma, demo, {{"email", "marta@correo.mx"}});
    EXPECT_EQ(own.status, 200) << own.body;
    // Read as B, which was linked in the loop: it sees the new email although it may not write
    // one, and the name and phone are still those of the insert.
    EXPECT_EQ(person(b, dePlataforma), "Marta Ruiz/" + telefonoPlataforma + "/marta@correo.mx");
}

// One customer, two businesses and two limits set far apart, so that a limit taken from the wrong
// business shows up both in the reads and at the sale.
TEST_F(OwnBusinessAndRoleTest, ACreditLimitIsTheBusinesssOwnInTheReadAndAtTheSale) {
    const std::string demo = ownerToken("demo-dueno");
    const std::string b = ownerToken(duenoB);
    const std::string ana = "demo-cliente-1";
    // The business is a parameter apart from the token, so the test can also ask for a limit in
    // another business's name.
    const auto fijar = [&](const std::string& jwt, const std::string& negocio, double limite) {
        return rpc("fn_actualizar_limite_credito_cliente", jwt,
                   {{"p_id_cliente", ana}, {"p_limite_credito", limite}, {"p_id_negocio", negocio}});
    };
    // What she owes the demo business already, so its limit leaves her $500.00 more.
    const double abierto = std::stod(
        scalar("select coalesce(sum(total - monto_pagado), 0) from ventas where id_cliente = $1 and id_negocio = "
               "'demo-negocio' and metodo_pago = 'credito' and estado_venta is distinct from 'cancelada' and "
               "total - monto_pagado > 0.01",
               {ana}));
    // Built on the debt found, not fixed: with 250.00 open the limit is 750.00, and the sale of
    // 100.25 below brings her to 350.25, within it. The query counts uncancelled credit sales with
    // more than one centavo unpaid.
    const double limiteDemo = abierto + 500;
    ASSERT_LT(fijar(demo, "demo-negocio", limiteDemo).status, 300);
    ASSERT_EQ(lookUpByPhone(b, "5512345678"), ana);
    // One centavo lies far below the sale of 100.25, so B's sale could pass only on some other
    // limit.
    EXPECT_LT(fijar(b, negocioB, 0.01).status, 300) << "B gives her its own limit";
    EXPECT_EQ(fijar(b, "demo-negocio", 100000).status, 403) << "and never the demo business's";

    // Returns JSON and not a number: when the row is missing the reply comes back as a string, and
    // get<double> on it throws, which fails the test. The filter uses the in.() list form; the
    // read further down uses eq.
    const auto limiteLeido = [&](const std::string& jwt) {
        const HttpReply reply =
            rest("GET", "clientes?select=id,nombre_completo,telefono,limite_credito&id=in.(" + ana + ")", jwt);
        EXPECT_EQ(reply.status, 200) << reply.body;
        const Json rows = reply.json();
        return rows.is_array() && rows.size() == 1 ? rows[0]["limite_credito"] : Json("<" + reply.body + ">");
    };
    EXPECT_NEAR(limiteLeido(demo).get<double>(), limiteDemo, 1e-9);
    EXPECT_NEAR(limiteLeido(b).get<double>(), 0.01, 1e-9);
    const Json fila =
        rest("GET", "clientes?select=id,nombre_completo,telefono,limite_credito&id=eq." + ana, demo).json();
    ASSERT_TRUE(fila.is_array() && fila.size() == 1);
    // The limit that is read depends on the reader's business, and working it out must neither add
    // a field to the row nor drop one.
    EXPECT_EQ(fila[0].size(), 4u) << "the same four fields: " << fila.dump();
    // Written rows read it back the same way.
    const HttpReply escrita =
        rest("PATCH", "clientes?id=eq." + ana + "&select=id,limite_credito", demo, {{"email", "ana@correo.mx"}});
    ASSERT_EQ(escrita.status, 200) << escrita.body;
    // The PATCH changes the email alone, yet the row it returns must carry the demo's limit, just
    // as a GET does.
    EXPECT_NEAR(escrita.json()[0]["limite_credito"].get<double>(), limiteDemo, 1e-9) << escrita.body;

    // Each business's sale to her is checked against its own limit.
    localplatform::PgConnection db(platform().databaseUrl.toStdString());
    const auto venta = [&](const std::string& negocio, const std::string& jwt) {
        // The sale is inserted directly as an unpaid cash sale, and the procedure then has to turn
        // it into credit; that step is where the limit is checked. Every call makes a new sale, so
        // the two businesses never share one.
        const std::string id = "v-" + newId();
        db.exec("insert into ventas (id_venta, id_negocio, total, monto_pagado, metodo_pago, estado_venta) "
                "values ($1, $2, 100.25, 0, 'efectivo', 'pendiente_pago')",
                {id, negocio});
        return rpc("fn_mandar_venta_a_credito", jwt, {{"p_id_venta", id}, {"p_id_cliente", ana}});
    };
    const HttpReply enDemo = venta("demo-negocio", demo);
    EXPECT_EQ(enDemo.status, 200) << enDemo.body;
    // Here 100.25 is set against 0.01. The demo's limit, with 500.00 free, would have let it
    // through.
    const HttpReply enB = venta(negocioB, b);
    EXPECT_EQ(enB.status, 400) << enB.body;
    // The wording is checked as well, because a 400 alone could come from another error.
    EXPECT_NE(enB.body.find("no alcanza"), std::string::npos) << enB.body;
}

TEST_F(OwnBusinessAndRoleTest, TheConsoleAndItsPinAreTheAdministratorsAlone) {
    localplatform::PgConnection db(platform().databaseUrl.toStdString());
    // The cashier's row is given console access first, so the refusal can only rest on her role.
    // The row is shared with other tests and is set back below.
    db.exec("update empleados_negocio set acceso_erp = true where id = 'demo-cajero'");
    const HttpReply cajeraErp = pinLogin("300003", true, "term_demo_mostrador");
    EXPECT_EQ(cajeraErp.status, 403) << cajeraErp.body;
    EXPECT_NE(cajeraErp.body.find("SOLO_ADMIN_ERP"), std::string::npos) << cajeraErp.body;

    // Both tokens come from register logins, which are open to a cashier and an administrator
    // alike; only the set-up that follows tells them apart.
    const std::string cajera = operatorToken("300003");
    const std::string admin = operatorToken("200002");
    const auto fijarPin = [&](const std::string& jwt, const std::string& empleado, const std::string& pin) {
        return rpc("fn_actualizar_pin_erp", jwt,
                   {{"p_id_negocio", "demo-negocio"}, {"p_id_empleado", empleado}, {"p_pin_erp", pin}});
    };
    EXPECT_EQ(fijarPin(cajera, "demo-cajero", "864201").status, 403) << "her own, with the console on her row";
    EXPECT_EQ(fijarPin(admin, "demo-cajero", "864201").status, 403) << "an administrator grants no cashier the console";
    // Neither refused call may leave a PIN behind. Without a cast, PostgreSQL writes a false
    // boolean as "f".
    EXPECT_EQ(scalar("select tiene_pin_erp from empleados_negocio where id = 'demo-cajero'"), "f");
    db.exec("update empleados_negocio set acceso_erp = false where id = 'demo-cajero'");

    // The administrator's ERP PIN still opens the console.
    const HttpReply adminErp = pinLogin("220022", true, "term_demo_mostrador");
    // 220022 is the administrator's console PIN, separate from the 200002 used at the register.
    EXPECT_EQ(adminErp.status, 200) << adminErp.body;
    EXPECT_TRUE(adminErp.json()["result"].value("esModoErp", false));
}

// A set-up that refuses a PIN as taken reveals that a colleague has it, so it works as a guess and
// has to share the count of the logins.
TEST_F(OwnBusinessAndRoleTest, EachConsolePinSetUpCountsAsAPinTryOfTheDevice) {
    const auto fijarPin = [&](const std::string& jwt, const std::string& pin) {
        return rpc("fn_actualizar_pin_erp", jwt,
                   {{"p_id_negocio", "demo-negocio"}, {"p_id_empleado", "demo-admin"}, {"p_pin_erp", pin}});
    };
    // Searching colleagues' PINs through the set-up: the first tries answer, then the device is locked out, for
    // the set-up and for the PIN logins alike.
    const std::string terminal = newTerminal();
    const std::string admin = operatorToken("200002", terminal);
    // Four PINs already in use, each answered with PIN_DUPLICADO: these tries still get a real
    // answer.
    for (const char* colega : {"300003", "400004", "500005", "600006"}) {
        const HttpReply reply = fijarPin(admin, colega);
        EXPECT_EQ(reply.status, 400) << colega << ": " << reply.body;
        EXPECT_NE(reply.body.find("PIN_DUPLICADO"), std::string::npos) << reply.body;
    }
    // From here the lock-out replies in place of the PIN check, so the caller no longer learns
    // whether 700007 is taken.
    const HttpReply quinto = fijarPin(admin, "700007");
    EXPECT_EQ(quinto.status, 429) << quinto.body;
    EXPECT_NE(quinto.body.find("RATE_LIMIT_BLOQUEADO"), std::string::npos) << quinto.body;
    EXPECT_EQ(fijarPin(admin, "864201").status, 429) << "nor is a free PIN saved while locked out";
    // The PIN is right and worked on this same terminal a moment ago; a 429 now shows that set-ups
    // count against the logins.
    const HttpReply login = pinLogin("200002", false, terminal);
    EXPECT_EQ(login.status, 429) << login.body;
    // crypt with the stored hash as its salt gives back that same hash only for the right PIN, so
    // this proves the old one still stands. The cast to text yields "true", not "t".
    EXPECT_EQ(scalar("select (s.pin_erp = extensions.crypt('220022', s.pin_erp))::text from "
                     "korvel_private.secretos_empleado s where s.id = 'demo-admin'"),
              "true")
        << "the console's PIN stays as it was";

    // And wrong PINs at the keypad count toward the set-up.
    const std::string otra = newTerminal();
    // The token has to be obtained before the wrong PINs, because the terminal could not log in
    // after them.
    const std::string adminOtra = operatorToken("200002", otra);
    for (const char* equivocado : {"111119", "111118", "111117", "111116"}) {
        EXPECT_EQ(pinLogin(equivocado, false, otra).status, 403) << equivocado;
    }
    // This is the first set-up on this terminal, with a free PIN, so only the four wrong logins
    // can have used up the tries.
    EXPECT_EQ(fijarPin(adminOtra, "864201").status, 429);
}

TEST_F(OwnBusinessAndRoleTest, EveryStartFillsAMissingBusinessOfOriginAndUntilThenOnlyThePlatformChangesHer) {
    const std::string demo = ownerToken("demo-dueno");
    localplatform::PgConnection db(platform().databaseUrl.toStdString());
    // Takes away the origin but leaves her link to the demo business, the source from which the
    // next start fills it.
    db.exec("update clientes set id_negocio_origen = null where id = 'demo-cliente-2'");
    EXPECT_EQ(rest("PATCH", "clientes?id=eq.demo-cliente-2", demo, {{"email", "carlos@correo.mx"}}).status, 403)
        << "a customer with no business of origin is the platform's to change";

    // The same platform object is stopped and started, keeping its data. The connection opened
    // above belongs to the earlier run, so everything after this point reads through scalar, which
    // connects afresh.
    owned->stop();
    ASSERT_TRUE(owned->start()) << owned->error().toStdString();
    EXPECT_EQ(scalar("select id_negocio_origen from clientes where id = 'demo-cliente-2'"), "demo-negocio");
    // Customers linked to no business may still lack an origin; the count covers those with at
    // least one link.
    EXPECT_EQ(scalar("select count(*) from clientes c where id_negocio_origen is null and exists (select 1 from "
                     "clientes_negocio l where l.id_cliente = c.id)"),
              "0");
    const HttpReply own =
        rest("PATCH", "clientes?id=eq.demo-cliente-2", ownerToken("demo-dueno"), {{"email", "carlos@correo.mx"}});
    EXPECT_EQ(own.status, 200) << own.body;
    // PostgREST also answers 200 with an empty list when nothing matched, so the single row shows
    // that the change reached her.
    EXPECT_EQ(own.json().size(), 1u) << own.body;
}

} // namespace
} // namespace korvel::test
