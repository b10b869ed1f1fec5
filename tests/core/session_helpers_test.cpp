// The pure pieces of the backend session: the offline PIN verifier, the reading of operator-token replies
// and the offline guard.

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/offline_guard.h"
#include "app/core/services/operador_jwt_result.h"
#include "app/core/services/pin_hash_helper.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRegularExpression>

namespace korvel::core {
namespace {

// A verifier has four fields parted by "$": scheme, iteration count, salt in hex and derived key
// in hex. Keeping count and salt in the text lets a PIN be checked without knowing them
// beforehand.
TEST(PinHashHelperTest, VerifierIsPbkdf2OfTheTrimmedPinUnderTheBusinessSalt) {
    // The published PBKDF2-HMAC-SHA256 vector ("password", "salt", one iteration).
    EXPECT_EQ(
        PinHashHelper::computeOfflineVerifier(QStringLiteral("password"), "salt", 1),
        QStringLiteral("pbkdf2-sha256$1$73616c74$120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    EXPECT_EQ(PinHashHelper::computeOfflineVerifier(QStringLiteral(" 1234 "), "salt", 50),
              PinHashHelper::computeOfflineVerifier(QStringLiteral("1234"), "salt", 50));
    EXPECT_NE(PinHashHelper::computeOfflineVerifier(QStringLiteral("1234"), "salt", 50),
              PinHashHelper::computeOfflineVerifier(QStringLiteral("1234"), "sal2", 50));
    // Without a count the default applies, and it is written in the second field like any other.
    EXPECT_EQ(PinHashHelper::computeOfflineVerifier(QStringLiteral("1234"), "salt").split(QLatin1Char('$'))[1],
              QString::number(PinHashHelper::kIterations));
    // computeLike takes the salt and the count from a verifier that already exists. The new PIN
    // then shares them with its sibling, which is what lets one derivation serve a whole staff.
    const QString sibling = PinHashHelper::computeOfflineVerifier(QStringLiteral("9999"), "salt", 50);
    EXPECT_EQ(PinHashHelper::computeLike(sibling, QStringLiteral("1234")),
              PinHashHelper::computeOfflineVerifier(QStringLiteral("1234"), "salt", 50));
    // Text that cannot be read as a verifier gives an empty string, so callers must test for that
    // before storing it.
    EXPECT_TRUE(PinHashHelper::computeLike(QStringLiteral("not a verifier"), QStringLiteral("1234")).isEmpty());
}

TEST(PinHashHelperTest, VerificationAcceptsOnlyTheRightPin) {
    // Fifty iterations keep the tests quick; the count is part of the verifier, so checking works
    // the same as with the default.
    const QString stored = PinHashHelper::computeOfflineVerifier(QStringLiteral("1234"), "salt", 50);
    // A bare SHA-256 digest in hex, without the four fields; it must be refused even though it was
    // made with the right PIN.
    const QString oldDigest = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("neg-1:emp-1:1234"), QCryptographicHash::Sha256).toHex());
    struct Case {
        std::optional<QString> verifier;
        QString pin;
        bool accepted;
    };
    // Blanks around the PIN or the verifier and upper-case hex do not matter, while a PIN of
    // blanks alone is refused. The last row keeps the stored key but replaces the count 50 with
    // 999999999: a key derived under one count does not hold for another, so even the right PIN
    // fails.
    const Case cases[] = {
        {stored, QStringLiteral("1234"), true},
        {stored, QStringLiteral(" 1234\t"), true},
        {QStringLiteral("  ") + stored.toUpper() + QStringLiteral(" "), QStringLiteral("1234"), true},
        {stored, QStringLiteral("1235"), false},
        {stored, QStringLiteral("   "), false},
        {std::nullopt, QStringLiteral("1234"), false},
        {QStringLiteral(" "), QStringLiteral("1234"), false},
        {oldDigest, QStringLiteral("1234"), false},
        {QStringLiteral("pbkdf2-sha256$999999999$73616c74$") + stored.section(QLatin1Char('$'), 3),
         QStringLiteral("1234"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PinHashHelper::verifyOfflineVerifier(c.verifier, c.pin), c.accepted)
            << c.verifier.value_or(QStringLiteral("<none>")).toStdString() << " / " << c.pin.toStdString();
    }
}

// The answer is a position in the list as given. Entries without a verifier are passed over but
// still count, which is why the first element is empty: "222222" is the second PIN added and is
// found at 2.
TEST(PinHashHelperTest, OneDerivationFindsTheEmployeeAmongTheStaff) {
    std::vector<std::optional<QString>> staff = {std::nullopt};
    for (const char* pin : {"111111", "222222", "333333"}) {
        staff.emplace_back(PinHashHelper::computeOfflineVerifier(QString::fromLatin1(pin), "salt", 50));
    }
    // This employee has another salt and count, so the key derived for the others cannot match; a
    // key is needed for each distinct pair of salt and count.
    staff.emplace_back(PinHashHelper::computeOfflineVerifier(QStringLiteral("444444"), "other", 60));
    EXPECT_EQ(PinHashHelper::findOfflineVerifier(staff, QStringLiteral("222222")), 2u);
    EXPECT_EQ(PinHashHelper::findOfflineVerifier(staff, QStringLiteral("444444")), 4u);
    EXPECT_EQ(PinHashHelper::findOfflineVerifier(staff, QStringLiteral("555555")), std::nullopt);
    // An empty PIN finds nobody, the same answer as a PIN that no one has.
    EXPECT_EQ(PinHashHelper::findOfflineVerifier(staff, QString()), std::nullopt);
}

// The cache keeps the verifiers it has read under the id of the business, and each lookup also
// passes the current list. A kept reading may be used only while it agrees with that list;
// otherwise someone who left could still get in.
TEST(PinHashHelperTest, KeptVerifiersOfABusinessAreReadAgainWhenItsStaffChanges) {
    const auto verificador = [](const char* pin) {
        return std::optional(PinHashHelper::computeOfflineVerifier(QString::fromLatin1(pin), "salt", 50));
    };
    CacheVerificadoresPin leidos;
    std::vector<std::optional<QString>> staff = {verificador("111111"), verificador("222222")};
    EXPECT_EQ(leidos.buscar(QStringLiteral("n1"), staff, QStringLiteral("222222")), 1u);
    EXPECT_EQ(leidos.buscar(QStringLiteral("n1"), staff, QStringLiteral("111111")), 0u);
    // 222222 leaves and 333333 takes the place: the new list is what answers.
    staff[1] = verificador("333333");
    // The list has the same id and length as before and only one element differs, so neither of
    // those is enough to notice the change.
    EXPECT_EQ(leidos.buscar(QStringLiteral("n1"), staff, QStringLiteral("222222")), std::nullopt);
    EXPECT_EQ(leidos.buscar(QStringLiteral("n1"), staff, QStringLiteral("333333")), 1u);
    // Another business keeps its own list beside it.
    EXPECT_EQ(leidos.buscar(QStringLiteral("n2"), {verificador("222222")}, QStringLiteral("222222")), 0u);
    EXPECT_EQ(leidos.buscar(QStringLiteral("n1"), staff, QStringLiteral("333333")), 1u);
    // Forgetting a business loses no data: the next lookup reads the list it is given and answers
    // as before.
    leidos.olvidar(QStringLiteral("n1"));
    EXPECT_EQ(leidos.buscar(QStringLiteral("n1"), staff, QStringLiteral("111111")), 0u);
    EXPECT_EQ(leidos.buscar(QStringLiteral("n1"), staff, QString()), std::nullopt);
}

// Turns an HTTP status and a body into a code, a network mark, a waiting time and a revocation
// mark. None of these replies may yield a token, not even those with status 200.
TEST(OperadorReplyTest, ErrorRepliesAreClassifiedByTheirText) {
    struct Case {
        int status;
        std::string body;
        QString codigo;
        bool esErrorRed;
        std::optional<int> retryAfter;
        bool revocada;
    };
    // The waiting time comes from the number after the colon or from retryAfterSeconds in the
    // details, and is 180 when the text holds no number, as with "pronto". If two codes appear,
    // TERMINAL_REVOCADA wins over PIN_INCORRECTO. Without a known code, status 500 and 502 count
    // as network errors, but 400 and 404 do not. A body that is not JSON gets a code made from its
    // status, and an empty token is a failure of its own.
    const Case cases[] = {
        {429, R"({"error":{"message":"RATE_LIMIT_BLOQUEADO: 120"}})", "RATE_LIMIT_BLOQUEADO", false, 120, false},
        {429, R"({"error":{"message":"RATE_LIMIT_BLOQUEADO","details":{"retryAfterSeconds":45}}})",
         "RATE_LIMIT_BLOQUEADO", false, 45, false},
        {429, R"({"error":{"message":"RATE_LIMIT_BLOQUEADO: pronto"}})", "RATE_LIMIT_BLOQUEADO", false, 180, false},
        {403, R"({"error":{"message":"TERMINAL_REVOCADA y PIN_INCORRECTO"}})", "TERMINAL_REVOCADA", false, {}, true},
        {403, R"({"error":{"message":"PIN_INCORRECTO"}})", "PIN_INCORRECTO", false, {}, false},
        {403, R"({"error":{"message":"ACCESO_DESACTIVADO"}})", "ACCESO_DESACTIVADO", false, {}, false},
        {403, R"({"error":{"message":"FUERA_DE_HORARIO"}})", "FUERA_DE_HORARIO", false, {}, false},
        {403, R"({"error":{"message":"SOLO_ADMIN_ERP"}})", "SOLO_ADMIN_ERP", false, {}, false},
        {401, R"({"error":"OPERADOR_REFRESH_EXPIRADO"})", "OPERADOR_REFRESH_EXPIRADO", false, {}, false},
        {500, R"({"error":{"message":"algo falló"}})", "ERROR", true, {}, false},
        {400, R"({"error":{"message":"algo falló"}})", "ERROR", false, {}, false},
        {200, R"({"error":{"message":"PIN_INCORRECTO"}})", "PIN_INCORRECTO", false, {}, false},
        {502, "<html>Bad gateway</html>", "HTTP_502", true, {}, false},
        {404, "<html>Not found</html>", "HTTP_404", false, {}, false},
        {200, R"({"result":{"jwt":""}})", "EMPTY_JWT", false, {}, false},
    };
    for (const Case& c : cases) {
        const RespuestaOperador respuesta = leerRespuestaOperador(c.status, c.body);
        SCOPED_TRACE(c.body);
        EXPECT_FALSE(respuesta.resultado.ok);
        EXPECT_FALSE(respuesta.token.has_value());
        EXPECT_EQ(respuesta.resultado.codigo, c.codigo);
        EXPECT_EQ(respuesta.resultado.esErrorRed, c.esErrorRed);
        EXPECT_EQ(respuesta.resultado.retryAfterSeconds, c.retryAfter);
        EXPECT_EQ(respuesta.terminalRevocada, c.revocada);
    }
    // The limit code alone is replaced by a sentence for the user.
    EXPECT_EQ(leerRespuestaOperador(429, R"({"error":{"message":"RATE_LIMIT_BLOQUEADO"}})").resultado.mensaje,
              QStringLiteral("Demasiados intentos fallidos. Espera un momento."));
    EXPECT_EQ(leerRespuestaOperador(502, "<html/>").resultado.mensaje,
              QStringLiteral("Respuesta inválida del servidor (502)."));
    // Here the server's own text is kept whole, so the number of attempts left reaches the user,
    // while the code is still cut down to the known word.
    EXPECT_EQ(leerRespuestaOperador(403, R"({"error":{"message":"PIN_INCORRECTO: quedan 2"}})").resultado.mensaje,
              QStringLiteral("PIN_INCORRECTO: quedan 2"));
}

TEST(OperadorReplyTest, SuccessCarriesTheTokenAndTheEmployee) {
    // Once a token is present, the reply gives two things: the token with its expiry and refresh
    // text, and the result with role, mode and employee.
    const RespuestaOperador respuesta = leerRespuestaOperador(
        200, R"({"result":{"jwt":"op-jwt","expiresAt":1900000000.7,"operadorRefreshToken":"r-1","idEmpleado":"e-1",
                 "rolApp":"cajero","esModoErp":true,"esMultiRol":false,"roles":["cajero"],
                 "empleado":{"id":"e-1","nombre_pos":"Ana"}}})");
    ASSERT_TRUE(respuesta.resultado.ok);
    ASSERT_TRUE(respuesta.token.has_value());
    EXPECT_EQ(respuesta.token->jwt, "op-jwt");
    // The fraction of the expiry is cut off; rounding 1900000000.7 would give a moment after the
    // token has ended.
    EXPECT_EQ(respuesta.token->expiresAt, 1900000000);
    EXPECT_EQ(respuesta.token->refreshToken, "r-1");
    EXPECT_EQ(respuesta.resultado.rolApp, QStringLiteral("cajero"));
    EXPECT_TRUE(respuesta.resultado.esModoErp);
    ASSERT_TRUE(respuesta.resultado.empleado.has_value());
    // The employee stays a JSON object, so its fields are read by the names the server uses.
    EXPECT_EQ((*respuesta.resultado.empleado)["nombre_pos"], "Ana");

    // "esModoErp" counts only as the boolean true; values of the wrong kind refuse the reply.
    EXPECT_FALSE(leerRespuestaOperador(200, R"({"result":{"jwt":"j","esModoErp":"true"}})").resultado.esModoErp);
    // A value of the wrong kind throws and does not come back as a result with ok false, so
    // callers have to handle both ways of failing.
    EXPECT_THROW(leerRespuestaOperador(200, R"({"result":{"jwt":"j","rolApp":5}})"), core::TypeError);
    EXPECT_THROW(leerRespuestaOperador(200, R"({"result":"jwt"})"), core::TypeError);
}

// An action goes through unless the connection is known to be down or this terminal is a hub or
// client of the local network. An unknown state, for either value, does not block.
TEST(OfflineGuardTest, RefusesOfflineOrThroughTheLocalNetworkAndSaysWhy) {
    struct Case {
        std::optional<bool> online;
        std::optional<LanSyncRole> role;
        bool allowed;
    };
    const Case cases[] = {
        {true, LanSyncRole::dormant, true}, {std::nullopt, LanSyncRole::dormant, true},
        {true, std::nullopt, true},         {false, LanSyncRole::dormant, false},
        {true, LanSyncRole::hub, false},    {true, LanSyncRole::client, false},
    };
    for (const Case& c : cases) {
        // The list is new in each round, so the comparison below also shows that a refusal warns
        // exactly once.
        QStringList warnings;
        // The guard receives functions and not values. They capture the loop's variables by
        // reference, so this guard must not outlive the round.
        const OfflineGuard guard([&] { return c.online; }, [&] { return c.role; },
                                 [&](const QString& text) { warnings << text; });
        EXPECT_EQ(guard.requiereInternet(QStringLiteral("registrar abonos parciales")), c.allowed);
        if (c.allowed) {
            EXPECT_TRUE(warnings.isEmpty());
        } else {
            // The text passed in is placed inside the sentence, so callers write it as an action
            // in lower case.
            EXPECT_EQ(warnings, QStringList{QStringLiteral("Se requiere conexión a internet para registrar abonos "
                                                           "parciales. Conéctate a la red para proteger la "
                                                           "integridad de saldos.")});
        }
    }
    // With no functions to ask, the guard takes the terminal to be online.
    EXPECT_TRUE(OfflineGuard({}, {}, {}).estaEnLinea());
}

} // namespace
} // namespace korvel::core
