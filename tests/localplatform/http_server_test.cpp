// The stand-in's HTTP server with a small memory budget for request bodies (a body that does not fit waits,
// bodies within it and requests without one are served meanwhile) and short time-outs.

#include "localplatform/server/http_server.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace korvel::test {
namespace {

using localplatform::HttpLimits;
using localplatform::HttpRequest;
using localplatform::HttpResponse;
using localplatform::HttpServer;

constexpr qint64 kBudget = 1024 * 1024;

// Answers every request with the size of its body; /slow after a while.
class EchoServer {
public:
    explicit EchoServer(HttpLimits limits = {}) {
        limits.maxBodyBytes = 4 * kBudget;
        limits.maxBodiesInFlight = kBudget;
        _server = std::make_unique<HttpServer>(
            [this](const HttpRequest& request) {
                ++_answered;
                if (request.path == "/slow") {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1800)); // a request waiting on a lock
                }
                return HttpResponse::json(200, QByteArray::number(request.body.size()));
            },
            limits);
        _server->listen(QHostAddress::LocalHost, 0);
    }

    quint16 port() const { return _server->port(); }
    int answered() const { return _answered; }
    qint64 reserved() const { return _server->bodyBytesReserved(); }

private:
    std::atomic<int> _answered = 0;
    std::unique_ptr<HttpServer> _server; // stopped first: its connections call the handler above
};

std::string post(qint64 length) {
    return "POST /x HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

bool answeredWith(const std::string& reply, const std::string& body) {
    return reply.rfind("HTTP/1.1 200", 0) == 0 && reply.size() >= body.size() &&
           reply.compare(reply.size() - body.size(), body.size(), body) == 0;
}

// One whole answer: its head and as much body as its Content-Length says, however the server split its writes.
// Empty when nothing arrived within the connection's receive time-out.
std::string receiveAnswer(RawConnection& connection) {
    std::string reply = connection.receiveSome();
    for (int chunks = 0; !reply.empty() && chunks < 100; ++chunks) {
        const size_t headEnd = reply.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const size_t at = reply.find("Content-Length: ");
            const size_t length = at < headEnd ? std::stoul(reply.substr(at + 16)) : 0;
            if (reply.size() >= headEnd + 4 + length) {
                break;
            }
        }
        const std::string more = connection.receiveSome();
        if (more.empty()) {
            break;
        }
        reply += more;
    }
    return reply;
}

TEST(HttpServerTest, BodiesOverTheBudgetWaitForEarlierOnes) {
    EchoServer server;
    constexpr qint64 kBody = 700 * 1024;
    RawConnection first(server.port(), 10000);
    first.send(post(kBody) + std::string(1000, 'a')); // takes most of the budget and stays unfinished
    {
        // Served while the first body is still arriving.
        RawConnection probe(server.port(), 3000);
        probe.send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(answeredWith(receiveAnswer(probe), "0")) << "a request without a body always fits";
    }
    // Each connection has its own thread: the first must hold its share before the second one asks.
    ASSERT_TRUE(waitUntil([&] { return server.reserved() == kBody; }, std::chrono::seconds(30))) << server.reserved();

    RawConnection second(server.port(), 500);
    second.send(post(kBody) + std::string(kBody, 'b'));
    EXPECT_EQ(second.receiveSome(), "") << "the second body does not fit beside the first";
    RawConnection small(server.port(), 3000);
    small.send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(answeredWith(receiveAnswer(small), "0")) << "others are served meanwhile";
    EXPECT_EQ(server.answered(), 2);

    first.send(std::string(kBody - 1000, 'a'));
    EXPECT_TRUE(answeredWith(receiveAnswer(first), std::to_string(kBody)));
    std::string reply;
    for (int i = 0; i < 20 && reply.empty(); ++i) {
        reply = receiveAnswer(second);
    }
    EXPECT_TRUE(answeredWith(reply, std::to_string(kBody))) << reply.substr(0, 200);
}

TEST(HttpServerTest, OneBodyLargerThanTheBudgetIsStillServedAlone) {
    EchoServer server;
    RawConnection alone(server.port(), 5000);
    constexpr qint64 kLarge = 3 * kBudget / 2;
    alone.send(post(kLarge) + std::string(kLarge, 'c'));
    EXPECT_TRUE(answeredWith(alone.receiveSome(), std::to_string(kLarge)));
}

TEST(HttpServerTest, SlowHeadsBodiesAndIdleConnectionsAreLetGoWhileOthersAreServed) {
    EchoServer server(HttpLimits{.idleSeconds = 1, .bodyMs = 400});
    // The library answers nothing once a request has begun and stalls: such connections are closed.
    struct Slow {
        std::string name;
        std::string sent;   // at once, on connecting
        std::string answer; // how the server's reply begins; empty: closed without one
    };
    const std::vector<Slow> cases = {
        {"head never finished", "GET /x HTTP/1.1\r\nHost: x\r\n", ""},
        {"body never finished", post(100) + std::string(10, 'a'), ""},
        {"connected and silent", "", ""},
        {"idle after an answered request", "GET /x HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200"},
    };
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (const Slow& slow : cases) {
        connections.push_back(std::make_unique<RawConnection>(server.port(), 5000));
        connections.back()->send(slow.sent);
    }
    // A body sent a byte at a time, each well within the time-out, still has to arrive whole in time.
    RawConnection trickle(server.port(), 5000);
    trickle.send(post(20));
    std::atomic<bool> trickleAnswered = false;
    std::thread trickling([&trickle, &trickleAnswered] {
        for (int i = 0; i < 19 && !trickleAnswered; ++i) {
            trickle.send("t");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    RawConnection probe(server.port(), 3000);
    probe.send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(answeredWith(probe.receiveSome(), "0")) << "others are served while the slow ones wait";

    const auto started = std::chrono::steady_clock::now();
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string reply = connections[i]->receive(); // until the server closes
        EXPECT_EQ(reply.substr(0, cases[i].answer.size()), cases[i].answer) << cases[i].name << ": " << reply;
        if (cases[i].answer.empty()) {
            EXPECT_EQ(reply, "") << cases[i].name;
        }
    }
    const std::string trickleReply = trickle.receive();
    trickleAnswered = true;
    trickling.join();
    EXPECT_EQ(trickleReply, "") << "a trickled body is cut off once its time is up";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3))
        << "each was closed by the server, not by the client's own time-out";
}

// Connections that never finish a head, from one address and another, never take the room of a client: a
// head trickled a line at a time is cut at its deadline, each address holds at most its share, a full server
// closes the oldest of them for a newcomer, and a connection that carried a request keeps its place.
TEST(HttpServerTest, AFloodOfIdleOrTricklingConnectionsNeverRefusesAnotherClient) {
    EchoServer server(HttpLimits{.maxConnections = 32, .maxConnectionsPerSource = 16, .headMs = 1000});
    const std::string health = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";
    RawConnection client(server.port(), 3000);
    client.send(health);
    ASSERT_TRUE(answeredWith(client.receiveSome(), "0"));

    RawConnection trickle(server.port(), 5000);
    trickle.send("GET /x HTTP/1.1\r\n");
    std::atomic<bool> trickleDone = false;
    std::thread trickling([&] {
        for (int i = 0; i < 40 && !trickleDone; ++i) {
            trickle.send("X-Line: " + std::to_string(i) + "\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const auto trickleStarted = std::chrono::steady_clock::now();
    EXPECT_EQ(trickle.receive(), "") << "closed without an answer";
    EXPECT_LT(std::chrono::steady_clock::now() - trickleStarted, std::chrono::milliseconds(2500))
        << "a head trickled a line at a time is cut at its deadline";
    trickleDone = true;
    trickling.join();

    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < 100; ++i) {
        flood.push_back(std::make_unique<RawConnection>(server.port(), 3000, 0x7f000002)); // one byte of a head
        flood.back()->send("G");
        flood.push_back(std::make_unique<RawConnection>(server.port(), 3000)); // silent
    }
    for (const unsigned source : {0x7f000001U, 0x7f000003U}) {
        RawConnection probe(server.port(), 3000, source);
        probe.send(health);
        EXPECT_TRUE(answeredWith(probe.receiveSome(), "0")) << "from " << std::hex << source;
    }
    client.send(health);
    EXPECT_TRUE(answeredWith(client.receiveSome(), "0")) << "a connection that carried a request keeps its place";
}

// Refused as soon as the head is read, before any body: a method the server does not know, and two
// Content-Length headers that disagree (one request could be read as two).
TEST(HttpServerTest, UnknownMethodsAndConflictingLengthsAreRefusedAtOnce) {
    EchoServer server;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"BREW /health HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 405"},
        {"POST /x HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nContent-Length: 30\r\n\r\nabc", "HTTP/1.1 400"},
        {"POST /x HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\nabc", "HTTP/1.1 200"},
    };
    for (const auto& [request, answer] : cases) {
        RawConnection connection(server.port(), 2000);
        const auto started = std::chrono::steady_clock::now();
        connection.send(request);
        const std::string reply = connection.receiveSome();
        EXPECT_EQ(reply.substr(0, answer.size()), answer) << request;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500)) << request;
    }
}

TEST(HttpServerTest, AnAnswerThatTakesLongerThanTheIdleTimeOutStillArrives) {
    EchoServer server(HttpLimits{.idleSeconds = 1});
    RawConnection slow(server.port(), 5000);
    slow.send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(answeredWith(slow.receiveSome(), "0"));
}

TEST(HttpServerTest, AStreamSendsWhatAnyThreadQueuesAndNoticesWhenItsListenerLeaves) {
    std::shared_ptr<localplatform::HttpStream> stream;
    std::atomic<bool> closed = false;
    std::mutex mutex;
    HttpServer server([&](const HttpRequest&) {
        auto opened = std::make_shared<localplatform::HttpStream>("text/plain", 300, "ka\n");
        opened->onClosed([&closed] { closed = true; });
        opened->send("hello\n");
        std::lock_guard lock(mutex);
        stream = opened;
        return HttpResponse::streamed(opened);
    });
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    {
        RawConnection listener(server.port(), 2000);
        listener.send("GET /s HTTP/1.1\r\nHost: x\r\n\r\n");
        std::string received = listener.receiveSome();
        EXPECT_EQ(received.rfind("HTTP/1.1 200", 0), 0u) << received;
        for (int i = 0; i < 5 && received.find("hello") == std::string::npos; ++i) {
            received += listener.receiveSome();
        }
        EXPECT_NE(received.find("hello\n"), std::string::npos) << received;
        EXPECT_EQ(received.find("Transfer-Encoding"), std::string::npos) << "sent as it comes: " << received;
        {
            std::lock_guard lock(mutex);
            stream->send("from another thread\n");
        }
        std::string later;
        for (int i = 0; i < 5 && later.find("ka\n") == std::string::npos; ++i) {
            later += listener.receiveSome();
        }
        EXPECT_EQ(later.rfind("from another thread\n", 0), 0u) << later;
        EXPECT_NE(later.find("ka\n"), std::string::npos) << "keep-alive once nothing else was sent: " << later;
        EXPECT_FALSE(closed);
    }
    for (int i = 0; i < 30 && !closed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(closed) << "the listener left";
    std::lock_guard lock(mutex);
    stream->send("nobody listens\n"); // dropped, not kept
}

TEST(HttpServerTest, ListensOnLoopbackAddressesOnly) {
    HttpServer server([](const HttpRequest&) { return HttpResponse::empty(204); });
    EXPECT_FALSE(server.listen(QHostAddress::AnyIPv4, 0));
    EXPECT_FALSE(server.listen(QHostAddress(QStringLiteral("192.0.2.1")), 0));
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
}

} // namespace
} // namespace korvel::test
