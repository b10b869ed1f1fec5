// Nobody acts beyond their business or role: the phone link, customers, staff roles, unfiltered writes and
// the guessing limits, tried over real HTTP with the tokens the program gets.

#include "app/core/services/pin_hash_helper.h"
#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUuid>

#include <gtest/gtest.h>

#include <future>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Id128 prints the UUID as 32 hex digits without braces or dashes, so the id can go straight into
// a URL filter and take suffixes such as "-p". A fresh id per call keeps businesses apart that
// share one database.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// Built as text, so leading zeros stay and the length is exactly `count`; a zero or negative count
// gives an empty string.
std::string randomDigits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + QRandomGenerator::global()->bounded(10));
    }
    return digits;
}

// The generated keys of one seeded business. The rest of its rows have ids derived from `id` by
// suffix ("-p", "-pv", "-c", "-v", or "-" and a role), so tests rebuild those instead of storing
// them.
struct Business {
    std::string id;
    std::string owner;
    // Stored as +52 and ten digits; substr(3) leaves the ten national digits.
    std::string ownerPhone;
    // Serves both as the terminal's profile id and as its firebase_uid_terminal, and is the `sub`
    // of the terminal's token.
    std::string terminal;
};

// The key is the role and also the employee's shown name. The PINs differ from each other and from
// the owner's 123456, so a PIN names one employee; tests repeat some of them as literals, so
// change both together.
const std::map<std::string, std::string> kStaffPins = {
    {"admin", "100001"}, {"cajero", "200002"}, {"mesero", "300003"}, {"cocinero", "400004"}};

// Must match the ids makeBusiness inserts. It makes a string for whatever role it gets: "owner" or
// "terminal" gives an id with no employee row behind it.
std::string staffId(const Business& b, const std::string& rol) {
    return b.id + "-" + rol;
}

// Seeds one complete business through direct SQL, past the HTTP rules under test. Tests count on
// its contents: five employee rows, two of them admin (the owner and the "admin" employee), and
// the prices and stock written below.
Business makeBusiness(localplatform::PgConnection& db) {
    Business b{"neg-" + newId(), "uid-" + newId(), "+5255" + randomDigits(8), "term_" + newId()};
    // The owner's profile and the business name each other, so the profile goes in first without
    // id_negocio and the update below closes the circle once the business exists.
    db.exec("insert into profiles (id, display_name, rol, telefono) values ($1, 'Dueña', 'admin', $2)",
            {b.owner, b.ownerPhone});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Taquería', $2)", {b.id, b.owner});
    db.exec("update profiles set id_negocio = $1 where id = $2", {b.id, b.owner});
    // The owner is an employee too, with the owner's uid as row id and a PIN of its own; the phone
    // link test follows this row to the new uid.
    db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, pin_acceso) "
            "values ($1, $2, 'Dueña', 'admin', '123456')",
            {b.owner, b.id});
    for (const auto& [rol, pin] : kStaffPins) {
        const std::string id = staffId(b, rol);
        db.exec("insert into profiles (id, display_name, rol, id_negocio) values ($1, $2, $2, $3)", {id, rol, b.id});
        db.exec(
            "insert into empleados_negocio (id, id_negocio, nombre_pos, rol, pin_acceso) values ($1, $2, $3, $3, $4)",
            {id, b.id, rol, pin});
    }
    // The terminal gets a profile but no employee row, so it does not count among the five
    // employees.
    db.exec("insert into profiles (id, rol, id_negocio) values ($1, 'terminal_base', $2)", {b.terminal, b.id});
    db.exec("insert into terminales_negocio (id_negocio, nombre, firebase_uid_terminal) values ($1, 'Caja', $2)",
            {b.id, b.terminal});
    // The ids are built in SQL from the business id: for "neg-1" the product is "neg-1-p" and its
    // variant "neg-1-pv".
    db.exec("insert into productos (id, id_negocio, nombre, precio_base, en_stock) values ($1 || '-p', $1, 'Taco', "
            "25.50, 10)",
            {b.id});
    db.exec("insert into producto_variantes (id_variante, id_producto, nombre_variante, precio, stock) "
            "values ($1 || '-pv', $1 || '-p', 'Grande', 30.25, 4)",
            {b.id});
    db.exec("insert into categorias (id_categoria, id_negocio, nombre) values ($1 || '-c', $1, 'Tacos')", {b.id});
    db.exec("insert into ventas (id_venta, id_negocio, total, monto_pagado) values ($1 || '-v', $1, 10.50, 10.50)",
            {b.id});
    return b;
}

// `a` and `b` are seeded once and shared by the tests of this fixture, so what one test changes in
// them stays for the next. Tests that move the ownership or lock the PIN out make a business of
// their own instead.
class AccessRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        a = makeBusiness(db);
        b = makeBusiness(db);
    }

    static std::string token(const Json& claims) { return localPlatform().mintToken(claims).toStdString(); }
    static std::string ownerToken(const Business& x) {
        return localPlatform()
            .mintBackendToken(QString::fromStdString(x.owner), QString::fromStdString(x.id))
            .toStdString();
    }
    // Says is_terminal but names no employee or role, which is what sets it apart from
    // operatorToken for the same device.
    static std::string terminalToken(const Business& x) {
        return token({{"sub", x.terminal}, {"role", "authenticated"}, {"id_negocio", x.id}, {"is_terminal", true}});
    }
    // What mintoperadorjwt gives after a PIN login on the business's terminal.
    static std::string operatorToken(const Business& x, const std::string& rol) {
        return token({{"sub", staffId(x, rol)},
                      {"role", "authenticated"},
                      {"id_negocio", x.id},
                      {"is_terminal", true},
                      {"id_empleado", staffId(x, rol)},
                      {"rol_app", rol}});
    }

    // Sends to the shared platform with the given token. Errors come back as a status and body for
    // the test to judge.
    static HttpReply rest(const std::string& method, const std::string& pathAndQuery, const std::string& jwt,
                          const std::string& body = {}) {
        return restRequest(localPlatform(), method, pathAndQuery, jwt, body);
    }

    static HttpReply callFunction(const std::string& name, const Json& data, const std::string& uid) {
        const LocalPlatform& platform = localPlatform();
        return httpRequest("POST", platform.firebaseFunctionsUrl.toStdString() + "/" + name,
                           {"Content-Type: application/json",
                            "Authorization: Bearer " + platform.mintIdToken(QString::fromStdString(uid)).toStdString()},
                           Json({{"data", data}}).dump(), 20000);
    }

    // Reads the first column of the first row as text straight from the database, so a test sees
    // what was stored and not what a token may see. No row and an SQL null both give "<null>",
    // which makes a failed comparison readable. Values compare as PostgreSQL prints them: "10.50",
    // "f".
    static std::string scalar(const std::string& sql, const localplatform::PgParams& params) {
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        const localplatform::PgResult result = db.exec(sql, params);
        return result.rows() == 0 || result.isNull(0, 0) ? std::string("<null>") : result.text(0, 0);
    }

    static inline Business a;
    static inline Business b;
};

TEST_F(AccessRulesTest, AForeignNumberEndingInTheSameDigitsLinksNothing) {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    // A business of its own, because the last link below moves the ownership to another uid.
    const Business x = makeBusiness(db);
    // `verified` is the phone the caller's token carries, `phone` the one it asks to link.
    const auto link = [](const std::string& uid, const std::string& verified, const std::string& phone) {
        return rest("POST", "rpc/fn_vincular_perfil_telefono",
                    token({{"sub", uid}, {"role", "authenticated"}, {"phone_number", verified}}),
                    Json({{"p_nuevo_uid", uid}, {"p_telefono", phone}}).dump());
    };
    // +1 and the same ten digits as +52 55 ...: another person.
    const std::string foreign = "+1" + x.ownerPhone.substr(3);
    const std::string intruder = "uid-" + newId();
    const HttpReply refused = link(intruder, foreign, foreign);
    // Asking for one's own verified number is allowed, so the answer is 200; null says that no
    // profile was linked to it.
    EXPECT_EQ(refused.status, 200) << refused.body;
    EXPECT_TRUE(refused.json().is_null()) << refused.body;
    EXPECT_EQ(scalar("select id_profile from negocios where id = $1", {x.id}), x.owner);
    // Now the caller asks for the owner's number while the token still carries the foreign one;
    // that mismatch is an error and not an empty answer.
    const HttpReply asOwner = link(intruder, foreign, x.ownerPhone);
    EXPECT_EQ(asOwner.status, 403) << "the token's phone is " << foreign << ": " << asOwner.body;

    // The owner signing in by phone on a new device links, and the owner's offline PIN still works there.
    const std::string newUid = "uid-" + newId();
    // The token carries the full +52 number and the request just the ten digits, which must still
    // count as the same phone.
    const HttpReply linked = link(newUid, x.ownerPhone, x.ownerPhone.substr(3));
    ASSERT_EQ(linked.status, 200) << linked.body;
    EXPECT_EQ(linked.json(), newUid);
    // The business now belongs to the new uid, where the two earlier tries had left it with the
    // old one.
    EXPECT_EQ(scalar("select id_profile from negocios where id = $1", {x.id}), newUid);
    const std::string device =
        localPlatform().mintBackendToken(QString::fromStdString(newUid), QString::fromStdString(x.id)).toStdString();
    const HttpReply staff = rest("POST", "rpc/fn_listar_empleados_pos", device, Json({{"p_id_negocio", x.id}}).dump());
    ASSERT_EQ(staff.status, 200) << staff.body;
    std::optional<QString> verifier;
    for (const Json& row : staff.json()) {
        // The owner's employee row must have moved to the new uid as well; if it kept the old id,
        // no row would match and the verifier would stay unset.
        if (row["id"] == newUid && row["offline_pin_verifier"].is_string()) {
            verifier = QString::fromStdString(row["offline_pin_verifier"].get<std::string>());
        }
    }
    ASSERT_TRUE(verifier.has_value()) << staff.body;
    EXPECT_TRUE(core::PinHashHelper::verifyOfflineVerifier(verifier, QStringLiteral("123456")));
    // One digit off must fail, or the check above would also pass with a verifier that accepts
    // everything.
    EXPECT_FALSE(core::PinHashHelper::verifyOfflineVerifier(verifier, QStringLiteral("123457")));
}

TEST_F(AccessRulesTest, CustomersReachOnlyTheBusinessesThatServedThem) {
    const std::string phone = "55" + randomDigits(8);
    const HttpReply created = rest("POST", "rpc/fn_get_or_create_cliente", ownerToken(a),
                                   Json({{"p_telefono", phone}, {"p_nombre", "Lucía Pérez"}}).dump());
    ASSERT_EQ(created.status, 200) << created.body;
    // The reply is a bare JSON string with the customer's id. The conversion throws on another
    // type, so the status is asserted first.
    const std::string cliente = created.json();
    ASSERT_EQ(rest("POST", "direcciones_cliente", ownerToken(a),
                   Json({{"id_cliente", cliente}, {"calle_numero", "Reforma 10"}}).dump())
                  .status,
              201);
    ASSERT_EQ(rest("POST", "puntos_fidelidad_cliente", ownerToken(a),
                   Json({{"id_cliente", cliente}, {"id_negocio", a.id}, {"puntos_saldo", 120}}).dump())
                  .status,
              201);
    // Shows that A can read the row; without this, the empty answers to B below could just mean
    // that the customer was never stored.
    EXPECT_EQ(
        rest("GET", "clientes?select=nombre_completo&id=eq." + cliente, ownerToken(a)).json()[0]["nombre_completo"],
        "Lucía Pérez");

    const std::string tokenB = ownerToken(b);
    // Tries the customer by id and by phone, then the address and the points. Rows of another
    // business are hidden, not refused: the status stays 200 and the list is empty.
    for (const std::string& read : std::vector<std::string>{
             "clientes?id=eq." + cliente, "clientes?telefono=eq." + phone,
             "direcciones_cliente?id_cliente=eq." + cliente, "puntos_fidelidad_cliente?id_cliente=eq." + cliente}) {
        const HttpReply reply = rest("GET", read, tokenB);
        EXPECT_EQ(reply.status, 200) << read;
        EXPECT_EQ(reply.json(), Json::array()) << read << ": " << reply.body;
    }
    // A filtered write on a hidden row matches nothing, so it too answers with an empty list,
    // while the function below names its target outright and gets a 403.
    EXPECT_EQ(rest("PATCH", "clientes?id=eq." + cliente, tokenB, R"({"nombre_completo":"X"})").json(), Json::array());
    EXPECT_EQ(rest("POST", "rpc/fn_actualizar_nombre_cliente", tokenB,
                   Json({{"p_id_cliente", cliente}, {"p_nuevo_nombre", "X"}}).dump())
                  .status,
              403);
    EXPECT_EQ(rest("DELETE", "clientes?id=eq." + cliente, tokenB).json(), Json::array());
    // Without a filter the request is refused as such, whoever sends it.
    EXPECT_EQ(rest("DELETE", "clientes", tokenB).status, 400);
    // Read past the access rules, since B's empty answers alone do not prove that A's data is
    // unchanged.
    EXPECT_EQ(scalar("select nombre_completo from clientes where id = $1", {cliente}), "Lucía Pérez");
    EXPECT_EQ(scalar("select puntos_saldo from puntos_fidelidad_cliente where id_cliente = $1", {cliente}), "120");

    // An exact phone tells B the name and nothing else.
    const HttpReply named =
        rest("POST", "rpc/fn_nombre_cliente_por_telefono", tokenB, Json({{"p_telefono", phone}}).dump());
    // The whole object is compared, so one more field, such as the id, would fail the test.
    EXPECT_EQ(named.json(), Json({{"nombre", "Lucía Pérez"}})) << named.body;
    // The last eight of the ten digits: a partial number must find nobody, or names could be found
    // by trying fragments.
    EXPECT_TRUE(
        rest("POST", "rpc/fn_nombre_cliente_por_telefono", tokenB, Json({{"p_telefono", phone.substr(2)}}).dump())
            .json()
            .is_null());

    // B serving the customer at its counter links it, without renaming it or seeing A's address and points.
    const HttpReply served = rest("POST", "rpc/fn_get_or_create_cliente", tokenB,
                                  Json({{"p_telefono", phone}, {"p_nombre", "Otra Persona"}}).dump());
    ASSERT_EQ(served.status, 200) << served.body;
    EXPECT_EQ(served.json(), cliente);
    EXPECT_EQ(rest("GET", "clientes?select=nombre_completo&id=eq." + cliente, tokenB).json()[0]["nombre_completo"],
              "Lucía Pérez");
    EXPECT_EQ(rest("GET", "direcciones_cliente?id_cliente=eq." + cliente, tokenB).json(), Json::array());
    EXPECT_EQ(rest("GET", "puntos_fidelidad_cliente?id_cliente=eq." + cliente, tokenB).json(), Json::array());
    // Served by both now: neither removes it for the other.
    EXPECT_EQ(rest("DELETE", "clientes?id=eq." + cliente, ownerToken(a)).json(), Json::array());
    EXPECT_EQ(scalar("select count(*) from clientes where id = $1", {cliente}), "1");
}

TEST_F(AccessRulesTest, EachTokenWritesOnlyWhatItsRoleMay) {
    // One request and the status it must get. The cases run in order against business A, so the
    // allowed writes add up and the checks after the loop read the sum of them.
    struct Case {
        std::string who; // admin, cajero, mesero, cocinero (operator tokens), owner, terminal
        std::string method;
        std::string path; // <N> is business A's id, <E> the caller's staff id
        std::string body;
        long status;
    };
    const std::vector<Case> cases = {
        {"cocinero", "PATCH", "ventas?id_venta=eq.<N>-v", R"({"total":1,"monto_pagado":0})", 403},
        {"cocinero", "PATCH", "ventas?id_venta=eq.<N>-v", R"({"estado_pedido":"listo"})", 200},
        {"cajero", "PATCH", "ventas?id_venta=eq.<N>-v", R"({"monto_pagado":10.50})", 200},
        {"cocinero", "POST", "rpc/fn_registrar_abono_venta",
         R"({"p_id_operacion":"<N>-op","p_id_venta":"<N>-v","p_abono":5,"p_estado_venta":"pendiente_pago"})", 403},
        {"cocinero", "PATCH", "productos?id=eq.<N>-p", R"({"precio_base":1})", 403},
        {"mesero", "PATCH", "productos?id_negocio=eq.<N>", R"({"precio_base":1})", 403},
        {"cocinero", "PATCH", "productos?id=eq.<N>-p", R"({"en_stock":9})", 200},
        {"admin", "PATCH", "productos?id=eq.<N>-p", R"({"precio_base":26.75})", 200},
        {"cajero", "POST", "productos", R"({"id":"<N>-p2","id_negocio":"<N>","nombre":"Gratis","precio_base":0})", 403},
        {"mesero", "PATCH", "producto_variantes?id_variante=eq.<N>-pv", R"({"precio":0.01})", 403},
        {"mesero", "PATCH", "producto_variantes?id_variante=eq.<N>-pv", R"({"stock":3})", 200},
        {"cocinero", "PATCH", "categorias?id_categoria=eq.<N>-c", R"({"activo":false})", 403},
        {"cajero", "DELETE", "categorias?id_categoria=eq.<N>-c", "", 403},
        {"admin", "PATCH", "categorias?id_categoria=eq.<N>-c", R"({"nombre":"Tacos al pastor"})", 200},
        {"cocinero", "PATCH", "negocios?id=eq.<N>", R"({"nombre":"Mío"})", 403},
        {"cajero", "DELETE", "negocios?id=eq.<N>", "", 200}, // not the owner: the row is not its to remove
        {"terminal", "PATCH", "negocios?id=eq.<N>", R"({"nombre":"Mío"})", 403},
        {"admin", "PATCH", "negocios?id=eq.<N>", R"({"nombre":"Taquería Sol"})", 200},
        {"cocinero", "PATCH", "empleados_negocio?id=eq.<E>", R"({"acceso_erp":true})", 403},
        {"mesero", "PATCH", "empleados_negocio?id=eq.<E>", R"({"rol":"admin"})", 403},
        {"mesero", "PATCH", "empleados_negocio?id=eq.<N>-cajero", R"({"pin_acceso":"777777"})", 403},
        {"cocinero", "POST", "empleados_negocio",
         R"({"id":"<N>-cocinero","id_negocio":"<N>","rol":"admin","pin_acceso":"999999"})", 403},
        {"cajero", "POST", "rpc/fn_asegurar_perfil_empleado",
         R"({"p_id_empleado":"x","p_rol":"admin","p_id_negocio":"<N>"})", 403},
        {"cocinero", "PATCH", "empleados_negocio?id=eq.<E>", R"({"nombre_pos":"Chef"})", 200},
        {"owner", "PATCH", "empleados_negocio?id=eq.<N>-mesero", R"({"acceso_erp":false})", 200},
    };
    // Puts the ids in place of the marks: with business "neg-1" and role mesero, "id=eq.<E>"
    // becomes "id=eq.neg-1-mesero".
    const auto fill = [](std::string text, const std::string& negocio, const std::string& empleado) {
        for (const auto& [name, value] :
             {std::pair{std::string("<N>"), negocio}, std::pair{std::string("<E>"), empleado}}) {
            // The search goes on behind the inserted value, so text just put in is not searched
            // again and the loop ends even if a value held the mark itself.
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
                text.replace(at, name.size(), value);
            }
        }
        return text;
    };
    for (const Case& c : cases) {
        // A name other than "owner" or "terminal" is taken as a staff role and gets an operator
        // token.
        const std::string jwt = c.who == "owner"      ? ownerToken(a)
                                : c.who == "terminal" ? terminalToken(a)
                                                      : operatorToken(a, c.who);
        const HttpReply reply =
            rest(c.method, fill(c.path, a.id, staffId(a, c.who)), jwt, fill(c.body, a.id, staffId(a, c.who)));
        EXPECT_EQ(reply.status, c.status)
            << c.who << " " << c.method << " " << c.path << " " << c.body << ": " << reply.body;
        // 42501 is PostgreSQL's insufficient_privilege, so the refusal comes from a permission
        // rule and not from some other error with the same status. The defaults let a missing
        // field fail the comparison instead of throwing.
        if (c.status == 403) {
            EXPECT_EQ(reply.json().value("code", ""), "42501") << reply.body;
            EXPECT_FALSE(reply.json().value("message", "").empty());
        }
    }
    // The name comes from the admin's allowed update. It also proves that the row is still there
    // after the cajero's DELETE, whose status 200 does not tell whether something was removed.
    EXPECT_EQ(scalar("select nombre from negocios where id = $1", {a.id}), "Taquería Sol");
    EXPECT_EQ(scalar("select total from ventas where id_venta = $1 || '-v'", {a.id}), "10.50");
    EXPECT_EQ(scalar("select precio_base from productos where id = $1 || '-p'", {a.id}), "26.75");
    // Both columns of one row: the price of 0.01 was refused, so 30.25 stays, while the mesero's
    // stock change from 4 to 3 went through.
    EXPECT_EQ(scalar("select precio || '/' || stock from producto_variantes where id_variante = $1 || '-pv'", {a.id}),
              "30.25/3");
    // The owner and the seeded admin. A third would mean that the mesero or the cocinero had
    // raised its own role.
    EXPECT_EQ(scalar("select count(*) from empleados_negocio where id_negocio = $1 and rol = 'admin'", {a.id}), "2");
    EXPECT_EQ(scalar("select acceso_erp from empleados_negocio where id = $1", {staffId(a, "cocinero")}), "f");
}

TEST_F(AccessRulesTest, OfflineVerifiersGoOnlyToDevicesOfTheBusiness) {
    // `verifiers` says whether the staff list must carry offline_pin_verifier for this caller. The
    // operator tokens, admin included, must not get it although they also say is_terminal: a
    // person signed in on the device is not the device.
    struct Case {
        std::string who;
        bool verifiers;
    };
    for (const Case& c : {Case{"terminal", true}, Case{"owner", true}, Case{"admin", false}, Case{"cocinero", false},
                          Case{"cajero", false}}) {
        const std::string jwt = c.who == "owner"      ? ownerToken(a)
                                : c.who == "terminal" ? terminalToken(a)
                                                      : operatorToken(a, c.who);
        const HttpReply reply = rest("POST", "rpc/fn_listar_empleados_pos", jwt, Json({{"p_id_negocio", a.id}}).dump());
        ASSERT_EQ(reply.status, 200) << c.who << ": " << reply.body;
        ASSERT_FALSE(reply.json().empty());
        bool carried = false;
        for (const Json& row : reply.json()) {
            // The key's mere presence counts, even with a null value, so for operators the field
            // has to be left out altogether.
            carried = carried || row.contains("offline_pin_verifier");
        }
        EXPECT_EQ(carried, c.verifiers) << c.who;
    }
    // Salted per business, slow to test, one derivation finds the employee among the staff.
    std::vector<std::optional<QString>> verifiers;
    // Filled in step with `verifiers`: the position found there is used as an index here. A row
    // without a verifier therefore still adds an empty one, or later rows would shift.
    std::vector<std::string> ids;
    for (const Json& row :
         rest("POST", "rpc/fn_listar_empleados_pos", terminalToken(a), Json({{"p_id_negocio", a.id}}).dump()).json()) {
        ids.push_back(row["id"]);
        verifiers.emplace_back(QString::fromStdString(row.value("offline_pin_verifier", "")));
    }
    const auto found = core::PinHashHelper::findOfflineVerifier(verifiers, QStringLiteral("400004"));
    // Asserted, because the index is dereferenced next.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(ids[*found], staffId(a, "cocinero"));
    // A verifier has four fields parted by "$": the scheme, the cost, the salt and the rest. The
    // size is asserted before the fields are read by index.
    const QStringList parts = verifiers[*found]->split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_GE(parts[1].toInt(), 10000);
    const std::string otherSalt =
        scalar("select encode(sal, 'hex') from korvel_private.sal_pin_negocio where id_negocio = $1", {b.id});
    // The salt in A's verifier is compared with the one stored for B in hex; equal salts would let
    // one precomputed table serve both businesses.
    EXPECT_NE(parts[2].toStdString(), otherSalt);
}

// The owner's token is used on purpose: even the caller with the most rights in the business is
// refused when a write names no rows.
TEST_F(AccessRulesTest, UnfilteredUpdatesAndDeletesAreRefusedOnEveryTable) {
    for (const char* table :
         {"negocios", "empleados_negocio", "cortes_caja", "profiles", "ventas", "productos", "clientes", "mesas"}) {
        for (const std::string method : {"PATCH", "DELETE"}) {
            const HttpReply reply =
                rest(method, std::string(table), ownerToken(a), method == "PATCH" ? R"({"id_negocio":null})" : "");
            // Status, code and message are checked together, so a 400 for another reason, such as
            // a bad body, does not pass as this refusal.
            EXPECT_EQ(reply.status, 400) << method << " " << table << ": " << reply.body;
            EXPECT_EQ(reply.json().value("code", ""), "21000") << reply.body;
            EXPECT_NE(reply.json().value("message", "").find("sin filtro"), std::string::npos) << reply.body;
        }
    }
    // The refusal must come before the write: the business and its five employees, the owner and
    // four staff, are still there.
    EXPECT_EQ(scalar("select count(*) from negocios where id = $1", {a.id}), "1");
    EXPECT_EQ(scalar("select count(*) from empleados_negocio where id_negocio = $1", {a.id}), "5");
}

TEST_F(AccessRulesTest, ABurstOfWrongAuthorisationPinsIsCountedTryByTry) {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    // The lock-out stays on the business it hits, so this one is made for the test and the shared
    // ones keep working.
    const Business x = makeBusiness(db);
    const std::string jwt = terminalToken(x);
    // Declared after `jwt` and `x`, which the tasks hold by reference. It is destroyed before
    // them, and a future from std::async waits for its task, so an early exit leaves no task with
    // dangling references.
    std::vector<std::future<HttpReply>> guesses;
    for (int i = 0; i < 60; ++i) {
        // launch::async starts each guess on its own thread, so the tries overlap; a deferred one
        // would run at get(), one after another, and would not test the race. The PINs 910000 to
        // 910059 match no seeded one.
        guesses.push_back(std::async(std::launch::async, [&jwt, &x, i] {
            return rest("POST", "rpc/fn_verificar_pin_autorizacion", jwt,
                        Json({{"p_id_negocio", x.id}, {"p_pin", std::to_string(910000 + i)}}).dump());
        }));
    }
    int checked = 0;
    for (auto& guess : guesses) {
        const HttpReply reply = guess.get();
        const std::string motivo = reply.json().value("motivo", "");
        if (motivo == "pin_incorrecto") {
            ++checked;
        } else {
            // Under this load a request may also end in a server error. That is accepted, since it
            // does not tell the caller whether the PIN was right.
            EXPECT_TRUE(motivo == "bloqueado" || reply.status >= 500) << reply.status << " " << reply.body;
        }
    }
    // If overlapping tries read the same count before raising it, more than five would get a
    // verdict. It is an upper bound because tries that end in a server error give none.
    EXPECT_LE(checked, 5);
    // The admin's right PIN gets the same answer as a wrong one, so a locked business does not
    // reveal a hit.
    EXPECT_EQ(rest("POST", "rpc/fn_verificar_pin_autorizacion", jwt,
                   Json({{"p_id_negocio", x.id}, {"p_pin", "100001"}}).dump())
                  .json()
                  .value("motivo", ""),
              "bloqueado");
}

TEST_F(AccessRulesTest, SignInCodesAreLimitedPerPhoneWithTheSpanishRefusal) {
    const LocalPlatform& platform = localPlatform();
    const std::string send = platform.firebaseAuthUrl.toStdString() +
                             "/v1/accounts:sendVerificationCode?key=" + platform.firebaseApiKey.toStdString();
    // A new random number starts with no earlier tries, so repeated runs do not disturb the count.
    const std::string phone = "+5233" + randomDigits(8);
    std::vector<long> statuses;
    std::string refusal;
    for (int i = 0; i < 4; ++i) {
        const HttpReply reply = httpRequest("POST", send, {}, Json({{"phoneNumber", phone}}).dump());
        statuses.push_back(reply.status);
        if (reply.status != 200) {
            refusal = reply.json()["error"].value("message", "");
        }
    }
    // Three codes are sent and the fourth request is refused; the order matters, so the whole list
    // is compared.
    EXPECT_EQ(statuses, (std::vector<long>{200, 200, 200, 400}));
    EXPECT_EQ(refusal, "TOO_MANY_ATTEMPTS_TRY_LATER");
    // The web page sends the program the refusal it shows.
    const HttpReply page =
        httpRequest("GET",
                    platform.korvelWebUrl.toStdString() + "/korvel/verificar-telefono?phone=" + urlEncode(phone) +
                        "&port=5555&state=abcdefghijklmnop1234",
                    {});
    EXPECT_EQ(page.status, 302);
    // at() throws on a missing key, so an absent header becomes an empty string and fails the
    // checks below with a message.
    const std::string location = page.headers.count("location") ? page.headers.at("location") : "";
    EXPECT_NE(location.find("error=Demasiados%20intentos"), std::string::npos) << location;
    // A refused request must not also hand back a verification id, with which the sign-in could go
    // on.
    EXPECT_EQ(location.find("verificationId"), std::string::npos) << location;
}

TEST_F(AccessRulesTest, UploadUrlsIgnoreTheHostHeaderAndTheTreeIsTheServersAlone) {
    const LocalPlatform& platform = localPlatform();
    // The Host header names a different server from the one called. If the URLs were built from
    // it, the program would send its uploads there.
    const HttpReply upload =
        httpRequest("POST", platform.firebaseFunctionsUrl.toStdString() + "/cf21R2PresignedUpload",
                    {"Content-Type: application/json", "Host: attacker.example",
                     "Authorization: Bearer " + platform.mintIdToken(QString::fromStdString(a.owner)).toStdString()},
                    R"({"data":{"folder":"productos","contentType":"image/png","contentLength":10}})");
    ASSERT_EQ(upload.status, 200) << upload.body;
    const std::string base = "http://127.0.0.1:" + std::to_string(platform.port) + "/storage/";
    // rfind with position 0 can match just at the start, so this means "begins with"; a base found
    // later in the URL would not do.
    EXPECT_EQ(upload.json()["result"].value("uploadUrl", "").rfind(base, 0), 0u) << upload.body;
    EXPECT_EQ(upload.json()["result"].value("publicUrl", "").rfind(base, 0), 0u) << upload.body;

    const std::string idToken = platform.mintIdToken(QString::fromStdString(a.owner)).toStdString();
    // Writes something into the tree so that its file on disk has content to look at.
    ASSERT_EQ(
        httpRequest("PUT",
                    platform.firebaseDatabaseUrl.toStdString() + "/negocios/" + a.id + "/kds/p1.json?auth=" + idToken,
                    {}, R"({"folio":"1"})")
            .status,
        200);
    const QString tree = QFileInfo(platform.logFile).absolutePath() + QStringLiteral("/data/rtdb.json");
    // The file may be written after the reply, hence the wait. More than two bytes is more than an
    // empty JSON object takes.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(tree).size() > 2; }));
    // A new QFileInfo for each try, because one object caches what it read. Qt reports the owner's
    // rights and those of the current user separately, so mode 600 shows as both pairs; the exact
    // comparison rules out rights for group and others.
    EXPECT_TRUE(waitUntil([&] {
        return QFileInfo(tree).permissions() ==
               (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    })) << std::oct
        << static_cast<int>(QFileInfo(tree).permissions());
}

// The operator PIN lock-out outlives a restart of the stand-in.
TEST(OperatorPinLimitTest, ARestartBetweenWrongPinsForgetsNone) {
    // A platform of its own, since this test stops and restarts it and the shared one must keep
    // running for the other tests.
    OwnedLocalPlatform owned({}, {});
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    // The lambda is called at once, so the database connection is closed again before the platform
    // is stopped.
    const Business x = [&] {
        localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
        return makeBusiness(db);
    }();
    // Asks for the platform at each call, so that calls after the restart use its current address
    // and tokens. The terminal's id token is the caller, and the PIN is passed as text to keep
    // leading zeros.
    const auto mint = [&](const std::string& pin) {
        const LocalPlatform& platform = owned.platform();
        return httpRequest(
            "POST", platform.firebaseFunctionsUrl.toStdString() + "/mintoperadorjwt",
            {"Content-Type: application/json",
             "Authorization: Bearer " + platform.mintIdToken(QString::fromStdString(x.terminal)).toStdString()},
            Json({{"data", {{"idNegocio", x.id}, {"pin", pin}}}}).dump(), 20000);
    };
    // Four wrong PINs, 900000 to 900003, are each still answered as wrong: the limit is not
    // reached yet.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mint(std::to_string(900000 + i)).json()["error"].value("message", ""), "PIN_INCORRECTO");
    }
    owned.stop();
    ASSERT_TRUE(owned.start()) << owned.error().toStdString();
    // The fifth wrong PIN, after the restart. With the count lost it would be the first again and
    // get PIN_INCORRECTO.
    EXPECT_EQ(mint("000009").json()["error"].value("message", ""), "RATE_LIMIT_BLOQUEADO");
    // The cajero's right PIN is refused as well, so the block is checked ahead of the PIN.
    const HttpReply right = mint("200002");
    EXPECT_EQ(right.status, 429) << right.body;
}

} // namespace
} // namespace korvel::test
