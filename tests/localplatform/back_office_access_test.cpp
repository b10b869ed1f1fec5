// The back office by business and role: the platform's figures, the console's scope, the ledger's and the
// register's tables, who did it, system categories and the shared customer, tried over real HTTP with the
// tokens the program obtains (the sign-in's ID token, then mintsupabasejwt or a PIN through mintoperadorjwt).

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Id128 prints 32 hex digits with no braces or dashes, so the ids built from it go into URL
// filters, JSON bodies and SQL literals without escaping.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// A business with its staff (PIN per role), a terminal, a ledger and a register with rows to reach for.
struct Negocio {
    // The order of these fields is the order of the braced list in crearNegocio. All of them are
    // strings, so two swapped entries would still compile and only show up as odd replies in the
    // tests.
    std::string id;
    std::string owner;
    std::string terminal;
    std::string grupo;
    std::string corteAbierto;
    std::string corteCerrado;
    std::string venta;
    std::string categoriaSistema;
    std::string categoria;
    std::string ventaCredito;

    // The id is derived, not stored: crearNegocio inserts the staff rows under the same formula,
    // so a test can name a person without a lookup. For a business "neg-1f", staff("cajero") is
    // "neg-1f-cajero".
    std::string staff(const std::string& rol) const { return id + "-" + rol; }
};

// The PINs have to differ from one another and from the owner's, because a login sends the
// business and the PIN but no role. The key admin_erp is not a stored role: that person is saved
// as admin with acceso_erp on, which gives one administrator with console access and one without.
const std::map<std::string, std::string> kPins = {
    {"admin", "110011"}, {"cajero", "220022"}, {"mesero", "330033"}, {"cocinero", "500005"}, {"admin_erp", "440044"}};

// Seeds one business by writing to the database directly, without going through the API whose
// rules are under test. Each id comes from newId, so the two businesses of a run, and those left
// by earlier runs, do not collide.
Negocio crearNegocio() {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    const std::string base = "neg-" + newId();
    // The fixed suffixes tell the rows apart: -c1 is the open cut and -c0 the closed one, -cs the
    // system category and -ct the ordinary one, -v the paid sale and -vc the one on credit.
    Negocio n{base,         "uid-" + newId(), "term-" + newId(), base + "-g",  base + "-c1",
              base + "-c0", base + "-v",      base + "-cs",      base + "-ct", base + "-vc"};
    db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueña', 'admin')", {n.owner});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Fonda', $2)", {n.id, n.owner});
    // The first test expects to read these back as 350.50/1000/499.99 after its refused writes, so
    // a change here has to be made there too.
    db.exec("update negocios set deuda_plataforma = 350.50, limite_deuda = 1000, monto_suscripcion_mensual = 499.99 "
            "where id = $1",
            {n.id});
    // The business names its owner's profile and the profile names the business, so one half of
    // the circle has to be filled in afterwards.
    db.exec("update profiles set id_negocio = $1 where id = $2", {n.id, n.owner});
    // The owner is also a staff member, under the same id that signs in. Later tests name the
    // owner as the person who did something and expect that name to be kept.
    db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, pin_acceso, acceso_erp) "
            "values ($1, $2, 'Dueña', 'admin', '100001', true)",
            {n.owner, n.id});
    for (const auto& [rol, pin] : kPins) {
        // Only the job title is mapped. The staff id and the PIN keep the key admin_erp, so both
        // administrators exist side by side and differ in the acceso_erp flag written below.
        const std::string puesto = rol == "admin_erp" ? "admin" : rol;
        db.exec("insert into profiles (id, display_name, rol, id_negocio) values ($1, $2, $3, $4)",
                {n.staff(rol), rol, puesto, n.id});
        db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, roles, pin_acceso, acceso_erp) "
                "values ($1, $2, $3, $4, array[$4], $5, $6)",
                {n.staff(rol), n.id, rol, puesto, pin, rol == "admin_erp" ? "true" : "false"});
    }
    // The terminal has an identity of its own. PIN logins are sent with this uid's ID token, and
    // the next insert ties that uid to the business.
    db.exec("insert into profiles (id, rol, id_negocio) values ($1, 'terminal_base', $2)", {n.terminal, n.id});
    db.exec("insert into terminales_negocio (id_negocio, nombre, firebase_uid_terminal) values ($1, 'Caja', $2)",
            {n.id, n.terminal});
    // The balance is set by hand and is not the sum of the ledger rows below, which would be
    // 120.25 - 10.50 = 109.75. The ledger test relies on it being 689.50 still after those rows
    // and one more have been added.
    db.exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance) values ($1, $2, 'Caja chica', 689.50)",
            {n.grupo, n.id});
    // One system category and one ordinary one, alike in type and business, so that es_sistema is
    // what decides why the owner may delete the second and not the first.
    db.exec("insert into erp_categorias (id_categoria_erp, id_negocio, nombre, tipo, es_sistema) values "
            "($1, $3, 'Nómina', 'gasto', true), ($2, $3, 'Papelería', 'gasto', false)",
            {n.categoriaSistema, n.categoria, n.id});
    // The two rows are the count the read cases expect, and -t1 is the one that the refused edits
    // aim at.
    db.exec("insert into erp_transacciones (id_transaccion, id_negocio, id_grupo, tipo, monto, descripcion) values "
            "($1 || '-t1', $1, $2, 'ingreso', 120.25, 'Venta'), ($1 || '-t2', $1, $2, 'gasto', 10.50, 'Hielo')",
            {n.id, n.grupo});
    db.exec("insert into erp_nominas (id_nomina, id_negocio, id_empleado, sueldo_base, sueldo_neto) "
            "values ($1 || '-n', $1, $2, 2350.75, 2350.75)",
            {n.id, n.staff("cajero")});
    // Both cuts belong to the same cashier and differ in state, so when the cashier may change one
    // and not the other, ownership cannot be the reason.
    db.exec("insert into cortes_caja (id_corte, id_negocio, id_usuario, fondo_inicial, estado) values "
            "($1, $3, $4, 500, 'abierta'), ($2, $3, $4, 300, 'cerrada')",
            {n.corteAbierto, n.corteCerrado, n.id, n.staff("cajero")});
    // This movement took 50.25. The ledger cases use its id, ending in -m, as the key for a
    // balance change of 1000, far more than it can account for.
    db.exec("insert into movimientos_caja (id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo, concepto) "
            "values ($1 || '-m', $2, $1, $3, 50.25, 'entrada', 'Cambio')",
            {n.id, n.corteAbierto, n.staff("cajero")});
    db.exec("insert into ventas (id_venta, id_negocio, total, monto_pagado, estado_venta) "
            "values ($1, $2, 82.50, 82.50, 'Pagada')",
            {n.venta, n.id});
    // Charged on credit: paid, with $59.50 still owed.
    db.exec("insert into ventas (id_venta, id_negocio, total, monto_pagado, metodo_pago, estado_venta) "
            "values ($1, $2, 100, 40.50, 'credito', 'Pagada')",
            {n.ventaCredito, n.id});
    return n;
}

// Calls a function as the given user, with an ID token minted for that uid on each call. It
// follows the protocol of Firebase callable functions: arguments travel under "data", and callers
// read the answer under "result".
HttpReply callFunction(const std::string& name, const Json& data, const std::string& uid) {
    const LocalPlatform& platform = localPlatform();
    return httpRequest("POST", platform.firebaseFunctionsUrl.toStdString() + "/" + name,
                       {"Content-Type: application/json",
                        "Authorization: Bearer " + platform.mintIdToken(QString::fromStdString(uid)).toStdString()},
                       Json({{"data", data}}).dump(), 20000);
}

// Reads what a token states by decoding its middle segment; the signature is not checked. For
// "aa.bbb.cc" the dots are at 2 and 6, so it takes 6 - 2 - 1 = 3 characters from position 3. An
// empty token leaves nothing to parse and ends in an exception, which fails the test.
Json claimsOf(const std::string& jwt) {
    const auto first = jwt.find('.');
    const auto second = jwt.find('.', first + 1);
    const QByteArray payload = QByteArray::fromBase64(
        QByteArray::fromStdString(jwt.substr(first + 1, second - first - 1)), QByteArray::Base64UrlEncoding);
    return Json::parse(payload.toStdString());
}

// Tests get a token by signing in, send requests with it through rest, and then check the stored
// rows with scalar. Both businesses are shared by the whole suite, so what one test changes the
// next one finds. The ledger test compares absolute figures, such as a balance of 689.50, and so
// has to run before the tests that move money in that group; GoogleTest's default order, that of
// declaration, provides this.
class BackOfficeAccessTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, not before each one. The fixture has no
    // matching clean-up, so the rows stay in the database, and the random ids keep them out of the
    // way of later runs.
    static void SetUpTestSuite() {
        a = crearNegocio();
        b = crearNegocio();
    }

    // What the program holds after its owner signs in on a device.
    static std::string ownerToken(const Negocio& n) {
        const HttpReply reply = callFunction("mintsupabasejwt", Json::object(), n.owner);
        // ASSERT macros return without a value and cannot be used in a function that returns one.
        // A refused sign-in is therefore recorded here as a failure while the test carries on with
        // whatever the reply held.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json()["result"].value("jwt", "");
    }
    // What the program holds after a PIN on the business's terminal.
    static Json operatorLogin(const Negocio& n, const std::string& rol, bool esErp = false) {
        // The caller is the terminal, and the person is identified by the PIN alone: rol serves to
        // look up the PIN and to label a failure. esErp asks for the console scope. A role that is
        // not in kPins makes at() throw.
        const HttpReply reply = callFunction(
            "mintoperadorjwt", {{"idNegocio", n.id}, {"pin", kPins.at(rol)}, {"esErp", esErp}}, n.terminal);
        EXPECT_EQ(reply.status, 200) << rol << ": " << reply.body;
        // The whole result is returned, not just the token, because the renewal test also needs
        // operadorRefreshToken and esModoErp.
        return reply.json()["result"];
    }
    static std::string operatorToken(const Negocio& n, const std::string& rol, bool esErp = false) {
        return operatorLogin(n, rol, esErp).value("jwt", "");
    }
    // Turns the names used in the tests into tokens. A name not handled here is taken as a key of
    // kPins on business a, without the console scope. So "erp" and "admin_erp" are the same
    // person, with and without that scope. Each call signs in anew.
    static std::string token(const std::string& who) {
        if (who == "dueña") {
            return ownerToken(a);
        }
        if (who == "otro") {
            return ownerToken(b);
        }
        // There is no sign-in behind this one: the project's anonymous key is itself sent as the
        // bearer token.
        if (who == "anon") {
            return localPlatform().supabaseAnonKey.toStdString();
        }
        if (who == "erp") {
            return operatorToken(a, "admin_erp", true);
        }
        return operatorToken(a, who);
    }

    // The tests count the rows in PATCH and DELETE replies and read the stored row from POST
    // replies, so they depend on write requests answering with the rows they touched.
    static HttpReply rest(const std::string& method, const std::string& pathAndQuery, const std::string& jwt,
                          const std::string& body = {}) {
        return restRequest(localPlatform(), method, pathAndQuery, jwt, body);
    }

    // Reads the first column of the first row over a direct connection, with no caller's token
    // involved, so it shows what is stored and not what a role may see. Values are compared as
    // text, which makes the decimals count: "350.50" is not "350.5".
    static std::string scalar(const std::string& sql, const localplatform::PgParams& params) {
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        const localplatform::PgResult result = db.exec(sql, params);
        // A missing row and a null value give the same marker, so a row that vanished cannot pass
        // for an expected figure.
        return result.rows() == 0 || result.isNull(0, 0) ? std::string("<null>") : result.text(0, 0);
    }

    // Puts business a's ids in place of the markers, whoever the caller is; that is how "otro"
    // comes to reach for another business's rows. The closing bracket is part of each marker, so
    // <V> does not match inside <VC>. The text is taken by value, which leaves the case table as
    // written.
    static std::string fill(std::string text) {
        for (const auto& [name, value] :
             std::vector<std::pair<std::string, std::string>>{{"<N>", a.id},
                                                              {"<G>", a.grupo},
                                                              {"<C1>", a.corteAbierto},
                                                              {"<C0>", a.corteCerrado},
                                                              {"<V>", a.venta},
                                                              {"<VC>", a.ventaCredito},
                                                              {"<CS>", a.categoriaSistema},
                                                              {"<CT>", a.categoria},
                                                              {"<CAJERO>", a.staff("cajero")}}) {
            // The search resumes after the inserted value, so every occurrence is replaced and
            // replaced text is not scanned again for the same marker.
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
                text.replace(at, name.size(), value);
            }
        }
        return text;
    }

    // Business a is the one acted upon; b is the outsider whose owner should not get at it.
    static inline Negocio a;
    static inline Negocio b;
};

TEST_F(BackOfficeAccessTest, ThePlatformsFiguresAboutABusinessAreThePlatformsToWrite) {
    const std::string owner = ownerToken(a);
    // Each body is a request of its own, so one refused column cannot hide another that is let
    // through. The last one sends two columns together and has to be refused as a whole.
    for (const char* body :
         {R"({"deuda_plataforma":0})", R"({"limite_deuda":1000000})", R"({"monto_suscripcion_mensual":0})",
          R"({"ciclo_suscripcion_fin":"2099-01-01T00:00:00Z"})",
          R"({"suscripcion_pos_activa":true,"deuda_plataforma":0.01})"}) {
        const HttpReply reply = rest("PATCH", "negocios?id=eq." + a.id, owner, body);
        EXPECT_EQ(reply.status, 403) << body << ": " << reply.body;
        // 42501 is PostgreSQL's code for insufficient privilege. Checking it as well as the status
        // shows that the refusal came from the database's rules.
        EXPECT_EQ(reply.json().value("code", ""), "42501") << reply.body;
    }
    EXPECT_EQ(scalar("select deuda_plataforma || '/' || limite_deuda || '/' || monto_suscripcion_mensual "
                     "from negocios where id = $1",
                     {a.id}),
              "350.50/1000/499.99");
    // Its own columns stay the owner's, and a form that sends the figures as read is still saved.
    const HttpReply own =
        rest("PATCH", "negocios?id=eq." + a.id, owner, R"({"telefono":"5512340000","deuda_plataforma":350.50})");
    EXPECT_EQ(own.status, 200) << own.body;
    EXPECT_EQ(scalar("select telefono from negocios where id = $1", {a.id}), "5512340000");
    // A business registered through the API starts with the platform's figures, whatever it sends.
    const std::string nuevo = "neg-" + newId();
    const HttpReply alta = rest("POST", "negocios", owner,
                                Json({{"id", nuevo},
                                      {"nombre", "Otra"},
                                      {"id_profile", a.owner},
                                      {"deuda_plataforma", -500},
                                      {"limite_deuda", 1000000}})
                                    .dump());
    ASSERT_EQ(alta.status, 201) << alta.body;
    // In SQL, joining text with null gives null, so without coalesce an unset limit would turn the
    // whole answer into the null marker. "0/-" reads as a debt of 0 and no limit, in place of the
    // -500 and 1000000 that were sent.
    EXPECT_EQ(scalar("select deuda_plataforma || '/' || coalesce(limite_deuda::text, '-') from negocios where id = $1",
                     {nuevo}),
              "0/-");
}

TEST_F(BackOfficeAccessTest, ARenewalKeepsTheScopeItsPinGrantedAndNeverWidensIt) {
    // This person may use the console but does not ask for it at the PIN, which is what makes the
    // later request for it a widening.
    const Json login = operatorLogin(a, "admin_erp", false);
    // The default passed to value is the opposite of what is expected, here and in the checks
    // below, so a reply that lacks the field fails the test.
    ASSERT_FALSE(login.value("esModoErp", true));
    // The refresh token takes the place of the PIN. Asking for more scope is not an error: the
    // renewal is answered with 200, and the scope is simply not given.
    const HttpReply renewed = callFunction(
        "mintoperadorjwt",
        {{"idNegocio", a.id}, {"operadorRefreshToken", login.value("operadorRefreshToken", "")}, {"esErp", true}},
        a.terminal);
    ASSERT_EQ(renewed.status, 200) << renewed.body;
    const Json result = renewed.json()["result"];
    EXPECT_FALSE(result.value("esModoErp", true)) << renewed.body;
    // The flag in the reply only informs the program; the claim inside the token is what travels
    // with later requests, so both have to say no.
    EXPECT_FALSE(claimsOf(result.value("jwt", "")).value("es_erp", true));
    // That token moves no money between groups.
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    // The destination group has to exist, or the refusal below could be about a missing group and
    // not about the scope.
    db.exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance) values ($1 || '-g2', $1, 'Banco', 0) "
            "on conflict do nothing",
            {a.id});
    // The source group holds 689.50, enough for the 500 asked, so lack of funds cannot explain the
    // refusal either.
    const HttpReply moved = rest("POST", "rpc/fn_erp_transferir_fondos", result.value("jwt", ""),
                                 Json({{"p_id_negocio", a.id},
                                       {"p_id_grupo_origen", a.grupo},
                                       {"p_id_grupo_destino", a.id + "-g2"},
                                       {"p_monto", 500},
                                       {"p_nota", ""},
                                       {"p_id_usuario", a.staff("admin_erp")},
                                       {"p_id_salida", newId()},
                                       {"p_id_entrada", newId()},
                                       {"p_fecha", nullptr},
                                       {"p_marca", nullptr}})
                                     .dump());
    EXPECT_EQ(moved.status, 403) << moved.body;
    EXPECT_EQ(scalar("select balance from grupos_negocio where id_grupo = $1", {a.id + "-g2"}), "0");

    // Granted with the ERP PIN, a renewal keeps the scope, or gives it up when asked; it never comes back.
    const Json erp = operatorLogin(a, "admin_erp", true);
    ASSERT_TRUE(erp.value("esModoErp", false));
    // Merges the extra fields into the request, so an empty object means that esErp is not sent at
    // all, which is a different case from sending false. Each renewal below uses the refresh token
    // returned by the one before it.
    const auto renew = [&](const std::string& refresh, const Json& extra) {
        Json data = {{"idNegocio", a.id}, {"operadorRefreshToken", refresh}};
        data.update(extra);
        return callFunction("mintoperadorjwt", data, a.terminal).json()["result"];
    };
    const Json kept = renew(erp.value("operadorRefreshToken", ""), Json::object());
    EXPECT_TRUE(kept.value("esModoErp", false));
    const Json dropped = renew(kept.value("operadorRefreshToken", ""), {{"esErp", false}});
    EXPECT_FALSE(dropped.value("esModoErp", true));
    // The token used here comes from the renewal that gave the scope up. The original PIN login
    // did have it, so this shows that the narrower scope is what gets carried forward.
    EXPECT_FALSE(renew(dropped.value("operadorRefreshToken", ""), {{"esErp", true}}).value("esModoErp", true));
}

// Runs a table of requests, one caller and one action each, then reads the database to confirm
// that the refused ones left no trace and the accepted ones were stored.
TEST_F(BackOfficeAccessTest, EachRoleReadsAndWritesTheLedgerAndTheRegisterAsItsPartsSay) {
    // A refusal takes two forms. A role that can see a row but may not change it gets 403; a role
    // that cannot see it gets 200 with no rows, since its filter matches nothing. This is why rows
    // matters next to status; -1 leaves the count unchecked.
    struct Case {
        std::string who; // cocinero, mesero, cajero, admin (PIN on the terminal), erp (console scope), dueña, otro
        std::string method;
        std::string path;
        std::string body;
        long status;
        int rows = -1; // for an answer of 200: how many rows it carries
    };
    // The order of the cases matters. The reads come first, while the counts are still the seeded
    // ones: two ledger rows and one payroll row. The console creates the supplier <N>-p before the
    // cook tries to delete it, and the payments on the credit sale build on each other.
    const std::vector<Case> cases = {
        // Salaries and the ledger are not the kitchen's or the floor's to read.
        {"cocinero", "GET", "erp_nominas?id_negocio=eq.<N>", "", 200, 0},
        {"cocinero", "GET", "erp_transacciones?id_negocio=eq.<N>", "", 200, 0},
        {"mesero", "GET", "erp_nominas?id_negocio=eq.<N>", "", 200, 0},
        {"mesero", "GET", "grupos_negocio?id_negocio=eq.<N>", "", 200, 0},
        {"cajero", "GET", "erp_nominas?id_negocio=eq.<N>", "", 200, 1},
        {"cajero", "GET", "erp_transacciones?id_negocio=eq.<N>", "", 200, 2},
        {"cajero", "GET", "proveedores?id_negocio=eq.<N>", "", 200, 0},
        {"otro", "GET", "erp_transacciones?id_negocio=eq.<N>", "", 200, 0},
        {"anon", "GET", "erp_transacciones?id_negocio=eq.<N>", "", 401},
        {"dueña", "GET", "erp_transacciones?id_negocio=eq.<N>", "", 200, 2},
        // A group's balance moves only with money, through its procedures. A role that cannot read the ledger
        // finds no row to change.
        {"cocinero", "PATCH", "grupos_negocio?id_grupo=eq.<G>", R"({"balance":1689.50})", 200, 0},
        {"cajero", "PATCH", "grupos_negocio?id_grupo=eq.<G>", R"({"balance":1689.50})", 403},
        {"dueña", "PATCH", "grupos_negocio?id_grupo=eq.<G>", R"({"balance":1689.50})", 403},
        {"erp", "PATCH", "grupos_negocio?id_grupo=eq.<G>", R"({"balance":1689.50})", 403},
        {"dueña", "POST", "grupos_negocio", R"({"id_negocio":"<N>","nombre":"Regalo","balance":1000})", 403},
        {"erp", "PATCH", "grupos_negocio?id_grupo=eq.<G>", R"({"nombre":"Caja chica 1"})", 200, 1},
        {"cocinero", "POST", "rpc/fn_mover_balance_credito",
         R"({"p_id_negocio":"<N>","p_id_grupo":"<G>","p_cambio":1000,"p_clave":"<N>-m/grupo/0"})", 403},
        {"cajero", "POST", "rpc/fn_mover_balance_credito",
         R"({"p_id_negocio":"<N>","p_id_grupo":"<G>","p_cambio":1000,"p_clave":"<N>-m/grupo/0"})", 403},
        // Nobody but the ledger's writers deletes or rewrites its rows.
        {"cocinero", "DELETE", "erp_transacciones?id_negocio=eq.<N>", "", 200, 0},
        {"mesero", "DELETE", "erp_nominas?id_negocio=eq.<N>", "", 200, 0},
        {"cajero", "DELETE", "erp_nominas?id_negocio=eq.<N>", "", 403},
        {"cajero", "PATCH", "erp_transacciones?id_transaccion=eq.<N>-t1", R"({"monto":0.01})", 403},
        {"cocinero", "POST", "erp_transacciones",
         R"({"id_transaccion":"<N>-x1","id_negocio":"<N>","tipo":"gasto","monto":5000})", 403},
        {"cocinero", "POST", "rpc/fn_erp_registrar_transaccion",
         R"({"p_transaccion":{"id_transaccion":"<N>-x2","id_negocio":"<N>","tipo":"ingreso","monto":1000,"id_grupo":"<G>"}})",
         403},
        {"cajero", "POST", "rpc/fn_erp_registrar_transaccion",
         R"({"p_transaccion":{"id_transaccion":"<N>-t1","id_negocio":"<N>","tipo":"ingreso","monto":1000,"id_grupo":"<G>"},"p_edicion":true})",
         403},
        {"cocinero", "POST", "proveedores", R"({"id_negocio":"<N>","nombre":"Hielo"})", 403},
        {"erp", "POST", "proveedores", R"({"id_proveedor":"<N>-p","id_negocio":"<N>","nombre":"Hielo"})", 201},
        {"cocinero", "POST", "rpc/fn_erp_eliminar_proveedor", R"({"p_id_proveedor":"<N>-p"})", 403},
        // The cashier books what the counter's flows book.
        {"cajero", "POST", "erp_transacciones",
         R"({"id_transaccion":"<N>-t3","id_negocio":"<N>","id_grupo":"<G>","tipo":"ingreso","monto":10.50})", 201},
        {"cajero", "POST", "erp_categorias", R"({"id_negocio":"<N>","nombre":"Abono Crédito","tipo":"ingreso"})", 201},
        // The register: the roles that charge write it; a closed cut is the administrators'.
        {"cocinero", "PATCH", "cortes_caja?id_corte=eq.<C1>", R"({"fondo_inicial":0,"efectivo_contado":0})", 403},
        {"mesero", "PATCH", "cortes_caja?id_corte=eq.<C1>", R"({"fondo_inicial":0})", 403},
        {"cocinero", "DELETE", "movimientos_caja?id_negocio=eq.<N>", "", 403},
        {"cajero", "DELETE", "movimientos_caja?id_negocio=eq.<N>", "", 403},
        {"cocinero", "POST", "movimientos_caja",
         R"({"id_corte":"<C1>","id_negocio":"<N>","id_usuario":"<CAJERO>","monto":5000,"tipo":"salida","concepto":"Retiro"})",
         403},
        {"cajero", "POST", "movimientos_caja",
         R"({"id_movimiento":"<N>-m2","id_corte":"<C1>","id_negocio":"<N>","monto":5000,"tipo":"salida","concepto":"Retiro"})",
         201},
        {"cajero", "PATCH", "cortes_caja?id_corte=eq.<C0>", R"({"fondo_inicial":0})", 403},
        {"cajero", "PATCH", "cortes_caja?id_corte=eq.<C1>", R"({"fondo_inicial":520.75})", 200, 1},
        {"dueña", "PATCH", "cortes_caja?id_corte=eq.<C0>", R"({"fondo_inicial":300.25})", 200, 1},
        {"cocinero", "POST", "cajitas_propinas", R"({"id_negocio":"<N>","nombre":"Cocina"})", 403},
        {"otro", "PATCH", "cortes_caja?id_corte=eq.<C1>", R"({"fondo_inicial":0})", 200, 0},
        // A paid sale keeps its amounts.
        {"mesero", "PATCH", "ventas?id_venta=eq.<V>", R"({"total":0.50,"monto_pagado":0.50})", 403},
        {"cajero", "PATCH", "ventas?id_venta=eq.<V>", R"({"total":0.50,"monto_pagado":0.50})", 403},
        {"dueña", "PATCH", "ventas?id_venta=eq.<V>", R"({"total":0.50})", 403},
        {"cajero", "PATCH", "ventas?id_venta=eq.<V>", R"({"estado_pedido":"entregado"})", 200, 1},
        // A sale on credit takes payments on account: what was paid rises, up to the total, and nothing else.
        {"cocinero", "PATCH", "ventas?id_venta=eq.<VC>", R"({"monto_pagado":50.50})", 403},
        {"cajero", "PATCH", "ventas?id_venta=eq.<VC>", R"({"monto_pagado":100.01})", 403},
        {"cajero", "PATCH", "ventas?id_venta=eq.<VC>", R"({"monto_pagado":50.50,"total":50.50})", 403},
        {"mesero", "PATCH", "ventas?id_venta=eq.<VC>", R"({"monto_pagado":50.51})", 200, 1},
        {"cajero", "PATCH", "ventas?id_venta=eq.<VC>", R"({"monto_pagado":0.50})", 403},
        {"cajero", "PATCH", "ventas?id_venta=eq.<VC>", R"({"monto_pagado":100,"monto_recibido":100,"cambio":0})", 200,
         1},
        {"dueña", "PATCH", "ventas?id_venta=eq.<VC>", R"({"monto_pagado":99})", 403},
        // System categories stay.
        {"erp", "DELETE", "erp_categorias?id_categoria_erp=eq.<CS>", "", 403},
        {"dueña", "DELETE", "erp_categorias?id_categoria_erp=eq.<CS>", "", 403},
        {"dueña", "DELETE", "erp_categorias?id_categoria_erp=eq.<CT>", "", 200, 1},
    };
    // One sign-in per caller serves all of that caller's cases. The checks after the loop also
    // take the cashier's token from here, which works because the cashier appears in the table.
    std::map<std::string, std::string> tokens;
    for (const Case& c : cases) {
        if (!tokens.count(c.who)) {
            tokens[c.who] = token(c.who);
        }
        const HttpReply reply = rest(c.method, fill(c.path), tokens[c.who], fill(c.body));
        // The label shows the path and body with their markers, so a failure can be found in the
        // table by its text.
        const std::string label = c.who + " " + c.method + " " + c.path + " " + c.body + ": " + reply.body;
        EXPECT_EQ(reply.status, c.status) << label;
        // The code is looked up only when the reply really is a 403; otherwise the status check
        // above has already reported the mismatch, and the body may not be an error object at all.
        if (c.status == 403 && reply.status == 403) {
            EXPECT_EQ(reply.json().value("code", ""), "42501") << label;
        }
        if (c.status == 200 && c.rows >= 0) {
            EXPECT_EQ(reply.json().size(), static_cast<size_t>(c.rows)) << label;
        }
    }
    // The cashier's accepted row of 10.50 names this group, yet the balance stays put: writing a
    // ledger row directly does not move money, only the procedures do.
    EXPECT_EQ(scalar("select balance from grupos_negocio where id_grupo = $1", {a.grupo}), "689.50");
    // Two seeded rows plus the cashier's -t3 make three. The refused -x1 and -x2 are not there,
    // and the cook's delete, answered with 200, removed nothing.
    EXPECT_EQ(scalar("select count(*) from erp_transacciones where id_negocio = $1", {a.id}), "3");
    EXPECT_EQ(scalar("select count(*) from erp_nominas where id_negocio = $1", {a.id}), "1");
    // The open cut went from 500 to 520.75 by the cashier's hand, and the closed one below from
    // 300 to 300.25 by the owner's. The zeros sent by the others were not stored.
    EXPECT_EQ(scalar("select fondo_inicial from cortes_caja where id_corte = $1", {a.corteAbierto}), "520.75");
    EXPECT_EQ(scalar("select fondo_inicial from cortes_caja where id_corte = $1", {a.corteCerrado}), "300.25");
    EXPECT_EQ(scalar("select total || '/' || monto_pagado from ventas where id_venta = $1", {a.venta}), "82.50/82.50");
    // The amount paid starts at 40.50 of 100. 100.01 is refused as above the total, 50.51 is
    // taken, 0.50 is refused as a step back, and 100 settles the sale. The owner's 99 would lower
    // it again and is refused, which leaves 100/100.
    EXPECT_EQ(scalar("select total || '/' || monto_pagado from ventas where id_venta = $1", {a.ventaCredito}),
              "100/100");
    EXPECT_EQ(scalar("select count(*) from erp_categorias where id_categoria_erp = $1", {a.categoriaSistema}), "1");
    EXPECT_EQ(scalar("select count(*) from proveedores where id_proveedor = $1", {a.id + "-p"}), "1");
    // A business's tip jars in the global settings are its own.
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    db.exec("insert into configuraciones_globales (clave, valor) values ('cajitas_propinas_' || $1, '[]')", {a.id});
    // The other business gets an empty list, not an error: the row is hidden from it, while the
    // cashier of business a finds it with the same query.
    EXPECT_EQ(rest("GET", "configuraciones_globales?clave=eq.cajitas_propinas_" + a.id, token("otro")).json().size(),
              0u);
    EXPECT_EQ(rest("GET", "configuraciones_globales?clave=eq.cajitas_propinas_" + a.id, tokens["cajero"]).json().size(),
              1u);
    // The cashier's withdrawal is in the cashier's name, taken from the token.
    EXPECT_EQ(scalar("select id_usuario from movimientos_caja where id_movimiento = $1", {a.id + "-m2"}),
              a.staff("cajero"));
}

TEST_F(BackOfficeAccessTest, ACreditPaymentMovesAGroupByTheMoneyItsMovementTookOnce) {
    const std::string cajero = token("cajero");
    // The id is chosen here because the key of the balance change is built from it, as the id
    // followed by /grupo/0. That is how the procedure can tie the change to a movement and to the
    // money it took.
    const std::string movimiento = a.id + "-abono";
    ASSERT_EQ(rest("POST", "movimientos_caja", cajero,
                   Json({{"id_movimiento", movimiento},
                         {"id_corte", a.corteAbierto},
                         {"id_negocio", a.id},
                         {"monto", 150.75},
                         {"tipo", "entrada"},
                         {"concepto", "Abono a crédito"}})
                       .dump())
                  .status,
              201);
    // The amount and the key vary separately, so the same key can be sent with too much money,
    // with the right amount, and once more.
    const auto mover = [&](double cambio, const std::string& clave) {
        return rest(
            "POST", "rpc/fn_mover_balance_credito", cajero,
            Json({{"p_id_negocio", a.id}, {"p_id_grupo", a.grupo}, {"p_cambio", cambio}, {"p_clave", clave}}).dump());
    };
    // The group is shared with the other tests, so the starting balance is read and not assumed.
    const std::string antes = scalar("select balance from grupos_negocio where id_grupo = $1", {a.grupo});
    EXPECT_EQ(mover(1000, movimiento + "/grupo/0").status, 403); // more than the movement took
    // Same key as the refused attempt just before: a refusal must not use the key up, or the
    // rightful change could never be made.
    const HttpReply first = mover(150.75, movimiento + "/grupo/0");
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_TRUE(first.json().value("movido", false)) << first.body;
    // A repeat, such as a program sends when it did not get the first answer, is accepted and
    // reported as repeated, not treated as an error.
    const HttpReply repeat = mover(150.75, movimiento + "/grupo/0");
    ASSERT_EQ(repeat.status, 200) << repeat.body;
    EXPECT_TRUE(repeat.json().value("repetido", false)) << repeat.body;
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    // The earlier balance comes back in as text, hence the cast. From 689.50 the balance becomes
    // 840.25, a difference of 150.75; if the repeat had counted too, the difference would be
    // 301.50.
    EXPECT_EQ(scalar("select balance - $2::numeric from grupos_negocio where id_grupo = $1", {a.grupo, antes}),
              "150.75");
}

TEST_F(BackOfficeAccessTest, WhoDidItIsTheCallerOfTheProcedure) {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    db.exec("insert into productos (id, id_negocio, nombre, precio_base, en_stock) values ($1 || '-prod', $1, 'Tamal', "
            "20, 10) on conflict do nothing",
            {a.id});
    // The user is passed as Json so that it can be an id or null. Each call gets a new p_id_merma,
    // which makes it a separate loss, and p_descontar_stock is off, so no call asks for stock to
    // be taken.
    const auto merma = [&](const std::string& jwt, const Json& usuario) {
        return rest("POST", "rpc/registrar_merma_transaccional", jwt,
                    Json({{"p_id_negocio", a.id},
                          {"p_id_grupo", nullptr},
                          {"p_id_producto", a.id + "-prod"},
                          {"p_id_variante", nullptr},
                          {"p_cantidad", 1},
                          {"p_costo_unitario", 10.50},
                          {"p_motivo", "caducado"},
                          {"p_notas", ""},
                          {"p_descontar_stock", false},
                          {"p_id_usuario", usuario},
                          {"p_fecha", "2026-03-01"},
                          {"p_id_merma", newId()}})
                        .dump());
    };
    const std::string erp = token("erp");
    // The console is an administrator's: it records the staff member it names, else itself.
    const HttpReply ajeno = merma(erp, a.staff("cajero"));
    ASSERT_EQ(ajeno.status, 200) << ajeno.body;
    EXPECT_EQ(ajeno.json().value("id_usuario", ""), a.staff("cajero")) << ajeno.body;
    // With nobody named, the loss goes to the person whose PIN produced the token, not to the
    // terminal it was typed on.
    const HttpReply anonimo = merma(erp, nullptr);
    ASSERT_EQ(anonimo.status, 200) << anonimo.body;
    EXPECT_EQ(anonimo.json().value("id_usuario", ""), a.staff("admin_erp")) << anonimo.body;
    const HttpReply propio = merma(erp, a.staff("admin_erp"));
    ASSERT_EQ(propio.status, 200) << propio.body;
    // An administrator records a loss a staff member reported.
    const HttpReply dueña = merma(ownerToken(a), a.staff("cocinero"));
    ASSERT_EQ(dueña.status, 200) << dueña.body;
    EXPECT_EQ(dueña.json().value("id_usuario", ""), a.staff("cocinero"));
    // This uid was made up on the spot and belongs to no one. The loss is still recorded, under
    // the caller's own id, so an unknown name is replaced and not refused.
    const HttpReply extraño = merma(ownerToken(a), "uid-" + newId());
    ASSERT_EQ(extraño.status, 200) << extraño.body;
    EXPECT_EQ(extraño.json().value("id_usuario", ""), a.owner);
    // A transfer in a staff member's name, by an administrator, is that member's.
    db.exec("insert into grupos_negocio (id_grupo, id_negocio, nombre) values ($1 || '-g3', $1, 'Ahorro') "
            "on conflict do nothing",
            {a.id});
    // The same administrator was refused this procedure in the renewal test with a token that
    // lacked the console scope; with the scope it goes through. The name sent is the owner's, not
    // that of the token's holder.
    const HttpReply transfer = rest("POST", "rpc/fn_erp_transferir_fondos", erp,
                                    Json({{"p_id_negocio", a.id},
                                          {"p_id_grupo_origen", a.grupo},
                                          {"p_id_grupo_destino", a.id + "-g3"},
                                          {"p_monto", 1},
                                          {"p_nota", ""},
                                          {"p_id_usuario", a.owner},
                                          {"p_id_salida", newId()},
                                          {"p_id_entrada", newId()},
                                          {"p_fecha", nullptr},
                                          {"p_marca", nullptr}})
                                        .dump());
    ASSERT_EQ(transfer.status, 200) << transfer.body;
    EXPECT_EQ(transfer.json()["salida"].value("id_usuario", ""), a.owner) << transfer.body;
    // The device's own account names nobody but itself or the business's staff.
    const HttpReply foreign = rest("POST", "movimientos_caja", ownerToken(a),
                                   Json({{"id_corte", a.corteAbierto},
                                         {"id_negocio", a.id},
                                         {"id_usuario", b.owner},
                                         {"monto", 10.50},
                                         {"tipo", "entrada"},
                                         {"concepto", "Cambio"}})
                                       .dump());
    ASSERT_EQ(foreign.status, 201) << foreign.body;
    // The other business's owner is a real account but not staff here, so the movement is accepted
    // and the name replaced by the caller's. Inserts answer with a list of rows, hence the [0].
    EXPECT_EQ(foreign.json()[0].value("id_usuario", ""), a.owner) << foreign.body;
    // The closing screen opens a register for the cashier an administrator chose; a cashier opens only their own.
    const auto abrir = [&](const std::string& jwt, const std::string& para) {
        return rest("POST", "cortes_caja", jwt,
                    Json({{"id_corte", newId()}, {"id_negocio", a.id}, {"id_usuario", para}, {"fondo_inicial", 150.50}})
                        .dump());
    };
    const HttpReply elegido = abrir(ownerToken(a), a.staff("mesero"));
    ASSERT_EQ(elegido.status, 201) << elegido.body;
    EXPECT_EQ(elegido.json()[0].value("id_usuario", ""), a.staff("mesero")) << elegido.body;
    const HttpReply porOtro = abrir(erp, a.staff("admin"));
    ASSERT_EQ(porOtro.status, 201) << porOtro.body;
    EXPECT_EQ(porOtro.json()[0].value("id_usuario", ""), a.staff("admin")) << porOtro.body;
}

TEST_F(BackOfficeAccessTest, AnotherBusinessSellsToACustomerButNeverRewritesHer) {
    // The number added is between 0 and 89999998, so the sum always has eight digits and the phone
    // ten. It is random because customers are shared and found by phone: with a fixed number, a
    // second run would find the customer that the first one had already renamed.
    const std::string phone = "55" + std::to_string(10000000 + QRandomGenerator::global()->bounded(89999999));
    const std::string tokenA = ownerToken(a);
    const std::string tokenB = ownerToken(b);
    const HttpReply created =
        rest("POST", "rpc/fn_get_or_create_cliente", tokenA, Json({{"p_telefono", phone}, {"p_nombre", "Ana"}}).dump());
    ASSERT_EQ(created.status, 200) << created.body;
    // The procedure answers with a bare JSON string, the customer's id, which converts straight to
    // std::string; any other kind of value would throw.
    const std::string ana = created.json();
    // Same phone, different name: the second business gets the existing customer back, and the
    // name it sent must not replace hers, which the read further down confirms.
    const HttpReply found = rest("POST", "rpc/fn_get_or_create_cliente", tokenB,
                                 Json({{"p_telefono", phone}, {"p_nombre", "probe"}}).dump());
    ASSERT_EQ(found.status, 200) << found.body;
    EXPECT_EQ(found.json(), ana);
    // One column per body, so each column has to be refused on its own account.
    for (const Json& body : {Json{{"nombre_completo", "probe"}}, Json{{"telefono", "5500000000"}},
                             Json{{"email", "x@example.com"}}, Json{{"saldo_tolm", 1000}}}) {
        const HttpReply reply = rest("PATCH", "clientes?id=eq." + ana, tokenB, body.dump());
        EXPECT_EQ(reply.status, 403) << body.dump() << ": " << reply.body;
    }
    // The procedure is a second way to the same column, so it has to refuse the other business
    // just as the direct write does.
    EXPECT_EQ(rest("POST", "rpc/fn_actualizar_nombre_cliente", tokenB,
                   Json({{"p_id_cliente", ana}, {"p_nuevo_nombre", "probe"}}).dump())
                  .status,
              403);
    EXPECT_EQ(scalar("select nombre_completo || '/' || telefono from clientes where id = $1", {ana}), "Ana/" + phone);
    // B still sells to her and keeps its own records of her.
    EXPECT_EQ(rest("POST", "puntos_fidelidad_cliente", tokenB,
                   Json({{"id_cliente", ana}, {"id_negocio", b.id}, {"puntos_saldo", 15}}).dump())
                  .status,
              201);
    // Her business of origin still renames her.
    const HttpReply renamed = rest("PATCH", "clientes?id=eq." + ana, tokenA, R"({"nombre_completo":"Ana López"})");
    EXPECT_EQ(renamed.status, 200) << renamed.body;
    // The status alone would not prove the change, since a PATCH that matches no visible row is
    // also answered with 200.
    EXPECT_EQ(scalar("select nombre_completo from clientes where id = $1", {ana}), "Ana López");
}

} // namespace
} // namespace korvel::test
