// The program's own platform layers (app/platform) against the stand-in: the wire agreement of
// docs/platform-wire.md, checked from both ends.

#include "app/platform/auth/auth_client.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/platform_config.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/platform/secrets/file_secret_store.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <future>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Drives the program's own backend, sign-in, realtime and functions clients over HTTP against the
// running local platform and checks what comes back. The fixture parses the configuration and
// makes one HTTP client before each test; a test then builds its clients from these two. Rows that
// the requests depend on but the clients do not create go in through a direct PostgreSQL
// connection. In the sign-in test the order is fixed: a code is requested, read from the server's
// log and exchanged for a user, whose id token then opens the realtime and functions calls.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// Waits for the code by reading the log up to 100 times with 20 ms between tries, about two
// seconds of sleep, and returns an empty string if it never appears. The first match in the file
// wins, so a phone that asked for a code earlier would give the older one; callers need a phone
// not used before.
std::string codeFromLog(const std::string& phone) {
    // The phone is escaped because its leading + is an operator in a regular expression.
    const QRegularExpression line(
        QStringLiteral("sign-in code for %1: (\\d{6})").arg(QRegularExpression::escape(QString::fromStdString(phone))));
    for (int attempt = 0; attempt < 100; ++attempt) {
        QFile log(localPlatform().logFile);
        if (log.open(QIODevice::ReadOnly)) {
            const auto match = line.match(QString::fromUtf8(log.readAll()));
            if (match.hasMatch()) {
                return match.captured(1).toStdString();
            }
        }
        QThread::msleep(20);
    }
    return {};
}

class PlatformClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = platform::PlatformConfig::fromEnvText(localPlatform().envText().toStdString());
        http = std::make_shared<platform::CurlHttpClient>();
    }

    platform::PlatformConfig config;
    std::shared_ptr<platform::CurlHttpClient> http;
};

TEST_F(PlatformClientsTest, EnvTextNamesEveryEndpoint) {
    EXPECT_TRUE(config.hasBackend());
    EXPECT_EQ(config.supabaseUrl, localPlatform().supabaseUrl.toStdString());
    EXPECT_EQ(config.firebaseDatabaseUrl, localPlatform().firebaseDatabaseUrl.toStdString());
    EXPECT_EQ(config.firebaseAuthUrl, localPlatform().firebaseAuthUrl.toStdString());
    EXPECT_EQ(config.firebaseSecureTokenUrl, localPlatform().firebaseSecureTokenUrl.toStdString());
    EXPECT_EQ(config.firebaseFunctionsUrl, localPlatform().firebaseFunctionsUrl.toStdString());
}

TEST_F(PlatformClientsTest, BackendClientReadsWritesAndReadsErrors) {
    const std::string negocio = newId();
    // The token names the business before its row exists; the insert below is then made under that
    // same token.
    const std::string token =
        localPlatform().mintBackendToken(QStringLiteral("uid-clients"), QString::fromStdString(negocio)).toStdString();
    platform::BackendClient backend(http, config.supabaseUrl, config.supabaseAnonKey, [token] { return token; });
    // This user id is fixed, unlike the business id, so the row may be there from an earlier run
    // and a conflict is ignored.
    localplatform::PgConnection(localPlatform().databaseUrl.toStdString())
        .exec("insert into profiles (id) values ('uid-clients') on conflict do nothing");
    backend.from("negocios")
        .insert(Json{{"id", negocio}, {"nombre", "Café Ñandú"}, {"id_profile", "uid-clients"}})
        .execute();
    // The status is not sent, so "libre" in the returned row has to come from the database side.
    const Json mesa =
        backend.from("mesas").insert(Json{{"id_negocio", negocio}, {"nombre_mesa", "Mesa 1"}}).select().single();
    EXPECT_EQ(mesa["estatus"], "libre");
    // The comma in the name is deliberate: the in() list below is separated by commas, so this row
    // is found only if the client quotes the value.
    backend.from("mesas").insert(Json{{"id_negocio", negocio}, {"nombre_mesa", "Barra, 2"}}).execute();

    // Two of the three listed names exist and the text "null" matches neither. Descending order
    // puts "Mesa 1" before "Barra, 2"; if the comma split the second name, only one row would come
    // back.
    const Json rows = backend.from("mesas")
                          .select("nombre_mesa")
                          .eq("id_negocio", negocio)
                          .in("nombre_mesa", {"Barra, 2", "Mesa 1", "null"})
                          .orFilter("estatus.eq.libre,estatus.is.null")
                          .order("nombre_mesa", false)
                          .execute();
    EXPECT_EQ(rows, Json::array({{{"nombre_mesa", "Mesa 1"}}, {{"nombre_mesa", "Barra, 2"}}}));
    EXPECT_FALSE(backend.from("mesas").eq("id_mesa", "nada").maybeSingle().has_value());

    try {
        backend.from("mesas").insert(Json{{"id_negocio", negocio}, {"columna_nueva", 1}}).execute();
        FAIL() << "an unknown column must be refused";
    } catch (const platform::BackendException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("PGRST204"));
    }
    EXPECT_EQ(backend.rpc("fn_listar_empleados_pos", {{"p_id_negocio", negocio}}), Json::array());
}

TEST_F(PlatformClientsTest, PhoneSignInFeedsRealtimeAndFunctions) {
    QTemporaryDir folder;
    auto secrets = std::make_shared<platform::FileSecretStore>(folder.filePath(QStringLiteral("secrets")));
    platform::AuthClient auth(http, config, secrets);
    // bounded() gives 0 to 89999998, so the sum always has eight digits and the phone keeps one
    // length. A random number also keeps codeFromLog from finding an older code.
    const std::string phone = "+5256" + std::to_string(10000000 + QRandomGenerator::global()->bounded(89999999));
    const std::string session = auth.sendVerificationCode(phone);
    const platform::AuthUser user = auth.signInWithPhoneNumber(session, codeFromLog(phone));
    EXPECT_EQ(user.phoneNumber, phone);
    ASSERT_TRUE(auth.idToken(true).has_value()) << "a forced refresh goes through the secure token form";

    const auto idToken = [&auth](bool force) { return auth.idToken(force); };
    platform::RealtimeDatabase realtime(http, config.firebaseDatabaseUrl, idToken);
    // The user's own business, whose node the realtime rules open to them.
    const std::string node = "negocios/" + newId();
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    db.exec("insert into profiles (id) values ($1) on conflict do nothing", {user.uid});
    // substr(9) drops "negocios/", nine characters, and leaves the bare id that the node path was
    // built from.
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Propio', $2)", {node.substr(9), user.uid});
    // The callback uses both promises and the flag by reference, so they are declared before the
    // subscription and destroyed after it. A promise can be set only once, so the test writes the
    // path a single time.
    std::promise<void> opened;
    std::promise<Json> seen;
    bool first = true;
    auto subscription = realtime.listen(node + "/cajas/estado", [&](const Json& value) {
        if (first) {
            first = false; // the current value (null) comes first
            opened.set_value();
            return;
        }
        seen.set_value(value);
    });
    // The write must wait for the first value. Written earlier, it could itself arrive first, be
    // taken for the current value and leave the second promise unset.
    ASSERT_EQ(opened.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    realtime.set(node + "/cajas/estado", {{"activo", true}, {"ts", platform::RealtimeDatabase::serverTimestamp()}});
    auto future = seen.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const Json value = future.get();
    EXPECT_EQ(value["activo"], true);
    // An integer here shows that the server replaced the timestamp marker with a time instead of
    // storing the marker.
    EXPECT_TRUE(value["ts"].is_number_integer());

    platform::FunctionsClient functions(http, config.firebaseFunctionsUrl, idToken);
    // The HTTP reply holds its payload under "result"; the client hands out what is inside, so
    // "jwt" is read at the top level.
    const Json minted = functions.call("mintsupabasejwt", Json::object(), std::chrono::seconds(8));
    EXPECT_TRUE(minted["jwt"].is_string());
    EXPECT_EQ(minted["isTerminal"], false);
}

} // namespace
} // namespace korvel::test
