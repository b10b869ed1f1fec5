#pragma once

#include "localplatform/server/connection_guard.h"
#include "localplatform/server/http_message.h"

#include <QHostAddress>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

struct MHD_Daemon;
struct MHD_Connection;

namespace korvel::localplatform {

// Answers one request, on the thread of the connection that carried it (the library's); many run at once.
using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

// What a request may bring, decided from its head (method, target, headers) before any body is read.
struct HeadVerdict {
    bool credentialed = false; // it carries valid credentials
    qint64 maxBodyBytes = 0;
};
// Without one every request counts as credentialed and may bring the server's largest body.
using HeadCheck = std::function<HeadVerdict(const HttpRequest& head)>;

// The memory all connections may hold for request bodies at once. A connection whose body does not fit waits
// (its client is held back by TCP: nothing more is read from it) until earlier bodies are answered. One body
// alone always fits, however large the server lets it be.
class BodyBudget {
public:
    explicit BodyBudget(qint64 limit) : _limit(limit) {}

    // False when `bytes` did not fit within `waitMs`, or the server began to stop.
    bool take(qint64 bytes, int waitMs, const std::atomic<bool>& stopping);
    void give(qint64 bytes);
    qint64 inUse() const;

private:
    qint64 _limit;
    qint64 _inUse = 0;
    mutable std::mutex _mutex;
    std::condition_variable _freed;
};

struct HttpLimits {
    qint64 maxBodyBytes = 16LL * 1024 * 1024;
    qint64 maxBodiesInFlight = 256LL * 1024 * 1024;
    // Connections over the cap are closed as they come (up to as many more wait in the listen queue).
    unsigned maxConnections = 512;
    // Per connection, for the request head and what is read at once; a head that does not fit is answered 431.
    size_t connectionMemory = 64 * 1024;
    // A connection silent this long (in a head, a body or between requests) is closed; event streams are not.
    unsigned idleSeconds = 10;
    // A body must arrive whole within this time, and one waiting for the budget gets 503 after it.
    int bodyMs = 60000;
    // Per source address; past it (or past maxConnections) the oldest connection waiting for a head that
    // never carried credentials is closed to make room.
    unsigned maxConnectionsPerSource = 256;
    // Each request head must arrive whole within this time of the connection's opening or its last answer.
    int headMs = 5000;
    // What bodies of requests without credentials may hold at once, across all connections.
    qint64 maxUncredentialedBodiesInFlight = 32LL * 1024 * 1024;
};

// The body of a long-lived response (an event stream). Writers on any thread append to it; the connection's
// thread sends what is queued and, between events, the keep-alive text. Past the backlog limit (a listener
// that stopped reading) it is closed.
class HttpStream {
public:
    // What may wait to be sent to one listener before it is let go.
    static constexpr qint64 kMaxBacklog = 8LL * 1024 * 1024;

    HttpStream(QByteArray contentType, int keepAliveMs, QByteArray keepAlive);

    void send(const QByteArray& bytes);
    // Ends the stream once what is queued has been sent.
    void close();
    // Sends `last` and closes at `epochMs` (a token that runs out).
    void closeAt(qint64 epochMs, QByteArray last);
    // Runs once when the connection ends, on whichever thread notices.
    void onClosed(std::function<void()> callback);

    const QByteArray& contentType() const { return _contentType; }

private:
    friend struct HttpCallbacks;
    // Waits up to `waitMs` for bytes to send; empty when none yet. `ended` is set once nothing more will come.
    QByteArray take(int waitMs, bool& ended);
    void finished();

    QByteArray _contentType;
    int _keepAliveMs;
    QByteArray _keepAlive;
    std::mutex _mutex;
    std::condition_variable _ready;
    QByteArray _queued;
    bool _closing = false;
    bool _dropped = false;
    qint64 _closeAtMs = 0;
    QByteArray _last;
    qint64 _lastSentMs = 0;
    std::function<void()> _onClosed;
};

// HTTP/1.1 through libmicrohttpd, one thread per connection: keep-alive, Content-Length bodies with an early
// 413 for oversized ones, the limits above (connections held by ConnectionGuard) and long-lived streamed
// responses. Unknown methods get 405 and conflicting Content-Length headers 400, before any body is read.
// Listens on one address only.
class HttpServer {
public:
    HttpServer(HttpHandler handler, HttpLimits limits = {}, HeadCheck check = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // False for an address that is not a loopback one, or one that cannot be bound.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return _port; }
    // Body bytes the connections hold reserved right now, with or without credentials.
    qint64 bodyBytesReserved() const { return _budget.inUse() + _uncredentialedBudget.inUse(); }

private:
    friend struct HttpCallbacks;

    HttpHandler _handler;
    HttpLimits _limits;
    HeadCheck _check;
    BodyBudget _budget;
    BodyBudget _uncredentialedBudget;
    ConnectionGuard _guard;
    MHD_Daemon* _daemon = nullptr;
    quint16 _port = 0;
    std::atomic<bool> _stopping = false;
};

} // namespace korvel::localplatform
