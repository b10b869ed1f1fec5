#pragma once

#include "localplatform/server/http_message.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace korvel::localplatform {

class HttpConnection;

// Answers one request. A handler that streams calls connection.beginStream() and returns a response
// with `streaming` set; the connection then belongs to it until it closes. A handler that answers later
// returns HttpResponse::later() and calls connection.complete() on the connection's thread; the
// connection reads no further request until then.
using HttpHandler = std::function<HttpResponse(const HttpRequest&, HttpConnection&)>;

// A small HTTP/1.1 server on QTcpServer: keep-alive, Content-Length bodies with an early 413 for
// oversized ones, and long-lived streamed responses.
class HttpServer : public QObject {
    Q_OBJECT
public:
    explicit HttpServer(HttpHandler handler, qint64 maxBodyBytes, QObject* parent = nullptr);

    // A client gets this long to send a request head, then its body; a connection idle between
    // requests is closed after the idle time. Connections over the cap are answered 503 and closed.
    static constexpr int kHeadTimeoutMs = 10000;
    static constexpr int kBodyTimeoutMs = 60000;
    static constexpr int kIdleTimeoutMs = 60000;
    static constexpr int kMaxConnections = 512;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return _server.serverPort(); }

private:
    void acceptConnections();

    QTcpServer _server;
    HttpHandler _handler;
    qint64 _maxBodyBytes;
    int _connections = 0;
};

class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket* socket, HttpHandler& handler, qint64 maxBodyBytes);

    // Writes the status line and headers of a response whose body follows in pieces until close.
    void beginStream(int status, const QByteArray& contentType);
    void sendChunk(const QByteArray& bytes);
    void close();
    bool isStreaming() const { return _streaming; }
    // The answer to a request whose handler returned HttpResponse::later().
    void complete(const HttpResponse& response);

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

    QTcpSocket* _socket;
    HttpHandler& _handler;
    qint64 _maxBodyBytes;
    QByteArray _buffer;
    HttpRequest _pending;
    QByteArray _method;      // of the request being answered
    qint64 _bodyLength = -1; // -1 while the head is still being read
    bool _keepAlive = true;
    bool _streaming = false;
    bool _waiting = false; // for a deferred answer
    QTimer _deadline;      // head, body or idle time, whichever the connection is in
};

} // namespace korvel::localplatform
