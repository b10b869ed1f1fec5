// The stand-in's HTTP server on its own thread, with a small memory budget for request bodies: a body that
// does not fit waits, bodies within it and requests without one are served meanwhile.

#include "localplatform/server/http_server.h"
#include "tests/localplatform/http_test_client.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace korvel::test {
namespace {

using localplatform::HttpConnection;
using localplatform::HttpRequest;
using localplatform::HttpResponse;
using localplatform::HttpServer;

constexpr qint64 kBudget = 1024 * 1024;

class ServerThread {
public:
    ServerThread() {
        _thread.start();
        _context.moveToThread(&_thread);
        QMetaObject::invokeMethod(
            &_context,
            [this] {
                _server = new HttpServer(
                    [this](const HttpRequest& request, HttpConnection&) {
                        ++_answered;
                        return HttpResponse::json(200, QByteArray::number(request.body.size()));
                    },
                    4 * kBudget, nullptr, kBudget);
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

} // namespace
} // namespace korvel::test
