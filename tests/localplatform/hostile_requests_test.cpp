// The stand-in under bad input: each hostile request gets a clear error and a normal client keeps being
// served.

#include "localplatform/server/pg_connection.h"
#include "localplatform/server/request_limits.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

class HostileRequestsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        negocio = "neg-" + newId();
        const std::string owner = "uid-" + newId();
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        db.exec("insert into profiles (id) values ($1)", {owner});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Aguante', $2)", {negocio, owner});
        for (const char* name : {"Mesa 1", "Mesa 2", "Mesa 3", "\"Entre comillas\""}) {
            db.exec("insert into mesas (id_negocio, nombre_mesa) values ($1, $2)", {negocio, name});
        }
        token = localPlatform()
                    .mintBackendToken(QString::fromStdString(owner), QString::fromStdString(negocio))
                    .toStdString();
        idToken = localPlatform().mintIdToken(QString::fromStdString(owner)).toStdString();
    }

    static HttpReply rest(const std::string& method, const std::string& pathAndQuery, const std::string& body = {},
                          const std::vector<std::string>& extra = {}) {
        std::vector<std::string> headers = {"apikey: " + localPlatform().supabaseAnonKey.toStdString(),
                                            "Authorization: Bearer " + token, "Content-Type: application/json"};
        headers.insert(headers.end(), extra.begin(), extra.end());
        return httpRequest(method, localPlatform().supabaseUrl.toStdString() + "/rest/v1/" + pathAndQuery, headers,
                           body);
    }

    static bool normalClientServed() {
        const HttpReply reply = rest("GET", "mesas?select=nombre_mesa&id_negocio=eq." + negocio);
        return reply.status == 200 && reply.json().size() == 4;
    }

    static inline std::string negocio;
    static inline std::string token;
    static inline std::string idToken;
};

// A read of the business's tables with `count` embeds of the business side by side, and `more` after them.
std::string embedsSideBySide(const std::string& negocio, int count, const std::string& more = {}) {
    std::string select = "mesas?select=id_mesa";
    for (int i = 0; i < count; ++i) {
        select += ",n" + std::to_string(i) + ":negocios(nombre)";
    }
    return select + more + "&id_negocio=eq." + negocio;
}

std::string nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) {
        out += open;
    }
    out += inner;
    for (int i = 0; i < depth; ++i) {
        out += close;
    }
    return out;
}

TEST_F(HostileRequestsTest, EachHostileRequestGetsAClearErrorAndOthersAreStillServed) {
    struct Hostile {
        std::string name;
        std::function<HttpReply()> send;
        long status;
        std::string code; // in the body, when the dialect has one
    };
    std::string manyTerms = "mesas?id_mesa=in.(";
    for (int i = 0; i < 3000; ++i) {
        if (i > 0) {
            manyTerms += ',';
        }
        manyTerms += std::to_string(i);
    }
    manyTerms += ")";
    const std::string rtdb = localPlatform().firebaseDatabaseUrl.toStdString() + "/negocios/" + negocio;
    const std::vector<Hostile> cases = {
        {"40 KB nested or= filter",
         [] { return rest("GET", "mesas?or=(" + nested("or(", "id_mesa.eq.1", ")", 4000) + ")"); }, 400, "PGRST100"},
        {"nested select", [] { return rest("GET", "mesas?select=" + nested("mesas(", "*", ")", 100)); }, 400,
         "PGRST100"},
        {"3000 filter terms", [&] { return rest("GET", manyTerms); }, 400, "PGRST100"},
        {"200 embeds side by side", [] { return rest("GET", embedsSideBySide(negocio, 200)); }, 400, "PGRST100"},
        {"embeds one past the limit, one of them nested",
         [] {
             return rest("GET", embedsSideBySide(negocio, localplatform::kMaxEmbeds - 1,
                                                 ",areas_mesas(nombre,negocios(nombre))"));
         },
         400, "PGRST100"},
        {"140 KB nested JSON body", [] { return rest("POST", "mesas", nested("[", "1", "]", 70000)); }, 400,
         "PGRST102"},
        {"nested rpc arguments",
         [] { return rest("POST", "rpc/fn_listar_empleados_pos", nested("{\"a\":", "1", "}", 5000)); }, 400,
         "PGRST102"},
        {"240 KB nested realtime PUT",
         [&] {
             return httpRequest("PUT", rtdb + "/kds/x.json?auth=" + idToken, {}, nested("{\"a\":", "1", "}", 48000));
         },
         400, ""},
        {"nested function body",
         [] {
             return httpRequest("POST", localPlatform().firebaseFunctionsUrl.toStdString() + "/mintsupabasejwt", {},
                                nested("[", "1", "]", 20000));
         },
         400, ""},
        {"large body without credentials",
         [] {
             return httpRequest("POST", localPlatform().firebaseFunctionsUrl.toStdString() + "/mintsupabasejwt", {},
                                std::string(100 * 1024, ' '));
         },
         413, ""},
    };
    for (const Hostile& hostile : cases) {
        const HttpReply reply = hostile.send();
        EXPECT_EQ(reply.status, hostile.status) << hostile.name << ": " << reply.body.substr(0, 300);
        if (!hostile.code.empty() && reply.json().is_object()) {
            EXPECT_EQ(reply.json().value("code", ""), hostile.code) << hostile.name;
        }
        EXPECT_TRUE(normalClientServed()) << "after " << hostile.name;
    }

    // A 70 KB header, and a body announced larger than the server takes.
    {
        RawConnection raw(localPlatform().port);
        ASSERT_TRUE(raw.connected());
        // Nothing follows the oversized part, so the server's answer is not lost to a reset.
        raw.send("GET /health HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(70 * 1024, 'a'));
        EXPECT_EQ(raw.receive().rfind("HTTP/1.1 431", 0), 0u);
    }
    {
        RawConnection raw(localPlatform().port);
        raw.send("POST /rest/v1/mesas HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999\r\n\r\n");
        EXPECT_EQ(raw.receive().rfind("HTTP/1.1 413", 0), 0u);
    }
    EXPECT_TRUE(normalClientServed());
}

// Embeds up to the limit are served, and a read's statement runs without JIT, whose compiling no time-out
// interrupts, and with its time limit: the settings in force are read through the gateway itself.
TEST_F(HostileRequestsTest, ReadsRunWithoutJitAndWithinTheirTimeLimit) {
    const HttpReply most = rest("GET", embedsSideBySide(negocio, localplatform::kMaxEmbeds));
    ASSERT_EQ(most.status, 200) << most.body.substr(0, 300);
    EXPECT_EQ(most.json().size(), 4u);

    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    db.exec("create view lp_ajustes_en_vigor as select current_setting('jit') as jit, "
            "current_setting('statement_timeout') as statement_timeout");
    struct DropView {
        localplatform::PgConnection& db;
        ~DropView() { db.exec("drop view lp_ajustes_en_vigor"); }
    } dropView{db};
    db.exec("grant select on lp_ajustes_en_vigor to authenticated");
    const HttpReply settings = rest("GET", "lp_ajustes_en_vigor?select=jit,statement_timeout");
    ASSERT_EQ(settings.status, 200) << settings.body;
    EXPECT_EQ(settings.json(), Json::parse(R"([{"jit":"off","statement_timeout":"15s"}])"));
}

TEST_F(HostileRequestsTest, SlowHeadsAndIdleConnectionsDoNotHoldTheServer) {
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<RawConnection>(localPlatform().port));
    }
    RawConnection slow(localPlatform().port);
    slow.send("GET /health HTTP/1.1\r\nHost: x\r\n"); // and never the rest
    // A body begun and never finished (cut off after the body time-out: the HTTP server's own test).
    RawConnection slowBody(localPlatform().port);
    slowBody.send("POST /rest/v1/mesas HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                  "Content-Length: 100000\r\n\r\n[{\"nombre_mesa\":");
    EXPECT_TRUE(normalClientServed()) << "idle and half-sent connections do not block others";
    const auto started = std::chrono::steady_clock::now();
    // Silent for the idle time-out, the unfinished head is closed without an answer.
    EXPECT_TRUE(slow.closedByServer());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(14));
    EXPECT_TRUE(normalClientServed());
}

// More connections than the server holds, silent or sending a body without credentials a little at a time:
// the oldest are closed to make room, so a client is served while they are all still open.
TEST_F(HostileRequestsTest, IdleConnectionsOverTheCapNeverTurnAClientAway) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 540; ++i) {
        held.push_back(std::make_unique<RawConnection>(localPlatform().port, 2000));
        if (i % 2 == 1) {
            held.back()->send("POST /rest/v1/mesas HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n[");
        }
    }
    EXPECT_TRUE(normalClientServed()) << "served while the others are held";
    EXPECT_TRUE(held.front()->closedByServer()) << "the oldest idle one made room";
}

TEST_F(HostileRequestsTest, AHeldLockEndsInATimeOutAndTheServerKeepsAnswering) {
    localplatform::PgConnection holder(localPlatform().databaseUrl.toStdString());
    holder.execScript("begin; select * from mesas where id_negocio = '" + negocio + "' for update;");
    const auto started = std::chrono::steady_clock::now();
    auto blockedLater = std::async(std::launch::async, [] {
        return rest("PATCH", "mesas?id_negocio=eq." + negocio, R"({"estatus":"ocupada"})", {}); // waits for the lock
    });
    // While that request waits on the lock, other requests are served at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto readStarted = std::chrono::steady_clock::now();
    EXPECT_TRUE(normalClientServed());
    EXPECT_LT(std::chrono::steady_clock::now() - readStarted, std::chrono::seconds(2))
        << "a waiting request holds no one up";
    const HttpReply health = httpRequest("GET", localPlatform().supabaseUrl.toStdString() + "/health", {});
    EXPECT_EQ(health.status, 200) << health.body;
    EXPECT_EQ(health.json().value("database", ""), "ok") << "/health answers while the lock is held";
    EXPECT_EQ(blockedLater.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout)
        << "the write did wait for the lock";
    const HttpReply blocked = blockedLater.get();
    EXPECT_EQ(blocked.json().value("code", ""), "55P03") << blocked.body;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(9));
    holder.execScript("rollback");

    EXPECT_TRUE(normalClientServed());
}

TEST_F(HostileRequestsTest, AFunctionWaitingOnALockHoldsUpNoOtherClient) {
    // A terminal whose row a client holds: minting its backend token stamps the row, so it waits.
    const std::string terminal = "term_" + newId();
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    db.exec("insert into profiles (id, rol, id_negocio) values ($1, 'terminal_base', $2)", {terminal, negocio});
    db.exec("insert into terminales_negocio (id_negocio, nombre, firebase_uid_terminal) values ($1, 'Caja', $2)",
            {negocio, terminal});
    const std::string terminalToken = localPlatform().mintIdToken(QString::fromStdString(terminal)).toStdString();
    const auto mint = [](const std::string& bearer) {
        return httpRequest("POST", localPlatform().firebaseFunctionsUrl.toStdString() + "/mintsupabasejwt",
                           {"Authorization: Bearer " + bearer, "Content-Type: application/json"}, R"({"data":{}})",
                           15000);
    };
    const auto holdTerminalRow = [&] {
        db.execScript("begin; select * from terminales_negocio where firebase_uid_terminal = '" + terminal +
                      "' for update;");
    };

    holdTerminalRow();
    auto heldMint = std::async(std::launch::async, [&] { return mint(terminalToken); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto othersStarted = std::chrono::steady_clock::now();
    EXPECT_TRUE(normalClientServed());
    const HttpReply otherMint = mint(idToken);
    EXPECT_EQ(otherMint.status, 200) << otherMint.body;
    EXPECT_LT(std::chrono::steady_clock::now() - othersStarted, std::chrono::seconds(2))
        << "a read and another function are answered while the first function waits";
    ASSERT_EQ(heldMint.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout)
        << "the function did wait for the row";
    db.execScript("rollback");
    const HttpReply released = heldMint.get();
    ASSERT_EQ(released.status, 200) << released.body;
    EXPECT_EQ(released.json()["result"]["isTerminal"], true);

    // Held past the lock time-out, the function ends with a time-out and the server keeps answering.
    holdTerminalRow();
    const auto timedStarted = std::chrono::steady_clock::now();
    const HttpReply timedOut = mint(terminalToken);
    EXPECT_EQ(timedOut.status, 504) << timedOut.body;
    EXPECT_EQ(timedOut.json()["error"].value("status", ""), "DEADLINE_EXCEEDED") << timedOut.body;
    EXPECT_LT(std::chrono::steady_clock::now() - timedStarted, std::chrono::seconds(9));
    db.execScript("rollback");
    const HttpReply health = httpRequest("GET", localPlatform().supabaseUrl.toStdString() + "/health", {});
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.json()["database"], "ok");
    EXPECT_TRUE(normalClientServed());
}

// A stand-in of its own whose database takes no more connections from the server: a request that needs one
// more answers 503 at once, in the form its caller reads, naming no internal address.
TEST(DatabaseFullTest, ARequestThatFindsNoConnectionAnswersUnavailableInItsCallersForm) {
    OwnedLocalPlatform owned({}, {});
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    const LocalPlatform& platform = owned.platform();
    const std::string owner = "uid-" + newId();
    const std::string negocio = "neg-" + newId();
    const std::string terminal = "term_" + newId();
    localplatform::PgConnection db(platform.databaseUrl.toStdString());
    db.exec("insert into profiles (id) values ($1)", {owner});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Llena', $2)", {negocio, owner});
    db.exec("insert into profiles (id, rol, id_negocio) values ($1, 'terminal_base', $2)", {terminal, negocio});
    db.exec("insert into terminales_negocio (id_negocio, nombre, firebase_uid_terminal) values ($1, 'Caja', $2)",
            {negocio, terminal});
    const auto mint = [&platform](const std::string& uid) {
        return httpRequest("POST", platform.firebaseFunctionsUrl.toStdString() + "/mintsupabasejwt",
                           {"Authorization: Bearer " + platform.mintIdToken(QString::fromStdString(uid)).toStdString(),
                            "Content-Type: application/json"},
                           R"({"data":{}})", 15000);
    };

    // The server keeps the connections it has and gets no other; the terminal's row held keeps its
    // minting (and the one connection of the pool) waiting.
    db.execScript("do $$ begin execute format('alter role authenticator connection limit %s', (select count(*) "
                  "from pg_stat_activity where usename = 'authenticator')); end $$;");
    localplatform::PgConnection holder(platform.databaseUrl.toStdString());
    holder.execScript("begin; select * from terminales_negocio where firebase_uid_terminal = '" + terminal +
                      "' for update;");
    auto held = std::async(std::launch::async, [&] { return mint(terminal); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const HttpReply function = mint(owner);
    const HttpReply rest = httpRequest(
        "GET", platform.supabaseUrl.toStdString() + "/rest/v1/mesas?select=id_mesa",
        {"apikey: " + platform.supabaseAnonKey.toStdString(),
         "Authorization: Bearer " +
             platform.mintBackendToken(QString::fromStdString(owner), QString::fromStdString(negocio)).toStdString()});
    db.execScript("alter role authenticator connection limit -1");
    holder.execScript("rollback");
    const HttpReply released = held.get();

    EXPECT_EQ(function.status, 503) << function.body;
    EXPECT_EQ(function.json().value(Json::json_pointer("/error/status"), ""), "UNAVAILABLE") << function.body;
    EXPECT_EQ(rest.status, 503) << rest.body;
    EXPECT_EQ(rest.json().value("code", ""), "PGRST001") << rest.body;
    for (const HttpReply* reply : {&function, &rest}) {
        EXPECT_EQ(reply->body.find("127.0.0.1"), std::string::npos) << reply->body;
        EXPECT_EQ(reply->body.find("authenticator"), std::string::npos) << reply->body;
    }
    EXPECT_EQ(released.status, 200) << "the waiting one is answered once the row is free: " << released.body;
    EXPECT_EQ(mint(owner).status, 200) << "and others once connections may open again";
}

} // namespace
} // namespace korvel::test
