#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/platform/http/curl_http_client.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"
#include "tests/support/scripted_http_server.h"

#include <QPromise>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace std::chrono_literals;
using korvel::data::RtdbSignalEvent;
using korvel::data::RtdbSignalsService;
using korvel::test::RecordedRequest;
using korvel::test::RelojManual;
using korvel::test::ScriptedConnection;
using korvel::test::ScriptedHttpServer;

namespace {

const QString kPedidos = QStringLiteral("negocios/n1/signals/pedidos");

// The event-stream road against a scripted server: each connection answers with the status the test set
// for it and then stays open; the test sends frames on the newest one.
class DoorbellStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        opciones.databaseUrl = server.url() + "/rtdb";
        opciones.http = std::make_shared<korvel::platform::CurlHttpClient>();
        opciones.idToken = [this](bool force) -> std::optional<std::string> {
            std::lock_guard lock(mutex);
            tokens.push_back(force);
            return std::string("tok") + std::to_string(tokens.size());
        };
        opciones.temporizadores = reloj.fabrica();
        opciones.azar = [this](int maximo) { return std::min(maximo, jitter.load()); };
    }

    RtdbSignalsService& service() {
        if (!_service) {
            _service = std::make_unique<RtdbSignalsService>(nullptr, opciones);
        }
        return *_service;
    }

    // Status answered to the next connections (200 opens an event stream); 0 stalls without answering.
    void answer(std::vector<int> statuses) {
        std::lock_guard lock(mutex);
        script = std::move(statuses);
    }
    ScriptedConnection* waitConnection(std::size_t count) {
        const bool ok = korvel::test::waitUntil([&] {
            std::lock_guard lock(mutex);
            return connections.size() >= count && connections[count - 1]->streaming;
        });
        EXPECT_TRUE(ok) << "connection " << count;
        std::lock_guard lock(mutex);
        return ok ? connections[count - 1]->connection : nullptr;
    }
    std::size_t requestCount() {
        std::lock_guard lock(mutex);
        return connections.size();
    }
    void settle(std::chrono::milliseconds span = 150ms) {
        korvel::test::waitUntil([] { return false; }, span);
    }
    static std::string doorbell(qint64 ts, const char* id = "o1") {
        return R"({"path":"/","data":{"id":")" + std::string(id) + R"(","op":"INSERT","ts":)" + std::to_string(ts) +
               "}}";
    }

    struct Conn {
        ScriptedConnection* connection = nullptr;
        bool streaming = false;
    };
    std::mutex mutex;
    std::vector<int> script;
    std::vector<std::shared_ptr<Conn>> connections;
    std::vector<bool> tokens;
    std::atomic<int> jitter = 0;
    RelojManual reloj;
    RtdbSignalsService::Opciones opciones;
    ScriptedHttpServer server{[this](const RecordedRequest&, ScriptedConnection& connection) {
        auto conn = std::make_shared<Conn>();
        int status = 200;
        {
            std::lock_guard lock(mutex);
            conn->connection = &connection;
            connections.push_back(conn);
            if (!script.empty()) {
                status = script.front();
                script.erase(script.begin());
            }
        }
        if (status == 200) {
            connection.startEventStream();
            std::lock_guard lock(mutex);
            conn->streaming = true;
        } else if (status != 0) {
            connection.respond(status, R"({"error":"no"})");
            std::lock_guard lock(mutex);
            conn->streaming = true;
            return;
        }
        connection.waitClosed(20s);
    }};
    std::unique_ptr<RtdbSignalsService> _service;
};

} // namespace

TEST_F(DoorbellStreamTest, AChangeRingsOnceAfterTheDebounceAndTheFirstValueNever) {
    std::vector<RtdbSignalEvent> rings;
    auto sub = service().subscribeSignal(
        kPedidos, RtdbSignalsService::alInstante([&](const RtdbSignalEvent& e) { rings.push_back(e); }));
    auto* c = waitConnection(1);
    ASSERT_NE(c, nullptr);
    c->sendEvent("put", doorbell(100));
    settle();
    reloj.avanzar(1s);
    EXPECT_TRUE(rings.empty());

    jitter = 300;
    c->sendEvent("put", doorbell(200, "o2"));
    settle();
    reloj.avanzar(699ms);
    EXPECT_TRUE(rings.empty());
    reloj.avanzar(1ms);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].id, QStringLiteral("o2"));
    EXPECT_EQ(rings[0].op, QStringLiteral("INSERT"));

    // The same doorbell again, a removed node and keep-alives ring nothing.
    c->sendEvent("put", doorbell(200, "o2"));
    c->sendEvent("keep-alive", "null");
    c->sendEvent("put", R"({"path":"/","data":null})");
    settle();
    reloj.avanzar(2s);
    EXPECT_EQ(rings.size(), 1u);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path(), "/rtdb/negocios/n1/signals/pedidos.json");
}

TEST_F(DoorbellStreamTest, BurstsCollapseIntoOneRingPerSubscriberWithTheLastEvent) {
    std::vector<QString> a;
    std::vector<QString> b;
    auto subA = service().subscribeSignal(
        kPedidos, RtdbSignalsService::alInstante([&](const RtdbSignalEvent& e) { a.push_back(e.id); }));
    auto subB = service().subscribeSignal(
        kPedidos, RtdbSignalsService::alInstante([&](const RtdbSignalEvent& e) { b.push_back(e.id); }));
    auto* c = waitConnection(1);
    ASSERT_NE(c, nullptr);
    c->sendEvent("put", doorbell(1));
    c->sendEvent("put", doorbell(2, "x"));
    // A child's change is applied under that child: the doorbell keeps its other members.
    c->sendEvent("patch", R"({"path":"/","data":{"ts":3}})");
    c->sendEvent("put", R"({"path":"/id","data":"z"})");
    c->sendEvent("put", R"({"path":"/ts","data":4})");
    settle();
    reloj.avanzar(400ms);
    EXPECT_EQ(a, std::vector<QString>{QStringLiteral("z")});
    EXPECT_EQ(b, std::vector<QString>{QStringLiteral("z")});
    EXPECT_EQ(requestCount(), 1u);
}

TEST_F(DoorbellStreamTest, OneCallbackAtATimeAndOneMoreRunWithTheLatestRing) {
    std::vector<QString> runs;
    std::shared_ptr<QPromise<void>> running;
    auto sub = service().subscribeSignal(kPedidos, [&](const RtdbSignalEvent& e) {
        runs.push_back(e.id);
        running = std::make_shared<QPromise<void>>();
        running->start();
        return running->future();
    });
    auto* c = waitConnection(1);
    ASSERT_NE(c, nullptr);
    c->sendEvent("put", doorbell(1));
    c->sendEvent("put", doorbell(2, "first"));
    settle();
    reloj.avanzar(400ms);
    ASSERT_EQ(runs.size(), 1u);
    const char* ids[] = {"r3", "r4", "r5", "r6", "r7"};
    for (int i = 3; i <= 7; ++i) {
        c->sendEvent("put", doorbell(i, ids[i - 3]));
        settle(60ms);
        reloj.avanzar(400ms);
    }
    EXPECT_EQ(runs.size(), 1u);
    running->finish();
    EXPECT_TRUE(korvel::test::waitUntil([&] { return runs.size() == 2; }));
    EXPECT_EQ(runs.back(), QStringLiteral("r7"));
    running->finish();
    settle();
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(DoorbellStreamTest, FailuresRetryOnTheScheduleWithAFreshTokenAndLowerTheLiveFlag) {
    answer({401, 500, 503, 500, 200, 500});
    QSignalSpy retries(&service(), &RtdbSignalsService::retryScheduled);
    auto sub = service().subscribeSignal(kPedidos, RtdbSignalsService::alInstante([](const RtdbSignalEvent&) {}));
    std::vector<std::chrono::milliseconds> waits;
    for (std::size_t attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_NE(waitConnection(attempt), nullptr);
        ASSERT_TRUE(korvel::test::waitUntil([&] { return retries.count() >= static_cast<int>(attempt); }));
        waits.push_back(retries.last().at(1).value<std::chrono::milliseconds>());
        EXPECT_FALSE(service().isLiveConnected());
        reloj.avanzar(waits.back());
    }
    EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{2s, 5s, 10s, 10s}));
    auto* c = waitConnection(5);
    ASSERT_NE(c, nullptr);
    c->sendEvent("put", doorbell(1));
    ASSERT_TRUE(korvel::test::waitUntil([&] { return service().isLiveConnected(); }));
    // After a good connection the next failure waits 2 s again.
    c->close();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return retries.count() == 5; }));
    EXPECT_EQ(retries.last().at(1).value<std::chrono::milliseconds>(), 2s);
    std::lock_guard lock(mutex);
    EXPECT_FALSE(tokens.front());
    EXPECT_TRUE(tokens[1]); // every attempt after a failure asks for a fresh token
}

TEST_F(DoorbellStreamTest, AStalledAnswerIsGivenUpAfterTheLimit) {
    answer({0, 200});
    QSignalSpy retries(&service(), &RtdbSignalsService::retryScheduled);
    auto sub = service().subscribeSignal(kPedidos, RtdbSignalsService::alInstante([](const RtdbSignalEvent&) {}));
    ASSERT_TRUE(korvel::test::waitUntil([&] { return requestCount() == 1; }));
    settle();
    reloj.avanzar(14s);
    settle();
    EXPECT_EQ(retries.count(), 0);
    reloj.avanzar(1s);
    ASSERT_TRUE(retries.wait(5000));
    EXPECT_FALSE(service().isLiveConnected());
    reloj.avanzar(2s);
    ASSERT_NE(waitConnection(2), nullptr);
}

TEST_F(DoorbellStreamTest, AuthRevokedReconnectsAtOnceWithAFreshToken) {
    QSignalSpy retries(&service(), &RtdbSignalsService::retryScheduled);
    auto sub = service().subscribeSignal(kPedidos, RtdbSignalsService::alInstante([](const RtdbSignalEvent&) {}));
    auto* c = waitConnection(1);
    ASSERT_NE(c, nullptr);
    c->sendEvent("auth_revoked", R"("credential is no longer valid")");
    ASSERT_NE(waitConnection(2), nullptr);
    EXPECT_EQ(retries.count(), 0);
    EXPECT_TRUE(c->waitClosed(5s));
    std::lock_guard lock(mutex);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_TRUE(tokens[1]);
}

TEST_F(DoorbellStreamTest, BusinessSwitchClosesEveryChannel) {
    std::vector<bool> estados;
    auto sub = service().subscribeSignal(kPedidos, RtdbSignalsService::alInstante([](const RtdbSignalEvent&) {}));
    auto emp = service().subscribeEmpleadoEstado(QStringLiteral("n1"), QStringLiteral("e1"),
                                                 [&](bool activo) { estados.push_back(activo); });
    auto* a = waitConnection(1);
    auto* b = waitConnection(2);
    ASSERT_TRUE(a && b);
    QSignalSpy switched(&service(), &RtdbSignalsService::negocioSwitched);
    service().switchNegocio(QStringLiteral("n2"));
    EXPECT_EQ(switched.count(), 1);
    EXPECT_TRUE(service().isLiveConnected());
    EXPECT_TRUE(a->waitClosed(5s));
    EXPECT_TRUE(b->waitClosed(5s));
    // The old handles are harmless afterwards.
    sub.reset();
    emp.reset();
    settle();
    EXPECT_TRUE(estados.empty());
}

TEST_F(DoorbellStreamTest, EmployeeNodePatchedAtItsFlag) {
    std::vector<bool> estados;
    auto sub = service().subscribeEmpleadoEstado(QStringLiteral("n1"), QStringLiteral("e1"),
                                                 [&](bool activo) { estados.push_back(activo); });
    auto* c = waitConnection(1);
    ASSERT_NE(c, nullptr);
    c->sendEvent("put", R"({"path":"/","data":{"activo":true,"ts":1}})");
    c->sendEvent("put", R"({"path":"/activo","data":false})");
    c->sendEvent("patch", R"({"path":"/","data":{"ts":2}})");
    c->sendEvent("patch", R"({"path":"/","data":{"activo":true}})");
    c->sendEvent("put", R"({"path":"/","data":"texto"})");
    ASSERT_TRUE(korvel::test::waitUntil([&] { return estados.size() == 5; }));
    EXPECT_EQ(estados, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(server.requests()[0].path(), "/rtdb/negocios/n1/empleados_estado/e1.json");
}

TEST(RtdbSignalEventTest, ReadsTheDoorbellNode) {
    using korvel::core::json::Json;
    const auto e = RtdbSignalEvent::fromDynamic(Json{{"id", 42}, {"ts", 1700.9}});
    EXPECT_EQ(e.id, QStringLiteral("42"));
    EXPECT_EQ(e.ts, 1700);
    EXPECT_EQ(e.op, QStringLiteral("UPDATE"));
    EXPECT_EQ(RtdbSignalEvent::fromDynamic(Json("x")).ts, 0);
    EXPECT_ANY_THROW(RtdbSignalEvent::fromDynamic(Json{{"ts", "1"}}));
    EXPECT_FALSE(korvel::data::RtdbEmpleadoEstadoEvent::fromDynamic(Json{{"activo", "true"}}).activo);
    EXPECT_TRUE(korvel::data::RtdbEmpleadoEstadoEvent::fromDynamic(Json(3)).activo);
}
