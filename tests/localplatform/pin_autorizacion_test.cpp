// Authorisation PINs on the stand-in: the owner of a typed PIN, the roles, access and shift hours that may
// authorise, and the brake on guessing (5 wrong from one caller for one business in 3 minutes: 180 s refused).

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// Each call gives 32 hexadecimal digits, so businesses and employees made by different tests do
// not collide in the database.
std::string nuevoId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// Just the ids of the rows crearNegocio writes. The owner and the cashier also serve as two
// separate callers, which the tests of the brake need.
struct Negocio {
    std::string id;
    std::string dueno;
    std::string cajera;
};

// Every test works in a business made for it. Wrong PINs are counted per caller and business, so
// the count starts at zero whatever ran before.
class PinAutorizacionTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<localplatform::PgConnection>(localPlatform().databaseUrl.toStdString());
        n = crearNegocio();
    }

    // The braces evaluate from left to right, and each id is new on every call. The cashier's PIN
    // 123456 is the good PIN throughout the tests; a second business gets the same one.
    Negocio crearNegocio() {
        Negocio r{"neg-" + nuevoId(), "uid-" + nuevoId(), "emp-" + nuevoId()};
        db->exec("insert into profiles (id, display_name, rol) values ($1, 'Dueña', 'admin')", {r.dueno});
        db->exec("insert into negocios (id, nombre, id_profile) values ($1, 'Taquería', $2)", {r.id, r.dueno});
        empleado(r, r.cajera, "Cajera Ana", "cajero", "123456");
        return r;
    }

    // The profile and the employee row share one id, and the profile is written first. Role and
    // PIN belong to the employee row.
    void empleado(const Negocio& negocio, const std::string& id, const std::string& nombre, const std::string& rol,
                  const std::string& pin) {
        db->exec("insert into profiles (id, display_name) values ($1, $2)", {id, nombre});
        db->exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, pin_acceso) values ($1, $2, $3, $4, "
                 "$5)",
                 {id, negocio.id, nombre, rol, pin});
    }

    // With negocioToken empty the token is for the business being asked about; giving another one
    // plays a device from elsewhere. A reply other than 200 becomes a null JSON, on which value()
    // throws, so a caller expecting a refusal by status must pass the pointer and leave the result
    // alone.
    nlohmann::ordered_json verificar(const Negocio& negocio, const std::string& pin, const std::string& llamante,
                                     const std::string& negocioToken = {}, long* status = nullptr) {
        const LocalPlatform& lp = localPlatform();
        const std::string token =
            lp.mintBackendToken(QString::fromStdString(llamante),
                                QString::fromStdString(negocioToken.empty() ? negocio.id : negocioToken))
                .toStdString();
        const HttpReply r =
            httpRequest("POST", lp.supabaseUrl.toStdString() + "/rest/v1/rpc/fn_verificar_pin_autorizacion",
                        {"apikey: " + lp.supabaseAnonKey.toStdString(), "Authorization: Bearer " + token,
                         "Content-Type: application/json"},
                        nlohmann::ordered_json{{"p_id_negocio", negocio.id},
                                               {"p_pin", pin},
                                               {"p_roles_permitidos", {"admin", "super_admin", "cajero"}}}
                            .dump());
        if (status != nullptr) {
            *status = r.status;
        }
        return r.status == 200 ? r.json() : nlohmann::ordered_json();
    }

    std::unique_ptr<localplatform::PgConnection> db;
    Negocio n;
};

TEST_F(PinAutorizacionTest, OwnerRoleAccessAndShiftHours) {
    const std::string mesero = "emp-" + nuevoId();
    const std::string baja = "emp-" + nuevoId();
    const std::string turno = "emp-" + nuevoId();
    // One employee for each reason to refuse a correct PIN: a role outside the permitted list,
    // access switched off, and a shift at another time.
    empleado(n, mesero, "Mesero Beto", "mesero", "222222");
    empleado(n, baja, "Cajero de baja", "cajero", "333333");
    empleado(n, turno, "Cajera de noche", "cajero", "444444");
    db->exec("update empleados_negocio set estado_acceso = false where id = $1", {baja});
    // A shift that is over now in Mexico City.
    const QTime ahora = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("America/Mexico_City")).time();
    // The shift is set two to three hours ahead: at 10:15 it runs from 12:15 to 13:15. Late in the
    // evening addSecs wraps past midnight, as from 21:30 to a shift of 23:30 to 00:30, which still
    // leaves the present outside.
    db->exec("update empleados_negocio set restringir_fuera_horario = true, hora_inicio = $2::time, hora_fin = "
             "$3::time where id = $1",
             {turno, ahora.addSecs(2 * 3600).toString("HH:mm").toStdString(),
              ahora.addSecs(3 * 3600).toString("HH:mm").toStdString()});

    const auto ok = verificar(n, "123456", n.dueno);
    EXPECT_EQ(ok.value("ok", false), true);
    EXPECT_EQ(ok.value("nombre", ""), "Cajera Ana");
    EXPECT_EQ(ok.value("id_empleado", ""), n.cajera);
    // The first three PINs belong to somebody, 999999 to nobody, and 12345 has five digits, so it
    // is refused for its form and not as a wrong guess.
    const struct {
        const char* pin;
        const char* motivo;
    } casos[] = {{"222222", "rol_no_permitido"},
                 {"333333", "acceso_desactivado"},
                 {"444444", "fuera_de_horario"},
                 {"999999", "pin_incorrecto"},
                 {"12345", "pin_invalido"}};
    for (const auto& c : casos) {
        const auto r = verificar(n, c.pin, n.dueno);
        // The default is the opposite of what is expected, so a reply without the field fails too.
        EXPECT_EQ(r.value("ok", true), false) << c.pin;
        EXPECT_EQ(r.value("motivo", ""), c.motivo) << c.pin;
        // A refusal must not give away whose PIN was typed, even when it matched an employee.
        EXPECT_FALSE(r.contains("nombre")) << c.pin;
    }
    // A shift that is on now is fine.
    db->exec("update empleados_negocio set hora_inicio = $2::time, hora_fin = $3::time where id = $1",
             {turno, ahora.addSecs(-3600).toString("HH:mm").toStdString(),
              ahora.addSecs(3600).toString("HH:mm").toStdString()});
    // One hour either side of now crosses midnight in the hours 0 and 23: at 00:30 the shift would
    // run from 23:30 to 01:30. The check is left out then.
    if (ahora.hour() >= 1 && ahora.hour() <= 22) {
        EXPECT_EQ(verificar(n, "444444", n.dueno).value("ok", false), true);
    }
    // Another business's device cannot probe this business's PINs.
    const Negocio otro = crearNegocio();
    long status = 0;
    // The PIN is the right one for this business, so the refusal can only come from the token's
    // business. The status starts at 0, which matches neither accepted code if it is never set.
    verificar(n, "123456", otro.dueno, otro.id, &status);
    EXPECT_TRUE(status == 401 || status == 403) << status;
}

// The brake is tested at its edges: one failure short of it, a reset, the fifth failure, another
// caller, and the end of the lock.
TEST_F(PinAutorizacionTest, FiveWrongPinsRefuseThatCallerOnly) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(verificar(n, "000000", n.dueno).value("motivo", ""), "pin_incorrecto");
    }
    // A good PIN before the fifth failure clears the count.
    EXPECT_EQ(verificar(n, "123456", n.dueno).value("ok", false), true);
    // All five must still answer pin_incorrecto, the fifth included. Had the good PIN not cleared
    // the four earlier failures, the first one here would have been the fifth and the second would
    // already be refused.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(verificar(n, "000000", n.dueno).value("motivo", ""), "pin_incorrecto");
    }
    // The right PIN is used, so nothing but the lock can refuse it. The refusal comes as a normal
    // 200 reply with a reason, not as an HTTP error.
    const auto bloqueado = verificar(n, "123456", n.dueno);
    EXPECT_EQ(bloqueado.value("ok", true), false);
    EXPECT_EQ(bloqueado.value("motivo", ""), "bloqueado");
    // Another caller of the same business is not held up.
    EXPECT_EQ(verificar(n, "123456", n.cajera).value("ok", false), true);
    // The lock ends after 180 s.
    db->exec("update korvel_private.limites_intentos set bloqueado_hasta = now() - interval '1 second' "
             "where tipo = 'pin_autorizacion' and clave = $1 || '|' || $2",
             {n.dueno, n.id});
    // Moving the stored end of the lock one second into the past stands in for the wait. Its key
    // is the caller and the business joined by a bar.
    EXPECT_EQ(verificar(n, "123456", n.dueno).value("ok", false), true);
}

} // namespace
} // namespace korvel::test
