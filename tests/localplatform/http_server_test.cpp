// The stand-in's HTTP server on its own thread, with a small memory budget for request bodies (a body that
// does not fit waits, bodies within it and requests without one are served meanwhile) and short time-outs.

#include "localplatform/server/http_server.h"
#include "tests/localplatform/http_test_client.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace korvel::test {
namespace {

using localplatform::HttpConnection;
using localplatform::HttpRequest;
using localplatform::HttpResponse;
using localplatform::HttpServer;
using localplatform::HttpTimeouts;

constexpr qint64 kBudget = 1024 * 1024;

class ServerThread {
public:
    explicit ServerThread(HttpTimeouts timeouts = {}) {
        _thread.start();
        _context.moveToThread(&_thread);
        QMetaObject::invokeMethod(
            &_context,
            [this, timeouts] {
                _server = new HttpServer(
                    [this](const HttpRequest& request, HttpConnection&) {
                        ++_answered;
                        return HttpResponse::json(200, QByteArray::number(request.body.size()));
                    },
                    4 * kBudget, nullptr, kBudget, timeouts);
                _server->listen(QHostAddress::LocalHost, 0);
                _port = _server->port();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread() {
        QMetaObject::invokeMethod(
            &_context, [this] { delete _server; }, Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    quint16 port() const { return _port; }
    int answered() const { return _answered; }

private:
    QThread _thread;
    QObject _context;
    HttpServer* _server = nullptr;
    quint16 _port = 0;
    std::atomic<int> _answered = 0;
};

std::string post(qint64 length) {
    return "POST /x HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

bool answeredWith(const std::string& reply, const std::string& body) {
    return reply.rfind("HTTP/1.1 200", 0) == 0 && reply.size() >= body.size() &&
           reply.compare(reply.size() - body.size(), body.size(), body) == 0;
}

TEST(HttpServerTest, BodiesOverTheBudgetWaitForEarlierOnes) {
    ServerThread server;
    constexpr qint64 kBody = 700 * 1024;
    RawConnection first(server.port(), 3000);
    first.send(post(kBody) + std::string(1000, 'a')); // takes most of the budget and stays unfinished
    {
        // Served after the first head was read, on the same event loop.
        RawConnection probe(server.port(), 3000);
        probe.send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(answeredWith(probe.receiveSome(), "0")) << "a request without a body always fits";
    }

    RawConnection second(server.port(), 500);
    second.send(post(kBody) + std::string(kBody, 'b'));
    EXPECT_EQ(second.receiveSome(), "") << "the second body does not fit beside the first";
    RawConnection small(server.port(), 3000);
    small.send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(answeredWith(small.receiveSome(), "0")) << "others are served meanwhile";
    EXPECT_EQ(server.answered(), 2);

    first.send(std::string(kBody - 1000, 'a'));
    EXPECT_TRUE(answeredWith(first.receiveSome(), std::to_string(kBody)));
    std::string reply;
    for (int i = 0; i < 10 && reply.empty(); ++i) {
        reply = second.receiveSome();
    }
    EXPECT_TRUE(answeredWith(reply, std::to_string(kBody))) << reply.substr(0, 200);
}

TEST(HttpServerTest, OneBodyLargerThanTheBudgetIsStillServedAlone) {
    ServerThread server;
    RawConnection alone(server.port(), 5000);
    constexpr qint64 kLarge = 3 * kBudget / 2;
    alone.send(post(kLarge) + std::string(kLarge, 'c'));
    EXPECT_TRUE(answeredWith(alone.receiveSome(), std::to_string(kLarge)));
}

TEST(HttpServerTest, SlowHeadsBodiesAndIdleConnectionsAreLetGoWhileOthersAreServed) {
    ServerThread server(HttpTimeouts{.headMs = 400, .bodyMs = 400, .idleMs = 400});
    struct Slow {
        std::string name;
        std::string sent;   // at once, on connecting
        std::string answer; // how the server's reply begins; empty: closed without one
    };
    const std::vector<Slow> cases = {
        {"head never finished", "GET /x HTTP/1.1\r\nHost: x\r\n", "HTTP/1.1 408"},
        {"body never finished", post(100) + std::string(10, 'a'), "HTTP/1.1 408"},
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
    EXPECT_EQ(trickleReply.rfind("HTTP/1.1 408", 0), 0u) << "trickled body: " << trickleReply;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3))
        << "each was closed by the server, not by the client's own time-out";
}

} // namespace
} // namespace korvel::test
