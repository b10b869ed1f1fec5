// The stand-in under bad input: each hostile request gets a clear error and a normal client keeps being
// served; and the dialect corners that differed from PostgREST.

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// A raw loopback connection for requests no well-behaved client sends.
class RawConnection {
public:
    RawConnection() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(localPlatform().port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval timeout{15, 0};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return _connected; }
    void send(const std::string& bytes) {
        for (size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
    }
    // Everything until the server closes or the receive time-out passes.
    std::string receive() {
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(_fd, buffer, sizeof buffer, 0)) > 0;) {
            out.append(buffer, static_cast<size_t>(n));
        }
        return out;
    }

private:
    int _fd = -1;
    bool _connected = false;
};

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
                                nested("[", "1", "]", 50000));
         },
         400, ""},
    };
    for (const Hostile& hostile : cases) {
        const HttpReply reply = hostile.send();
        EXPECT_EQ(reply.status, hostile.status) << hostile.name << ": " << reply.body.substr(0, 300);
        if (!hostile.code.empty()) {
            EXPECT_EQ(reply.json().value("code", ""), hostile.code) << hostile.name;
        }
        EXPECT_TRUE(normalClientServed()) << "after " << hostile.name;
    }

    // A 70 KB header, and a body announced larger than the server takes.
    {
        RawConnection raw;
        ASSERT_TRUE(raw.connected());
        // Nothing follows the oversized part, so the server's answer is not lost to a reset.
        raw.send("GET /health HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(70 * 1024, 'a'));
        EXPECT_EQ(raw.receive().rfind("HTTP/1.1 431", 0), 0u);
    }
    {
        RawConnection raw;
        raw.send("POST /rest/v1/mesas HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999\r\n\r\n");
        EXPECT_EQ(raw.receive().rfind("HTTP/1.1 413", 0), 0u);
    }
    EXPECT_TRUE(normalClientServed());
}

TEST_F(HostileRequestsTest, SlowHeadsAndIdleConnectionsDoNotHoldTheServer) {
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<RawConnection>());
    }
    RawConnection slow;
    slow.send("GET /health HTTP/1.1\r\nHost: x\r\n"); // and never the rest
    EXPECT_TRUE(normalClientServed()) << "idle and half-sent connections do not block others";
    const auto started = std::chrono::steady_clock::now();
    const std::string answer = slow.receive();
    EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(14));
    EXPECT_TRUE(normalClientServed());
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
    const HttpReply blocked = blockedLater.get();
    EXPECT_EQ(blocked.json().value("code", ""), "55P03") << blocked.body;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(9));
    holder.execScript("rollback");
    const HttpReply health = httpRequest("GET", localPlatform().supabaseUrl.toStdString() + "/health", {});
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.json()["database"], "ok");
    EXPECT_TRUE(normalClientServed());
}

TEST_F(HostileRequestsTest, DialectCornersAnswerAsPostgrest) {
    // An empty insert or upsert writes nothing and answers 201 [].
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    const std::string before = db.exec("select count(*) from tipos_negocio").text(0, 0);
    for (const std::vector<std::string>& prefer : std::vector<std::vector<std::string>>{
             {"Prefer: return=representation"}, {"Prefer: resolution=merge-duplicates,return=representation"}}) {
        const HttpReply empty = rest("POST", "tipos_negocio?columns=nombre", "[]", prefer);
        EXPECT_EQ(empty.status, 201) << empty.body;
        EXPECT_EQ(empty.json(), Json::array());
    }
    EXPECT_EQ(db.exec("select count(*) from tipos_negocio").text(0, 0), before);

    // Double quotes in a plain filter value are part of it; inside or=() they delimit it.
    EXPECT_EQ(rest("GET", "mesas?select=nombre_mesa&nombre_mesa=eq.%22Entre%20comillas%22").json().size(), 1u);
    EXPECT_EQ(rest("GET", "mesas?select=nombre_mesa&or=(nombre_mesa.eq.%22Mesa%201%22)").json().size(), 1u);

    // Order and limit on an update or delete change only the rows they pick.
    const HttpReply patched = rest("PATCH", "mesas?id_negocio=eq." + negocio + "&order=nombre_mesa.desc&limit=1",
                                   R"({"estatus":"reservada"})", {"Prefer: return=representation"});
    ASSERT_EQ(patched.status, 200) << patched.body;
    ASSERT_EQ(patched.json().size(), 1u);
    EXPECT_EQ(patched.json()[0]["nombre_mesa"], "Mesa 3");
    EXPECT_EQ(rest("GET", "mesas?estatus=eq.reservada&id_negocio=eq." + negocio).json().size(), 1u);

    // Content-Range counts from the offset.
    const HttpReply page = rest("GET", "mesas?select=id_mesa&id_negocio=eq." + negocio + "&order=nombre_mesa&offset=2");
    EXPECT_EQ(page.headers.at("content-range"), "2-3/*");
}

} // namespace
} // namespace korvel::test
