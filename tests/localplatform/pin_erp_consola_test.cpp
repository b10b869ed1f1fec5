// The ERP console's PIN in the stand-in: the demo's administrator has one and the owner none; fn_actualizar_pin_erp
// lets an administrator of the business set an administrator's PIN (granting the console); a bad PIN, another
// business, a cashier's PIN or a cashier's call (even one whose row has the console) is refused; only the hash is
// kept.

#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// No row and an empty value both give an empty string, so a query about a missing employee fails a
// comparison instead of throwing.
std::string uno(localplatform::PgConnection& db, const std::string& sql) {
    const auto r = db.exec(sql);
    return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
}

// Starts a platform of its own because it changes the PINs of demo employees. One connection does
// all the work, switching between the database's own user and the signed-in caller played by como.
TEST(PinErpConsolaTest, AdministratorsSetItForAdministratorsOnly) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
    // Reads as "has a PIN/has the console/PIN column". concat_ws skips nulls, so coalesce is
    // needed to keep the third part; its "-" shows that no PIN sits in the employee row.
    const auto estado = [&](const char* id) {
        return uno(db, std::string("select concat_ws('/', tiene_pin_erp::text, acceso_erp::text, "
                                   "coalesce(pin_erp, '-')) from empleados_negocio where id = '") +
                           id + "'");
    };
    EXPECT_EQ(estado("demo-admin"), "true/true/-") << "the demo administrator's ERP PIN, kept as a hash";
    EXPECT_EQ(estado("demo-dueno"), "false/true/-");
    // Hashing the PIN with the stored hash as salt gives the same hash only if the PIN is right.
    EXPECT_EQ(uno(db, "select (s.pin_erp = extensions.crypt('220022', s.pin_erp))::text from "
                      "korvel_private.secretos_empleado s where s.id = 'demo-admin'"),
              "true");

    // Plays an API request without HTTP. The role and the claims are local to the transaction and
    // vanish at its end, so later statements run as the connection's own user again. A failed
    // statement leaves the transaction unusable until the rollback, and its error text becomes the
    // result.
    const auto como = [&](const std::string& claims, const std::string& sql) {
        db.exec("begin");
        db.exec("set local role authenticated");
        db.exec("select set_config('request.jwt.claims', '" + claims + "', true)");
        try {
            db.exec(sql);
            db.exec("commit");
            return std::string("ok");
        } catch (const std::exception& error) {
            db.exec("rollback");
            return std::string(error.what());
        }
    };
    const std::string cajero =
        R"({"sub":"demo-cajero","id_negocio":"demo-negocio","id_empleado":"demo-cajero","rol_app":"cajero"})";
    const std::string duena =
        R"({"sub":"demo-dueno","id_negocio":"demo-negocio","id_empleado":"demo-dueno","rol_app":"admin"})";
    const auto fijar = [](const char* empleado, const char* pin, const char* negocio = "demo-negocio") {
        return std::string("select fn_actualizar_pin_erp('") + negocio + "', '" + empleado + "', '" + pin + "')";
    };

    const std::string admin =
        R"({"sub":"demo-admin","id_negocio":"demo-negocio","id_empleado":"demo-admin","rol_app":"admin"})";

    EXPECT_NE(como(cajero, fijar("demo-cajero", "123456")), "ok") << "a cashier cannot grant themselves the console";
    EXPECT_NE(como(cajero, fijar("demo-dueno", "123456")), "ok");
    EXPECT_NE(como(duena, fijar("demo-cajero", "135790")), "ok") << "the console is no cashier's, whoever grants it";
    // Five digits. The message about the form is checked, as this target would be refused anyway
    // for being a cashier.
    EXPECT_NE(como(duena, fijar("demo-cajero", "12345")).find("El PIN debe ser exactamente de 6 dígitos."),
              std::string::npos);
    EXPECT_NE(como(duena, fijar("demo-cajero", "12a456")), "ok");
    // The owner's claims name demo-negocio while the call names another business.
    EXPECT_NE(como(duena, fijar("demo-cajero", "123456", "otro-negocio")), "ok");
    // Written outside como, as the connection's own user, and set back below so that the state
    // compared afterwards is the original one.
    db.exec("update empleados_negocio set acceso_erp = true where id = 'demo-cajero'");
    EXPECT_NE(como(cajero, fijar("demo-cajero", "246802")), "ok")
        << "the console on her row makes her no administrator";
    db.exec("update empleados_negocio set acceso_erp = false where id = 'demo-cajero'");
    EXPECT_EQ(estado("demo-cajero"), "false/false/-") << "nothing changed";

    // The spaces around the six digits are accepted, so the form is judged without them.
    EXPECT_EQ(como(duena, fijar("demo-dueno", " 654321 ")), "ok");
    // Only the first part has changed from "false/true/-": the PIN now exists, and the employee
    // row still does not hold it.
    EXPECT_EQ(estado("demo-dueno"), "true/true/-");
    EXPECT_EQ(como(admin, fijar("demo-admin", "246802")), "ok") << "an administrator changes their own";
    // The new PIN has replaced 220022, the one checked at the start.
    EXPECT_EQ(uno(db, "select (s.pin_erp = extensions.crypt('246802', s.pin_erp))::text from "
                      "korvel_private.secretos_empleado s where s.id = 'demo-admin'"),
              "true");
    // como still sets the authenticated database role, so the refusal has to come from the claims,
    // which name no employee and no business.
    EXPECT_NE(como(R"({"role":"anon"})", fijar("demo-cajero", "111111")), "ok");
}

} // namespace
} // namespace korvel::test
