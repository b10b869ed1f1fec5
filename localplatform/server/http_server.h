#pragma once

#include "localplatform/server/http_message.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <functional>

namespace korvel::localplatform {

class HttpConnection;

// Answers one request. A handler that streams calls connection.beginStream() and returns a response
// with `streaming` set; the connection then belongs to it until it closes. A handler that answers later
// returns HttpResponse::later() and calls connection.complete() on the connection's thread; the
// connection reads no further request until then.
using HttpHandler = std::function<HttpResponse(const HttpRequest&, HttpConnection&)>;

// The memory all connections may hold for request bodies at once. A connection whose body does not fit
// reads no further (its client is held back by TCP) until earlier bodies are answered. One body alone always
// fits, however large the server lets it be.
class BodyBudget {
public:
    explicit BodyBudget(qint64 limit) : _limit(limit) {}

    bool take(qint64 bytes);
    // Gives bytes back and lets the waiting connections try again.
    void give(qint64 bytes);
    void wait(HttpConnection* connection);
    qint64 inUse() const { return _inUse; }

private:
    qint64 _limit;
    qint64 _inUse = 0;
    std::deque<QPointer<HttpConnection>> _waiting;
};

// A client gets `headMs` to send a request head, then `bodyMs` for its body (408 otherwise); a connection
// idle between requests is closed after `idleMs`.
struct HttpTimeouts {
    int headMs = 10000;
    int bodyMs = 60000;
    int idleMs = 60000;
};

// A small HTTP/1.1 server on QTcpServer: keep-alive, Content-Length bodies with an early 413 for
// oversized ones, and long-lived streamed responses.
class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer(HttpHandler handler, qint64 maxBodyBytes, QObject* parent = nullptr,
               qint64 maxBodiesInFlight = kMaxBodiesInFlight, HttpTimeouts timeouts = {});

    // Connections over the cap are answered 503 and closed.
    static constexpr int kMaxConnections = 512;
    static constexpr qint64 kMaxBodiesInFlight = 256LL * 1024 * 1024;
    // What a socket buffers beyond what the connection has taken; past it TCP holds the client back.
    static constexpr qint64 kSocketReadBuffer = 1024 * 1024;
    // What an event stream may have waiting to be sent before its listener is let go.
    static constexpr qint64 kMaxStreamBacklog = 8LL * 1024 * 1024;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return _server.serverPort(); }

private:
    void acceptConnections();

    HttpHandler _handler;
    qint64 _maxBodyBytes;
    HttpTimeouts _timeouts;
    BodyBudget _budget; // before the server, whose connections give back to it as they go
    QTcpServer _server;
    int _connections = 0;
};

class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket* socket, HttpHandler& handler, qint64 maxBodyBytes, BodyBudget& budget,
                   const HttpTimeouts& timeouts);
    ~HttpConnection() override;

    // Writes the status line and headers of a response whose body follows in pieces until close.
    void beginStream(int status, const QByteArray& contentType);
    void sendChunk(const QByteArray& bytes);
    void close();
    bool isStreaming() const { return _streaming; }
    // The answer to a request whose handler returned HttpResponse::later().
    void complete(const HttpResponse& response);
    // Called by the budget when memory was given back: a connection held back tries again.
    void resume();

signals:
    void closed();

private:
    void readRequests();
    bool parseHead(qsizetype headEnd);
    void writeResponse(const HttpResponse& response);
    // After an answer: closes, or waits for the next request.
    void afterResponse();
    void failAndClose(int status, const QByteArray& message);
    void onDeadline();
    // Takes the memory for the body being read, or waits for it.
    bool reserveBody();
    void releaseBody();
    void waitIdle();

    QTcpSocket* _socket;
    HttpHandler& _handler;
    qint64 _maxBodyBytes;
    BodyBudget& _budget;
    const HttpTimeouts& _timeouts;
    bool _idle = false;   // between requests, nothing of the next one read yet
    qint64 _reserved = 0; // of the budget, for the body being read or answered
    bool _held = false;   // waiting for the budget
    QByteArray _buffer;
    HttpRequest _pending;
    QByteArray _method;      // of the request being answered
    qint64 _bodyLength = -1; // -1 while the head is still being read
    bool _keepAlive = true;
    bool _streaming = false;
    bool _waiting = false; // for a deferred answer
    bool _dropped = false; // a stream whose listener stopped reading
    QTimer _deadline;      // head, body or idle time, whichever the connection is in
};

} // namespace korvel::localplatform
