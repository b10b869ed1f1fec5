// Sign-in against a scripted identity service: phone code, custom token, the ID token renewed before it
// expires, the refresh token kept only in the secret store, and the sign-in state stream.

#include "app/core/json/json.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/auth/auth_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/secrets/file_secret_store.h"
#include "tests/platform/support/collector.h"
#include "tests/platform/support/scripted_http_server.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using korvel::core::json::Json;
using namespace korvel::platform;
using korvel::test::Collector;
using korvel::test::RecordedRequest;
using korvel::test::ScriptedConnection;
using korvel::test::ScriptedHttpServer;
using namespace std::chrono_literals;

namespace {

// Builds three base64url parts without padding, joined by dots, as a JWT is laid out. The last
// part is fixed text and not a computed signature, so only the claims differ between tokens.
std::string fakeJwt(const Json& claims) {
    auto part = [](const std::string& text) {
        return QByteArray::fromStdString(text)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .toStdString();
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + "." + part(claims.dump()) + ".firma";
}

class AuthFixture : public ::testing::Test {
protected:
    // The server member is already running when this body starts, which is why its URL can go into
    // the configuration here.
    AuthFixture() {
        config.firebaseApiKey = "api-key";
        config.firebaseAuthUrl = server.url() + "/identitytoolkit.googleapis.com";
        config.firebaseSecureTokenUrl = server.url() + "/securetoken.googleapis.com";
        secrets = std::make_shared<FileSecretStore>(dir.filePath(QStringLiteral("secrets.json")));
    }

    // Each call gives a new client over the same secret store, so a second client stands for the
    // application after a restart. The clock lambda captures the fixture, so a client must not
    // outlive it.
    std::unique_ptr<AuthClient> makeClient() {
        auto client = std::make_unique<AuthClient>(std::make_shared<CurlHttpClient>(), config, secrets);
        client->setClock([this] { return std::chrono::system_clock::time_point(std::chrono::seconds(_now.load())); });
        return client;
    }

    // Picks out the token renewals by path and keeps their order of arrival, so front() is the
    // first renewal and back() the latest.
    std::vector<RecordedRequest> refreshes() const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.path().ends_with("/v1/token")) {
                found.push_back(request);
            }
        }
        return found;
    }

    // These values are shared between the test thread, the server's handler and the client's
    // clock, hence atomics. They are declared before the server so that they exist before its
    // handler can run and are destroyed after it.
    std::atomic<long long> _now = 1'700'000'000;
    std::atomic<int> _issued = 0;
    std::atomic<bool> _rejectRefresh = false;
    QTemporaryDir dir;
    PlatformConfig config;
    std::shared_ptr<FileSecretStore> secrets;
    ScriptedHttpServer server{[this](const RecordedRequest& request, ScriptedConnection& connection) {
        const std::string path = request.path();
        // Parsing without exceptions matters because renewals send a form body, which is not JSON.
        // The discarded value does no harm there, as only the phone branch reads from it.
        const auto body = Json::parse(request.body, nullptr, false);
        if (path.ends_with("accounts:sendVerificationCode")) {
            connection.respond(200, R"({"sessionInfo":"sesion-1"})");
        } else if (path.ends_with("accounts:signInWithPhoneNumber")) {
            if (body.value("code", "") != "123456") {
                connection.respond(400,
                                   R"({"error":{"code":400,"message":"INVALID_CODE : The SMS code is invalid."}})");
                return;
            }
            connection.respond(200, Json{{"idToken", fakeJwt({{"user_id", "uid-1"}})},
                                         {"refreshToken", "refresh-1"},
                                         {"expiresIn", "3600"},
                                         {"localId", "uid-1"},
                                         {"phoneNumber", "+525512345678"}}
                                        .dump());
        } else if (path.ends_with("accounts:signInWithCustomToken")) {
            // This reply carries no user id outside the token, so the client has to take term_7
            // from the sub claim.
            connection.respond(
                200,
                Json{{"idToken", fakeJwt({{"sub", "term_7"}})}, {"refreshToken", "refresh-t"}, {"expiresIn", "3600"}}
                    .dump());
        } else if (path.ends_with("/v1/token")) {
            if (_rejectRefresh) {
                connection.respond(400, R"({"error":{"code":400,"message":"TOKEN_EXPIRED"}})");
                return;
            }
            // Holds the renewal open for 50 ms so that other callers arrive while it is still in
            // flight; with an instant reply the sharing test could pass by luck.
            std::this_thread::sleep_for(50ms);
            // Renewal n hands out ID token n and refresh token n + 1: the first gives id-renewed-1
            // with refresh-2, so each answer shows which renewal it came from.
            const int n = ++_issued;
            connection.respond(200, Json{{"id_token", "id-renewed-" + std::to_string(n)},
                                         {"refresh_token", "refresh-" + std::to_string(n + 1)},
                                         {"expires_in", "3600"},
                                         {"user_id", "uid-1"}}
                                        .dump());
        } else {
            connection.respond(404, "{}");
        }
    }};
};

TEST_F(AuthFixture, PhoneSignInKeepsTheRefreshTokenInTheSecretStoreOnly) {
    auto client = makeClient();
    Collector<std::optional<AuthUser>> states;
    auto subscription = client->onAuthStateChanged(states.callback());
    // Subscribing delivers the current state at once, here no user. Sign-in then makes the second
    // value and sign-out the third.
    ASSERT_TRUE(states.waitForCount(1));
    EXPECT_FALSE(states.values().front().has_value());

    const std::string session = client->sendVerificationCode("+525512345678");
    EXPECT_EQ(session, "sesion-1");
    EXPECT_EQ(server.requests().back().query(), "key=api-key");
    EXPECT_EQ(Json::parse(server.requests().back().body), Json({{"phoneNumber", "+525512345678"}}));

    // A refused code must surface the server's error word alone, without the explanation after the
    // colon, and must leave nobody signed in.
    try {
        client->signInWithPhoneNumber(session, "000000");
        ADD_FAILURE() << "a wrong code must fail";
    } catch (const AuthException& error) {
        EXPECT_EQ(error.code(), "INVALID_CODE");
        EXPECT_EQ(error.httpStatus(), 400);
    }
    EXPECT_FALSE(client->currentUser().has_value());

    const AuthUser user = client->signInWithPhoneNumber(session, "123456");
    EXPECT_EQ(user.uid, "uid-1");
    EXPECT_EQ(user.phoneNumber, "+525512345678");
    ASSERT_TRUE(states.waitForCount(2));
    EXPECT_EQ(states.values().back(), user);

    // Reads the file directly instead of through the store, to see what really reached the disk.
    // The mask then requires that group and others have neither read nor write permission.
    QFile stored(secrets->path());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().contains("refresh-1"));
    EXPECT_EQ(stored.permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    client->signOut();
    ASSERT_TRUE(states.waitForCount(3));
    EXPECT_FALSE(states.values().back().has_value());
    EXPECT_FALSE(secrets->read("auth_session").has_value());
    EXPECT_EQ(client->idToken(), std::nullopt);
}

TEST_F(AuthFixture, TheIdTokenIsRenewedBeforeItExpires) {
    auto client = makeClient();
    client->signInWithCustomToken("custom-token");
    EXPECT_EQ(client->currentUser()->uid, "term_7") << "the user id comes from the token when the reply has none";
    const auto first = client->idToken();
    EXPECT_TRUE(refreshes().empty());

    // The token lasts 3600 seconds. After 3000 there are 600 left and the cached token is returned
    // without a request.
    _now += 3000; // ten minutes left: still good
    EXPECT_EQ(client->idToken(), first);
    EXPECT_TRUE(refreshes().empty());

    // Now 3350 seconds have passed and 250 are left, which falls inside the renewal margin. The
    // margin therefore lies somewhere between 250 and 600 seconds.
    _now += 350; // four minutes left: renewed now, before it expires
    std::vector<std::string> tokens(4);
    std::vector<std::thread> callers;
    // Each thread writes to its own element and the vector is never resized, so the references
    // stay valid. The joins come before the tokens are read.
    for (auto& token : tokens) {
        callers.emplace_back([&client, &token] { token = client->idToken().value_or(""); });
    }
    for (auto& caller : callers) {
        caller.join();
    }
    for (const auto& token : tokens) {
        EXPECT_EQ(token, "id-renewed-1");
    }
    ASSERT_EQ(refreshes().size(), 1u) << "concurrent callers share one refresh";
    EXPECT_EQ(refreshes().front().body, "grant_type=refresh_token&refresh_token=refresh-t");
    EXPECT_EQ(refreshes().front().header("Content-Type"), "application/x-www-form-urlencoded");

    // The token just renewed is still fresh, so only the true argument causes this second request.
    EXPECT_EQ(client->idToken(true), "id-renewed-2") << "forced";
    EXPECT_EQ(refreshes().back().body, "grant_type=refresh_token&refresh_token=refresh-2")
        << "a rotated refresh token is used next";
}

TEST_F(AuthFixture, ASavedSessionIsTakenUpAfterARestartAndARejectedOneSignsOut) {
    // The temporary client is destroyed at the end of this statement, leaving the secret store as
    // the only carrier of the session.
    makeClient()->signInWithPhoneNumber("sesion-1", "123456");

    auto restarted = makeClient();
    ASSERT_TRUE(restarted->restoreSession());
    EXPECT_EQ(restarted->currentUser()->uid, "uid-1");
    EXPECT_EQ(restarted->idToken(), "id-renewed-1") << "no ID token survives a restart: one is fetched";

    Collector<std::optional<AuthUser>> states;
    // Calls back into the client from inside its own notification. This must return no token
    // instead of blocking or starting another renewal with the refused one.
    auto subscription = restarted->onAuthStateChanged([&](const std::optional<AuthUser>& user) {
        states.add(user);
        if (!user) {
            EXPECT_EQ(restarted->idToken(), std::nullopt) << "a listener may ask for a token while signing out";
        }
    });
    _rejectRefresh = true;
    try {
        restarted->idToken(true);
        ADD_FAILURE() << "a rejected refresh token must fail";
    } catch (const AuthException& error) {
        EXPECT_EQ(error.code(), "TOKEN_EXPIRED");
    }
    EXPECT_FALSE(restarted->currentUser().has_value());
    // The first value is the restored user, delivered on subscribing; the second is the sign-out
    // caused by the refusal.
    ASSERT_TRUE(states.waitForCount(2));
    EXPECT_FALSE(states.values().back().has_value());
    // A third client over the same store finds nothing to restore, so the refusal also removed the
    // saved session and not just the state in memory.
    EXPECT_FALSE(makeClient()->restoreSession());
}

} // namespace
