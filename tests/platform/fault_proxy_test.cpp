// The loopback fault proxy in front of the stand-in: each mode seen through the backend client, and whether the
// write reached the database.

#include "app/core/json/json.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/network_exception.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"

#include <gtest/gtest.h>

#include <QUuid>

using korvel::core::json::Json;
using korvel::test::FaultMatch;
using korvel::test::FaultMode;
using korvel::test::FaultProxy;
using korvel::test::FaultRule;
using namespace korvel::platform;

namespace {

// Fresh ids keep rows from earlier tests and runs from colliding with the new ones.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// The suite shares one business and its owner, while each test builds its own proxy and client.
// Requests under test go through the proxy; the row counts go straight to the database, so they
// can neither be faulted nor appear among the proxy's requests.
class FaultProxyTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The profile goes in first because the
    // business row carries its id.
    static void SetUpTestSuite() {
        const auto& platform = korvel::test::localPlatform();
        negocio = newId();
        owner = "uid-" + newId();
        korvel::localplatform::PgConnection db(platform.databaseUrl.toStdString());
        db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueño', 'admin')", {owner});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Proxy', $2)", {negocio, owner});
    }

    std::unique_ptr<BackendClient> client(const FaultProxy& proxy) {
        const auto& platform = korvel::test::localPlatform();
        // The token is minted once per client and copied into the callback, which lives on after
        // this function returns.
        const std::string token =
            platform.mintBackendToken(QString::fromStdString(owner), QString::fromStdString(negocio)).toStdString();
        auto backend = std::make_unique<BackendClient>(std::make_shared<CurlHttpClient>(), proxy.url(),
                                                       platform.supabaseAnonKey.toStdString(),
                                                       [token] { return std::optional<std::string>(token); });
        // Long enough for the 100 ms delay mode to succeed, short enough for a stalled request to
        // fail quickly.
        backend->setDefaultTimeout(std::chrono::milliseconds(1500));
        return backend;
    }

    // Counts by id, so the answer is 1 when the write reached the database and 0 when it did not.
    static long long areas(const std::string& id) {
        korvel::localplatform::PgConnection db(korvel::test::localPlatform().databaseUrl.toStdString());
        return std::stoll(db.exec("select count(*) from areas_mesas where id_area = $1", {id}).text(0, 0));
    }

    // The name is fixed because the body-matching rule further down looks for it; the id is what
    // tells areas apart.
    void insertArea(BackendClient& backend, const std::string& id) {
        backend.from("areas_mesas").insert({{"id_area", id}, {"id_negocio", negocio}, {"nombre", "Patio"}}).execute();
    }

    // "backend:<code>", "network:<kind>" or "ok".
    std::string outcome(BackendClient& backend, const std::string& id) {
        // Turns the two expected failures into text that can be compared in one line. Any other
        // exception passes through and fails the test.
        try {
            insertArea(backend, id);
            return "ok";
        } catch (const BackendException& error) {
            return "backend:" + error.code().toStdString();
        } catch (const NetworkException& error) {
            return "network:" + std::to_string(static_cast<int>(error.kind()));
        }
    }

    // Filled by SetUpTestSuite and only read afterwards.
    static inline std::string negocio;
    static inline std::string owner;
};

TEST_F(FaultProxyTest, EachModeAsTheClientAndTheDatabaseSeeIt) {
    const std::string upstream = korvel::test::localPlatform().supabaseUrl.toStdString();
    // Both the method and the path must match, so a read of the same table would pass untouched.
    const FaultMatch writes{.method = "POST", .pathContains = "/rest/v1/areas_mesas"};
    // What the client sees and what the database holds are separate columns because they can
    // disagree: forwardThenDrop fails at the client although its row was stored.
    struct Row {
        FaultMode mode;
        bool clientFails;
        long long rowsAfter;
    };
    const std::vector<Row> rows{
        {FaultMode::pass, false, 1}, {FaultMode::forwardThenDrop, true, 1}, {FaultMode::delay, false, 1},
        {FaultMode::stall, true, 0}, {FaultMode::refuse, true, 0},          {FaultMode::canned, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        FaultProxy proxy(upstream);
        // The same rule is built for each mode. The status and body matter to the canned row,
        // where the code inside the body, 23505, must come back as "backend:23505".
        proxy.addRule(FaultRule{.match = writes,
                                .mode = row.mode,
                                .delay = std::chrono::milliseconds(100),
                                .status = 409,
                                .body = R"({"code":"23505","message":"duplicada","details":null,"hint":null})"});
        auto backend = client(proxy);
        const std::string id = newId();
        const std::string result = outcome(*backend, id);
        EXPECT_EQ(result != "ok", row.clientFails) << result;
        if (row.mode == FaultMode::canned) {
            EXPECT_EQ(result, "backend:23505");
        }
        EXPECT_EQ(areas(id), row.rowsAfter);
        // The index is the rule's place in the order of addRule calls; one hit shows that the
        // fault was really applied to the first attempt.
        EXPECT_EQ(proxy.hits(0), 1);
        // The rule is spent: the retry goes through, and meets the row when the first attempt stored it.
        const std::string retry = outcome(*backend, id);
        // With forwardThenDrop the row exists, so the retry with the same id gets 23505; with
        // refuse nothing was stored, so the retry is "ok". Either way exactly one row remains.
        EXPECT_EQ(retry, row.rowsAfter == 1 ? "backend:23505" : "ok");
        EXPECT_EQ(areas(id), 1);
    }
}

TEST_F(FaultProxyTest, OnAKeptConnectionADroppedWriteIsSentAgainByTheClientItself) {
    FaultProxy proxy(korvel::test::localPlatform().supabaseUrl.toStdString());
    // Without kept connections the write would travel on a new one, and the resend this test is
    // about needs a reused one.
    proxy.keepConnections();
    proxy.addRule(FaultRule{.match = {.method = "POST", .pathContains = "/rest/v1/areas_mesas"},
                            .mode = FaultMode::forwardThenDrop});
    auto backend = client(proxy);
    const std::string id = newId();
    std::string result;
    // The read comes first to leave an open connection behind, which the write then picks up.
    korvel::test::onReusedConnection([&] { backend->from("areas_mesas").select().eq("id_area", id).execute(); },
                                     [&] { result = outcome(*backend, id); });
    int posts = 0;
    // Counted at the proxy, since the client code asked for only one insert and can't tell that
    // two were sent.
    for (const auto& request : proxy.requests()) {
        posts += request.method == "POST" ? 1 : 0;
    }
    // libcurl resent the write whose reused connection closed before any answer byte: the backend got it twice
    // and the second copy met the first one's row.
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(result, "backend:23505");
    EXPECT_EQ(areas(id), 1);
    EXPECT_EQ(proxy.requests().size(), 3u) << "the read, the write and its resend";
}

TEST_F(FaultProxyTest, SkipsAndMatchesOnBodyAndQuery) {
    FaultProxy proxy(korvel::test::localPlatform().supabaseUrl.toStdString());
    // skip = 1 lets the first match through, the second is refused, and the third passes because
    // the rule is then used up. That gives "ok", a failure and "ok" for the three inserts below.
    proxy.addRule(FaultRule{.match = {.bodyContains = "\"nombre\":\"Patio\""}, .mode = FaultMode::refuse, .skip = 1});
    // times = -1 keeps the rule active, so both reads in the loop fail and hits(1) reaches 2.
    proxy.addRule(FaultRule{.match = {.method = "GET", .queryContains = "id_negocio=eq."},
                            .mode = FaultMode::canned,
                            .times = -1,
                            .status = 500});
    auto backend = client(proxy);
    const std::string first = newId();
    const std::string second = newId();
    const std::string third = newId();
    EXPECT_EQ(outcome(*backend, first), "ok");
    EXPECT_NE(outcome(*backend, second), "ok");
    EXPECT_EQ(outcome(*backend, third), "ok");
    EXPECT_EQ(areas(second), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(backend->from("areas_mesas").select().eq("id_negocio", negocio).execute(), BackendException);
    }
    EXPECT_EQ(proxy.hits(1), 2);
    // This read filters by id_area, so its query lacks the text the canned rule looks for and it
    // goes through while that rule is still active.
    EXPECT_NO_THROW(backend->from("areas_mesas").select().eq("id_area", first).execute());
    // Three inserts, two canned reads and one real read. Requests the proxy refused or answered
    // itself are recorded too.
    EXPECT_EQ(proxy.requests().size(), 6u);
}

} // namespace
