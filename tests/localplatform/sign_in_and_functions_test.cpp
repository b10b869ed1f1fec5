// Sign-in (identity toolkit and secure token forms) and the cloud functions of the stand-in.

#include "app/data/models/empleados/empleado_model.h"
#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <future>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Calls the local platform over HTTP as its clients would and checks the outcome in the replies or
// directly in PostgreSQL. Two kinds of token are in play: an ID token tells the functions who is
// calling, and the backend token a function hands back opens the REST tables. The fixture's tests
// share one set of rows under random ids, so what one test leaves behind is visible to the next;
// the demo data tests load SQL files instead.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// Wrong PINs are counted per caller and business, and the counts live in the database these tests
// share. The two tests that run into the limit therefore call as different people, the owner in
// one and the cashier in the other. A new test that guesses PINs as either of them would shift the
// counts they expect.
class SignInAndFunctionsTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, and fills the two static ids the tests read.
    // The cashier gets two roles, matched later by esMultiRol being true. The second employee has
    // a PIN of its own but access switched off, so its login can be refused for that reason and
    // not for a wrong PIN.
    static void SetUpTestSuite() {
        negocio = newId();
        owner = "owner-" + newId();
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueño', 'admin')", {owner});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Lavado Sol', $2)", {negocio, owner});
        db.exec("update profiles set id_negocio = $1 where id = $2", {negocio, owner});
        for (const auto& [suffix, pin, estado] :
             {std::tuple{"cajero", "135790", "true"}, std::tuple{"baja", "246802", "false"}}) {
            // Profile and employee share one id. That is why the cashier's id can serve as the uid
            // of an ID token, as idEmpleado in a reply and as the key of the stored secrets.
            const std::string id = negocio + "-" + suffix;
            db.exec("insert into profiles (id, display_name) values ($1, $2)", {id, std::string(suffix)});
            db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, roles, pin_acceso, estado_acceso) "
                    "values ($1, $2, $3, 'cajero', '{cajero,mesero}', $4, $5)",
                    {id, negocio, std::string(suffix), std::string(pin), std::string(estado)});
        }
    }

    // The arguments are wrapped in a "data" object, and the tests read "result" after a success
    // and "error" after a refusal. With an empty idToken no Authorization header is sent, which
    // stands for a caller who has not signed in.
    static HttpReply callFunction(const std::string& name, const Json& data, const std::string& idToken) {
        std::vector<std::string> headers = {"Content-Type: application/json"};
        if (!idToken.empty()) {
            headers.push_back("Authorization: Bearer " + idToken);
        }
        return httpRequest("POST", localPlatform().firebaseFunctionsUrl.toStdString() + "/" + name, headers,
                           Json({{"data", data}}).dump());
    }

    static std::string idToken(const std::string& uid) {
        return localPlatform().mintIdToken(QString::fromStdString(uid)).toStdString();
    }

    // Unlike callFunction, this expects a backend token, not an ID token. pathAndQuery is appended
    // as it stands, so filters such as id=eq.… must already be in URL form.
    static HttpReply rest(const std::string& method, const std::string& pathAndQuery, const std::string& jwt,
                          const std::string& body = {}) {
        const LocalPlatform& platform = localPlatform();
        return httpRequest(method, platform.supabaseUrl.toStdString() + "/rest/v1/" + pathAndQuery,
                           {"apikey: " + platform.supabaseAnonKey.toStdString(), "Authorization: Bearer " + jwt,
                            "Content-Type: application/json"},
                           body);
    }

    // Cuts out the part between the first and the last dot and decodes it without checking the
    // signature. For "aaa.bbbb.cc" the dots are at 3 and 8, so the length is 8 - 3 - 1 = 4 and
    // "bbbb" is left. JWTs use the URL alphabet of Base64, hence the explicit option.
    static Json claimsOf(const std::string& jwt) {
        const QByteArray payload =
            QByteArray::fromStdString(jwt.substr(jwt.find('.') + 1, jwt.rfind('.') - jwt.find('.') - 1));
        return Json::parse(QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding).toStdString());
    }

    // The code the server wrote to its log for this phone number (it goes nowhere else).
    static std::string codeFromLog(const std::string& phone) {
        // The log line may land after the HTTP reply, so the file is opened and read afresh up to
        // 100 times, 20 ms apart, about two seconds in all. When no line turns up the result is an
        // empty string, which the caller has to check.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QFile log(localPlatform().logFile);
            if (log.open(QIODevice::ReadOnly)) {
                // The number starts with "+", which is a quantifier in a regular expression, so it
                // has to be escaped to match literally.
                const QRegularExpression line(QStringLiteral("sign-in code for %1: (\\d{6})")
                                                  .arg(QRegularExpression::escape(QString::fromStdString(phone))));
                QRegularExpressionMatchIterator matches = line.globalMatch(QString::fromUtf8(log.readAll()));
                QString last;
                // The log may hold several codes for one number; the last match is the newest, and
                // an older one would belong to an earlier request.
                while (matches.hasNext()) {
                    last = matches.next().captured(1);
                }
                if (!last.isEmpty()) {
                    return last.toStdString();
                }
            }
            QThread::msleep(20);
        }
        return {};
    }

    static inline std::string negocio;
    static inline std::string owner;
};

TEST_F(SignInAndFunctionsTest, PhoneSignInAndRefreshGiveWorkingIdTokens) {
    const LocalPlatform& platform = localPlatform();
    const std::string auth = platform.firebaseAuthUrl.toStdString() + "/v1/accounts:";
    const std::string key = "?key=" + platform.firebaseApiKey.toStdString();
    // bounded excludes its upper limit, so the random part runs from 10000000 to 99999998 and has
    // eight digits in all cases. A fresh number keeps codeFromLog from picking up a code that an
    // earlier run left in the log.
    const std::string phone = "+5255" + std::to_string(10000000 + QRandomGenerator::global()->bounded(89999999));

    // The number is valid and the key is left out of the URL, so the missing key is what this
    // refusal is about.
    EXPECT_EQ(httpRequest("POST", auth + "sendVerificationCode", {}, R"({"phoneNumber":")" + phone + R"("})").status,
              400)
        << "the API key is required";
    const HttpReply bad = httpRequest("POST", auth + "sendVerificationCode" + key, {}, R"({"phoneNumber":"55"})");
    EXPECT_EQ(bad.status, 400);
    // rfind with position 0 can match only at the start, so this tests for a prefix and lets the
    // server add details after the error code.
    EXPECT_EQ(bad.json()["error"]["message"].get<std::string>().rfind("INVALID_PHONE_NUMBER", 0), 0u);

    const HttpReply sent =
        httpRequest("POST", auth + "sendVerificationCode" + key, {}, R"({"phoneNumber":")" + phone + R"("})");
    ASSERT_EQ(sent.status, 200) << sent.body;
    const std::string session = sent.json()["sessionInfo"];
    // If the code never reached the log, codeFromLog returns an empty string, which find locates
    // at position 0. The check then fails instead of passing by accident.
    EXPECT_EQ(sent.body.find(codeFromLog(phone)), std::string::npos) << "the code is never in the reply";
    const std::string code = codeFromLog(phone);
    ASSERT_EQ(code.size(), 6u);
    // The wrong code must differ from the real one even when that happens to be 000000, in which
    // case 111111 is used.
    const std::string wrongCode = code == "000000" ? "111111" : "000000";

    const auto signIn = [&](const std::string& sessionInfo, const std::string& attempt) {
        return httpRequest("POST", auth + "signInWithPhoneNumber" + key, {},
                           Json({{"sessionInfo", sessionInfo}, {"code", attempt}}).dump());
    };
    // The order matters: a wrong code and an unknown session come first and must leave the real
    // session usable. The successful sign-in uses it up, so repeating the same pair is then
    // answered as an unknown session, not as a wrong code.
    EXPECT_EQ(signIn(session, wrongCode).json()["error"]["message"], "INVALID_CODE");
    EXPECT_EQ(signIn("no-such-session", code).json()["error"]["message"], "INVALID_SESSION_INFO");
    const HttpReply signedIn = signIn(session, code);
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    const Json account = signedIn.json();
    EXPECT_EQ(account["phoneNumber"], phone);
    EXPECT_EQ(claimsOf(account["idToken"])["phone_number"], phone);
    EXPECT_EQ(signIn(session, code).json()["error"]["message"], "INVALID_SESSION_INFO") << "a code works once";

    // The new user owns a business, whose node the tokens then read.
    const std::string mine = newId();
    localplatform::PgConnection db(platform.databaseUrl.toStdString());
    // The conflict clause lets this work whether or not signing in has already created a profile
    // for the new user.
    db.exec("insert into profiles (id) values ($1) on conflict do nothing", {account["localId"].get<std::string>()});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Propio', $2)",
            {mine, account["localId"].get<std::string>()});
    const std::string rtdb = platform.firebaseDatabaseUrl.toStdString() + "/negocios/" + mine + ".json?auth=";
    EXPECT_EQ(httpRequest("GET", rtdb + account["idToken"].get<std::string>(), {}).status, 200);

    const std::string tokenUrl = platform.firebaseSecureTokenUrl.toStdString() + "/v1/token" + key;
    // The refresh token goes into a form body, where characters such as "+" and "&" have a meaning
    // of their own, so it is encoded first. The new ID token is then tried on the same database
    // node as the first one, which shows that it carries the same rights there.
    const HttpReply refreshed =
        httpRequest("POST", tokenUrl, {"Content-Type: application/x-www-form-urlencoded"},
                    "grant_type=refresh_token&refresh_token=" + urlEncode(account["refreshToken"]));
    ASSERT_EQ(refreshed.status, 200) << refreshed.body;
    EXPECT_EQ(refreshed.json()["user_id"], account["localId"]);
    EXPECT_EQ(httpRequest("GET", rtdb + refreshed.json()["id_token"].get<std::string>(), {}).status, 200);
    const HttpReply unknown = httpRequest("POST", tokenUrl, {}, "grant_type=refresh_token&refresh_token=nope");
    EXPECT_EQ(unknown.status, 400);
    EXPECT_EQ(unknown.json()["error"]["message"], "INVALID_REFRESH_TOKEN");
}

TEST_F(SignInAndFunctionsTest, BackendTokensAreMintedOnlyForTheCallersBusiness) {
    EXPECT_EQ(callFunction("mintsupabasejwt", Json::object(), "").status, 401);
    // This token is well formed and issued by the same platform, but of the wrong kind. The
    // function must tell the two kinds apart and not accept whatever token it is given.
    EXPECT_EQ(callFunction("mintsupabasejwt", Json::object(),
                           localPlatform().mintBackendToken(QStringLiteral("x"), QStringLiteral("y")).toStdString())
                  .status,
              401)
        << "a backend token is not an ID token";

    const HttpReply minted = callFunction("mintsupabasejwt", {{"idNegocioSolicitado", negocio}}, idToken(owner));
    ASSERT_EQ(minted.status, 200) << minted.body;
    const Json result = minted.json()["result"];
    EXPECT_EQ(result["idNegocio"], negocio);
    EXPECT_EQ(result["isTerminal"], false);
    const Json claims = claimsOf(result["jwt"]);
    EXPECT_EQ(claims["sub"], owner);
    EXPECT_EQ(claims["role"], "authenticated");
    EXPECT_EQ(claims["id_negocio"], negocio);
    // The expiry reported beside the token must equal the one inside it, so a client can plan its
    // renewal from expiresAt without decoding the JWT.
    EXPECT_EQ(claims["exp"], result["expiresAt"]);
    // Using the token on the REST side shows that what the function signs is accepted there and
    // gives access to the business's own row.
    EXPECT_EQ(rest("GET", "negocios?select=nombre&id=eq." + negocio, result["jwt"]).json()[0]["nombre"], "Lavado Sol");

    // The caller is the same signed-in owner, so the answer is 403 and not 401: the identity is
    // accepted, the business is not.
    const HttpReply foreign = callFunction("mintsupabasejwt", {{"idNegocioSolicitado", "otro"}}, idToken(owner));
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(foreign.json()["error"]["message"], "NEGOCIO_NO_AUTORIZADO");
}

TEST_F(SignInAndFunctionsTest, OperatorTokensNeedTheRightPinWithinTheRetryLimit) {
    const std::string device = idToken(owner);
    const HttpReply ok =
        callFunction("mintoperadorjwt", {{"idNegocio", negocio}, {"pin", "135790"}, {"esErp", false}}, device);
    ASSERT_EQ(ok.status, 200) << ok.body;
    const Json result = ok.json()["result"];
    // The request carries a PIN but no employee id, so the function has to find the employee from
    // the PIN within the business.
    EXPECT_EQ(result["idEmpleado"], negocio + "-cajero");
    EXPECT_EQ(result["rolApp"], "cajero");
    EXPECT_EQ(result["esMultiRol"], true);
    EXPECT_FALSE(result["empleado"].contains("pin_acceso")) << "no PIN hash leaves the server";
    EXPECT_EQ(result["empleado"]["tiene_pin_acceso"], true);
    const Json claims = claimsOf(result["jwt"]);
    EXPECT_EQ(claims["id_empleado"], negocio + "-cajero");
    EXPECT_EQ(claims["rol_app"], "cajero");

    // The refresh token from the first login takes the place of the PIN here, and the role is
    // changed to the cashier's second one without typing the PIN again.
    const HttpReply role = callFunction("mintoperadorjwt",
                                        {{"idNegocio", negocio},
                                         {"operadorRefreshToken", result["operadorRefreshToken"]},
                                         {"rolSeleccionado", "mesero"}},
                                        device);
    ASSERT_EQ(role.status, 200) << role.body;
    EXPECT_EQ(role.json()["result"]["rolApp"], "mesero");
    EXPECT_EQ(callFunction("mintoperadorjwt", {{"idNegocio", negocio}, {"operadorRefreshToken", "gastado"}}, device)
                  .json()["error"]["message"],
              "OPERADOR_REFRESH_EXPIRADO");

    // The PIN itself is right. The exact list of answers expected below also means that neither
    // this refusal nor the bad refresh token above may count as a wrong PIN.
    EXPECT_EQ(
        callFunction("mintoperadorjwt", {{"idNegocio", negocio}, {"pin", "246802"}}, device).json()["error"]["message"],
        "ACCESO_DESACTIVADO");

    // Wrong PINs: refused, and after the fifth the device waits. A right PIN in between does not wipe the
    // count, so nobody can guess a colleague's PIN four at a time between their own logins.
    std::vector<std::string> answers;
    // Rounds 0 and 1 are the first two wrong PINs. Round 2 logs in correctly and then adds the
    // third, round 3 the fourth. Round 4 is the fifth and already gets the block as its answer,
    // and round 5 meets a device that is still blocked. Had the good login reset the count, round
    // 4 would be only the third wrong PIN in a row and would still say PIN_INCORRECTO.
    for (int i = 0; i < 6; ++i) {
        if (i == 2) {
            ASSERT_EQ(callFunction("mintoperadorjwt", {{"idNegocio", negocio}, {"pin", "135790"}}, device).status, 200);
        }
        answers.push_back(callFunction("mintoperadorjwt", {{"idNegocio", negocio}, {"pin", "000001"}}, device)
                              .json()["error"]["message"]);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"PIN_INCORRECTO", "PIN_INCORRECTO", "PIN_INCORRECTO", "PIN_INCORRECTO",
                                                 "RATE_LIMIT_BLOQUEADO", "RATE_LIMIT_BLOQUEADO"}));
    // While the block lasts even the right PIN is turned away, so the reply gives no hint about
    // whether a guess was correct.
    const HttpReply blocked = callFunction("mintoperadorjwt", {{"idNegocio", negocio}, {"pin", "135790"}}, device);
    EXPECT_EQ(blocked.status, 429);
    EXPECT_GT(blocked.json()["error"]["details"]["retryAfterSeconds"].get<int>(), 0);
}

TEST_F(SignInAndFunctionsTest, PinsTriedAtOnceAreNoMoreThanTheRetryLimit) {
    // Functions run on several workers at once: a burst of guesses must not all be checked.
    const std::string device = idToken(negocio + "-cajero");
    std::vector<std::future<HttpReply>> guesses;
    for (int i = 0; i < 10; ++i) {
        // std::launch::async is needed for real overlap: deferred tasks would run one after
        // another inside get(). i is copied because the loop goes on changing it, while device can
        // be a reference because it is declared before the futures and so outlives them.
        guesses.push_back(std::async(std::launch::async, [&device, i] {
            return callFunction("mintoperadorjwt", {{"idNegocio", negocio}, {"pin", "00000" + std::to_string(i)}},
                                device);
        }));
    }
    int refused = 0;
    for (auto& guess : guesses) {
        const std::string message = guess.get().json()["error"].value("message", "");
        if (message == "PIN_INCORRECTO") {
            ++refused;
        } else {
            EXPECT_EQ(message, "RATE_LIMIT_BLOQUEADO");
        }
    }
    // At most four guesses may learn that they were wrong, since the fifth is already answered
    // with the block. If the server checked the count and raised it in separate, unguarded steps,
    // parallel guesses could all read a low count and more of them would get through.
    EXPECT_LE(refused, 4) << "the fifth wrong PIN blocks the device";
    EXPECT_EQ(callFunction("mintoperadorjwt", {{"idNegocio", negocio}, {"pin", "135790"}}, device).status, 429);
}

TEST_F(SignInAndFunctionsTest, PinsAreStoredHashedAndUniqueWithinABusiness) {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    // The set-up wrote the PIN into empleados_negocio, yet it is read back here from a separate
    // table in a private schema. Column 0 must start like a bcrypt hash and column 1 must name its
    // PBKDF2 scheme.
    const localplatform::PgResult stored =
        db.exec("select pin_acceso, offline_pin_verifier from korvel_private.secretos_empleado where id = $1",
                {negocio + "-cajero"});
    EXPECT_EQ(stored.text(0, 0).rfind("$2", 0), 0u);
    EXPECT_EQ(stored.text(0, 0).find("135790"), std::string::npos);
    EXPECT_EQ(stored.text(0, 1).rfind("pbkdf2-sha256$", 0), 0u);

    const std::string jwt =
        localPlatform().mintBackendToken(QString::fromStdString(owner), QString::fromStdString(negocio)).toStdString();
    // With the profile in place, a missing profile cannot be the cause of the refusal that
    // follows.
    db.exec("insert into profiles (id) values ($1)", {negocio + "-nuevo"});
    const HttpReply duplicate =
        rest("POST", "empleados_negocio", jwt,
             Json({{"id", negocio + "-nuevo"}, {"id_negocio", negocio}, {"pin_acceso", "135790"}}).dump());
    EXPECT_EQ(duplicate.status, 400);
    // P0001 is PostgreSQL's code for an exception raised in PL/pgSQL. The duplicate is therefore
    // reported by database code with its own message, not by a unique index, which would give
    // 23505.
    EXPECT_EQ(duplicate.json()["code"], "P0001");
    EXPECT_NE(duplicate.json()["message"].get<std::string>().find("PIN_DUPLICADO"), std::string::npos);
}

// The console's PIN is looked up across the staff (an ERP PIN, else the access PIN): one that another employee
// already answers to is refused, so neither login becomes ambiguous; the employee's own access PIN may serve.
// Console PINs are the administrators': two of them here, beside the cashier (access PIN 135790). Each set-up is a
// PIN try of the owner's device, so the tries are forgotten between the cases (the lock-out has its own test).
TEST_F(SignInAndFunctionsTest, AConsolePinAnotherEmployeeAnswersToIsRefused) {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    for (const auto& [suffix, pin, estado] :
         {std::tuple{"admin-1", "111357", "true"}, std::tuple{"admin-2", "222468", "false"}}) {
        const std::string id = negocio + "-" + suffix;
        db.exec("insert into profiles (id, display_name) values ($1, $2)", {id, std::string(suffix)});
        db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, roles, pin_acceso, estado_acceso) "
                "values ($1, $2, $3, 'admin', '{admin}', $4, $5)",
                {id, negocio, std::string(suffix), std::string(pin), std::string(estado)});
    }
    const std::string jwt =
        localPlatform().mintBackendToken(QString::fromStdString(owner), QString::fromStdString(negocio)).toStdString();
    const auto guardar = [&](const std::string& empleado, const std::string& pin) {
        // The key joins the uid in the token and the business, as in "uid|negocio". Without the
        // delete, a block left on the owner's device by the operator PIN test could make these
        // calls fail for the wrong reason.
        db.exec("delete from korvel_private.limites_intentos where tipo = 'pin_operador' and clave = $1",
                {owner + "|" + negocio});
        return rest(
            "POST", "rpc/fn_actualizar_pin_erp", jwt,
            Json({{"p_id_negocio", negocio}, {"p_id_empleado", negocio + "-" + empleado}, {"p_pin_erp", pin}}).dump());
    };
    // The rows run in order and build on one another. Row 3 gives admin-1 the console PIN 112233,
    // so row 4 is refused for admin-2. From row 3 on, admin-1 answers to 112233 at the console and
    // no longer to its access PIN 111357, which is why row 5 may give 111357 to admin-2.
    // Reordering the rows changes the expected results.
    const struct {
        const char* empleado;
        const char* pin;
        bool duplicado;
    } casos[] = {
        {"admin-1", "135790", true},                               // the cashier's access PIN
        {"admin-1", "111357", false},                              // its own access PIN
        {"admin-1", "112233", false}, {"admin-2", "112233", true}, // the other administrator's console PIN
        {"admin-2", "111357", false}, // the other's access PIN, which its console PIN stands in for at the console
    };
    for (const auto& caso : casos) {
        const HttpReply reply = guardar(caso.empleado, caso.pin);
        if (caso.duplicado) {
            EXPECT_EQ(reply.status, 400) << caso.empleado << " " << caso.pin;
            EXPECT_NE(reply.body.find("PIN_DUPLICADO"), std::string::npos) << reply.body;
        } else {
            EXPECT_LT(reply.status, 300) << caso.empleado << " " << caso.pin << " " << reply.body;
        }
    }
}

TEST_F(SignInAndFunctionsTest, DeletingAnAccountRemovesThePersonAndKeepsTheBusinessRecords) {
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    const std::string persona = negocio + "-se-va";
    db.exec("insert into profiles (id, display_name, email, telefono, rol, id_negocio) "
            "values ($1, 'Rosa Peña', 'rosa@correo.mx', '+525511223344', 'cajero', $2)",
            {persona, negocio});
    db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, roles, pin_acceso) "
            "values ($1, $2, 'Rosa', 'cajero', '{cajero}', '975310')",
            {persona, negocio});
    const std::string venta = newId();
    // The sale names the person as its user, so the deletion has to cope with a business record
    // that still refers to the account.
    db.exec("insert into ventas (id_venta, id_negocio, id_usuario) values ($1, $2, $3)", {venta, negocio, persona});

    EXPECT_EQ(callFunction("eliminarCuentaUsuario", Json::object(), "").status, 401);
    // The request has no arguments: the account to delete is taken from the ID token, so a caller
    // cannot name somebody else's.
    ASSERT_EQ(callFunction("eliminarCuentaUsuario", Json::object(), idToken(persona)).status, 200);

    const localplatform::PgResult perfil =
        db.exec("select display_name, email, telefono, id_negocio, rol from profiles where id = $1", {persona});
    ASSERT_EQ(perfil.rows(), 1) << "the id stays: the business's records point at it";
    // Columns 0 to 3 are the personal data and the link to the business, in the order of the
    // select. The role, column 4, is not cleared but falls back to "cliente".
    for (int columna = 0; columna < 4; ++columna) {
        EXPECT_TRUE(perfil.isNull(0, columna)) << columna;
    }
    EXPECT_EQ(perfil.text(0, 4), "cliente");
    EXPECT_EQ(db.exec("select 1 from empleados_negocio where id = $1", {persona}).rows(), 0);
    EXPECT_EQ(db.exec("select 1 from korvel_private.secretos_empleado where id = $1", {persona}).rows(), 0);
    EXPECT_EQ(db.exec("select 1 from ventas where id_venta = $1", {venta}).rows(), 1);
    EXPECT_EQ(db.exec("select 1 from negocios where id = $1", {negocio}).rows(), 1);
    EXPECT_EQ(db.exec("select 1 from empleados_negocio where id = $1", {negocio + "-cajero"}).rows(), 1)
        << "only the caller's own links go";
}

TEST_F(SignInAndFunctionsTest, QrLinkedTerminalSignsInAndCanBeRevoked) {
    const LocalPlatform& platform = localPlatform();
    // Gives six digits in all cases, from 100000 to 999998, as the upper limit of bounded is
    // excluded.
    const std::string code = std::to_string(100000 + QRandomGenerator::global()->bounded(899999));
    // The stranger tries the very code the owner authorises next, so a refused attempt must not
    // use up or spoil the session.
    EXPECT_EQ(
        callFunction("authorizeqrsession", {{"sessionId", code}, {"idNegocio", negocio}}, idToken("intruso")).status,
        403);
    ASSERT_EQ(callFunction(
                  "authorizeqrsession",
                  {{"sessionId", code}, {"idNegocio", negocio}, {"nombreTerminal", "Caja 2"}, {"tipoTerminal", "pos"}},
                  idToken(owner))
                  .status,
              200);
    // The terminal's screen learns the outcome by reading the node named after its code. The token
    // found there is a custom token, which must be exchanged at the sign-in service for an ID
    // token before any function accepts it.
    const std::string qr =
        platform.firebaseDatabaseUrl.toStdString() + "/qr_auth/" + code + ".json?auth=" + idToken("pantalla");
    const Json node = httpRequest("GET", qr, {}).json();
    ASSERT_TRUE(node["token"].is_string()) << node.dump();

    const HttpReply signedIn =
        httpRequest("POST", platform.firebaseAuthUrl.toStdString() + "/v1/accounts:signInWithCustomToken?key=k", {},
                    Json({{"token", node["token"]}, {"returnSecureToken", true}}).dump());
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    const std::string terminalToken = signedIn.json()["idToken"];
    const std::string terminalUid = claimsOf(terminalToken)["sub"];
    EXPECT_EQ(terminalUid.rfind("term_", 0), 0u);

    // No business is requested here; the function works it out from the terminal's own identity,
    // along with the name the owner gave it.
    const Json minted = callFunction("mintsupabasejwt", Json::object(), terminalToken).json()["result"];
    EXPECT_EQ(minted["isTerminal"], true);
    EXPECT_EQ(minted["idNegocio"], negocio);
    EXPECT_EQ(minted["nombreTerminal"], "Caja 2");
    const HttpReply profile = rest("POST", "rpc/fn_obtener_perfil_terminal", minted["jwt"], "{}");
    ASSERT_EQ(profile.status, 200) << profile.body;
    EXPECT_EQ(profile.json()["id_negocio"], negocio);
    EXPECT_EQ(profile.json()["negocios"]["bloqueado"], false);

    localplatform::PgConnection db(platform.databaseUrl.toStdString());
    db.exec("update terminales_negocio set revocada = true where firebase_uid_terminal = $1", {terminalUid});
    // Both paths are tried after the revocation. No new backend token is issued, and the one
    // minted earlier stops working too, although its claims are unchanged, so the REST function
    // must look at the terminal's row on each of these calls.
    const HttpReply revoked = callFunction("mintsupabasejwt", Json::object(), terminalToken);
    EXPECT_EQ(revoked.status, 403);
    EXPECT_EQ(revoked.json()["error"]["message"], "TERMINAL_REVOCADA");
    EXPECT_EQ(rest("POST", "rpc/fn_obtener_perfil_terminal", minted["jwt"], "{}").json()["message"],
              "TERMINAL_REVOCADA");
}

TEST_F(SignInAndFunctionsTest, PresignedUploadsTakeOnlyTheAnnouncedImage) {
    const std::string device = idToken(owner);
    // The length 8 covers the signature, and the 100 filler bytes bring the body to 108, the size
    // announced in the ticket request.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'x');
    const HttpReply ticket = callFunction(
        "cf21R2PresignedUpload",
        {{"folder", "negocios"}, {"contentType", "image/png"}, {"contentLength", static_cast<int>(png.size())}},
        device);
    ASSERT_EQ(ticket.status, 200) << ticket.body;
    const Json target = ticket.json()["result"];
    // A body that is not an image gets 415 and must not spend the ticket, because the real image
    // is sent to the same URL next. Once that succeeds the URL is used up, and an identical upload
    // gets 403.
    EXPECT_EQ(httpRequest("PUT", target["uploadUrl"], {"Content-Type: image/png"}, "not an image").status, 415);
    EXPECT_EQ(httpRequest("PUT", target["uploadUrl"], {"Content-Type: image/png"}, png).status, 200);
    EXPECT_EQ(httpRequest("PUT", target["uploadUrl"], {"Content-Type: image/png"}, png).status, 403) << "one use";
    const HttpReply served = httpRequest("GET", target["publicUrl"], {});
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, png);

    // 6 MiB, or 6291456 bytes, is refused when the ticket is requested, before any data is sent.
    EXPECT_EQ(callFunction("cf21R2PresignedUpload",
                           {{"folder", "negocios"}, {"contentType", "image/png"}, {"contentLength", 6 * 1024 * 1024}},
                           device)
                  .status,
              400);
    EXPECT_EQ(
        callFunction("cf21R2PresignedUpload", {{"contentType", "text/html"}, {"contentLength", 10}}, device).status,
        400);
    const HttpReply ai = callFunction("cf22AiProxy", {{"mode", "resumen_ventas_pos"}}, device);
    EXPECT_EQ(ai.status, 503);
    EXPECT_EQ(ai.json()["error"]["status"], "UNAVAILABLE");
}

TEST(DemoDataTest, LoadsTwiceAndItsStaffCanSignIn) {
    const LocalPlatform& platform = localPlatform();
    localplatform::PgConnection db(platform.databaseUrl.toStdString());
    // The counts that follow are taken after the second load, so a script that added rows again
    // instead of replacing or skipping them would be caught there.
    for (int run = 0; run < 2; ++run) {
        localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"));
    }
    EXPECT_EQ(db.exec("select count(*) from empleados_negocio where id_negocio = 'demo-negocio'").text(0, 0), "7");
    // Customers to identify at the counter, and a receivables group that holds exactly what is owed.
    EXPECT_EQ(db.exec("select count(*) from clientes where id like 'demo-cliente-%'").text(0, 0), "3");
    EXPECT_EQ(db.exec("select count(*) from puntos_fidelidad_cliente where id_negocio = 'demo-negocio' and "
                      "puntos_saldo > 0")
                  .text(0, 0),
              "2");
    // PostgreSQL does the comparison and returns "t" for true. A sum over no rows is null, which
    // makes the whole comparison null, so missing credit sales or vouchers cannot pass as equal.
    EXPECT_EQ(db.exec("select (select balance from grupos_negocio where id_grupo = 'demo-grupo-cxc') = "
                      "(select sum(total - monto_pagado) from ventas where id_negocio = 'demo-negocio' and "
                      "metodo_pago = 'credito') + (select sum(monto - monto_pagado) from vales_clientes where "
                      "id_negocio = 'demo-negocio')")
                  .text(0, 0),
              "t");
    const HttpReply cashier =
        httpRequest("POST", platform.firebaseFunctionsUrl.toStdString() + "/mintoperadorjwt",
                    {"Authorization: Bearer " + platform.mintIdToken(QStringLiteral("demo-dueno")).toStdString()},
                    R"({"data":{"idNegocio":"demo-negocio","pin":"300003","esErp":false}})");
    ASSERT_EQ(cashier.status, 200) << cashier.body;
    EXPECT_EQ(cashier.json()["result"]["rolApp"], "cajero");
    // The app reads the staff row of the reply with its own record reader: the column kinds must match it.
    const domain::Empleado empleado = data::EmpleadoModel::fromJson(cashier.json()["result"]["empleado"]);
    EXPECT_TRUE(empleado.estadoAcceso);
}

TEST(DemoDataTest, TheLedgerGroupsLoadTwiceAndEachTakesItsCategory) {
    const LocalPlatform& platform = localPlatform();
    localplatform::PgConnection db(platform.databaseUrl.toStdString());
    // Loaded here as well, so this test does not depend on the one above having run; the ledger
    // script goes on top of it, twice.
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"));
    for (int run = 0; run < 2; ++run) {
        localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0320_contabilidad.sql"));
    }
    // Packs name, first category and order into one string, so a missing, extra or misplaced group
    // shows up in a single comparison. A group without a category list gives null, which coalesce
    // turns into "-", as for the receivables group.
    EXPECT_EQ(db.exec("select string_agg(nombre || ':' || coalesce(filtro_catalogo -> 'categorias' ->> 0, '-'), ',' "
                      "order by orden) from grupos_negocio where id_negocio = 'demo-negocio'")
                  .text(0, 0),
              "Cuentas por cobrar:-,Cocina:demo-cat-tacos,Barra:demo-cat-bebidas,Postres:demo-cat-postres");
    // No group takes the whole catalogue and none has the fixed name: what no group claims goes to the kitchen.
    EXPECT_EQ(db.exec("select count(*) from grupos_negocio where id_negocio = 'demo-negocio' and "
                      "(coalesce((filtro_catalogo ->> 'todo_el_catalogo')::boolean, true) or nombre ilike '%matriz%')")
                  .text(0, 0),
              "0");
    EXPECT_EQ(
        db.exec("select id_grupo_predeterminado from erp_configuracion where id_negocio = 'demo-negocio'").text(0, 0),
        "demo-grupo-cocina");
}

} // namespace
} // namespace korvel::test
