#include "localplatform/server/http_server.h"

namespace korvel::localplatform {

namespace {
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
}

bool BodyBudget::take(qint64 bytes) {
    if (bytes > 0 && _inUse > 0 && _inUse + bytes > _limit) {
        return false;
    }
    _inUse += bytes;
    return true;
}

void BodyBudget::give(qint64 bytes) {
    _inUse -= bytes;
    if (bytes <= 0 || _waiting.empty()) {
        return;
    }
    // Each tries again from the event loop; one that still does not fit waits again.
    std::deque<QPointer<HttpConnection>> waiting;
    waiting.swap(_waiting);
    for (const QPointer<HttpConnection>& connection : waiting) {
        if (connection) {
            QMetaObject::invokeMethod(connection, &HttpConnection::resume, Qt::QueuedConnection);
        }
    }
}

void BodyBudget::wait(HttpConnection* connection) {
    _waiting.emplace_back(connection);
}

HttpServer::HttpServer(HttpHandler handler, qint64 maxBodyBytes, QObject* parent, qint64 maxBodiesInFlight,
                       HttpTimeouts timeouts)
    : QObject(parent), _handler(std::move(handler)), _maxBodyBytes(maxBodyBytes), _timeouts(timeouts),
      _budget(maxBodiesInFlight) {
    connect(&_server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

bool HttpServer::listen(const QHostAddress& address, quint16 port) {
    // Clients that connect at once wait for their turn instead of having their handshake dropped.
    _server.setListenBacklogSize(kMaxConnections);
    return _server.listen(address, port);
}

void HttpServer::acceptConnections() {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->setReadBufferSize(kSocketReadBuffer);
        if (_connections >= kMaxConnections) {
            socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: 30"
                          "\r\nConnection: close\r\n\r\n{\"error\":\"too many connections\"}");
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        ++_connections;
        connect(socket, &QObject::destroyed, this, [this] { --_connections; });
        new HttpConnection(socket, _handler, _maxBodyBytes, _budget, _timeouts);
    }
}

HttpConnection::HttpConnection(QTcpSocket* socket, HttpHandler& handler, qint64 maxBodyBytes, BodyBudget& budget,
                               const HttpTimeouts& timeouts)
    : QObject(socket), _socket(socket), _handler(handler), _maxBodyBytes(maxBodyBytes), _budget(budget),
      _timeouts(timeouts) {
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    _deadline.setSingleShot(true);
    connect(&_deadline, &QTimer::timeout, this, &HttpConnection::onDeadline);
    _deadline.start(_timeouts.headMs);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        if (!_dropped) {
            emit closed();
            _socket->deleteLater();
        }
    });
}

HttpConnection::~HttpConnection() {
    releaseBody();
}

bool HttpConnection::reserveBody() {
    if (_reserved == _bodyLength) {
        return true;
    }
    if (_budget.take(_bodyLength)) {
        _reserved = _bodyLength;
        _held = false;
        return true;
    }
    _held = true;
    _budget.wait(this);
    return false;
}

void HttpConnection::releaseBody() {
    if (_reserved > 0) {
        const qint64 reserved = _reserved;
        _reserved = 0;
        _budget.give(reserved);
    }
}

void HttpConnection::resume() {
    if (_held) {
        _held = false;
        readRequests();
    }
}

void HttpConnection::readRequests() {
    if (_streaming) {
        _socket->readAll(); // a listener has nothing more to say
        return;
    }
    if (_held) {
        return; // the socket's own buffer fills and TCP holds the client back
    }
    // While an answer is pending, requests sent after it wait in the socket beyond one head's worth.
    if (!_waiting || _buffer.size() <= kMaxHeadBytes) {
        _buffer.append(_socket->readAll());
    }
    if (_idle && !_buffer.isEmpty()) {
        _idle = false;
        _deadline.start(_timeouts.headMs); // a new request began on an idle connection
    }
    while (!_streaming && !_waiting) {
        if (_bodyLength < 0) {
            const qsizetype headEnd = _buffer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                if (_buffer.size() > kMaxHeadBytes) {
                    failAndClose(431, "request head too large");
                }
                return;
            }
            if (!parseHead(headEnd)) {
                return;
            }
            _buffer.remove(0, headEnd + 4);
            _deadline.start(_timeouts.bodyMs);
        }
        if (!reserveBody()) {
            return;
        }
        if (_buffer.size() < _bodyLength) {
            return;
        }
        _pending.body = _buffer.left(_bodyLength);
        _buffer.remove(0, _bodyLength);
        _bodyLength = -1;
        HttpRequest request = std::move(_pending);
        _pending = HttpRequest();
        request.peer = _socket->peerAddress().toString().toUtf8();
        _method = request.method;
        const HttpResponse response = _handler(request, *this);
        if (response.deferred) {
            _waiting = true;
            _deadline.stop();
            return;
        }
        releaseBody();
        if (!response.streaming) {
            writeResponse(response);
        }
        if (!_keepAlive && !_streaming) {
            _socket->disconnectFromHost();
            return;
        }
        afterResponse();
    }
}

void HttpConnection::afterResponse() {
    if (_streaming) {
        _deadline.stop();
    } else if (_buffer.isEmpty()) {
        waitIdle();
    } else {
        _deadline.start(_timeouts.headMs);
    }
}

void HttpConnection::waitIdle() {
    _idle = true;
    _deadline.start(_timeouts.idleMs);
}

void HttpConnection::complete(const HttpResponse& response) {
    if (!_waiting) {
        return;
    }
    _waiting = false;
    releaseBody();
    writeResponse(response);
    if (!_keepAlive) {
        _socket->disconnectFromHost();
        return;
    }
    afterResponse();
    // Requests that arrived meanwhile.
    readRequests();
}

bool HttpConnection::parseHead(qsizetype headEnd) {
    const QList<QByteArray> lines = _buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        failAndClose(400, "malformed request line");
        return false;
    }
    _pending.method = requestLine[0];
    _method = _pending.method;
    const QByteArray& target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    _pending.path = question < 0 ? target : target.left(question);
    _pending.query = question < 0 ? QByteArray() : target.mid(question + 1);
    _keepAlive = requestLine[2] != "HTTP/1.0";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            continue;
        }
        _pending.headers.emplace_back(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const QByteArray connection = _pending.header("connection").toLower();
    if (connection == "close") {
        _keepAlive = false;
    } else if (connection == "keep-alive") {
        _keepAlive = true;
    }
    if (!_pending.header("transfer-encoding").isEmpty()) {
        failAndClose(411, "chunked request bodies are not accepted; send Content-Length");
        return false;
    }
    const QByteArray lengthText = _pending.header("content-length");
    bool ok = true;
    _bodyLength = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
    if (!ok || _bodyLength < 0) {
        failAndClose(400, "bad Content-Length");
        return false;
    }
    if (_bodyLength > _maxBodyBytes) {
        failAndClose(413, "request body too large");
        return false;
    }
    // libcurl asks before sending bodies over 1 KiB and would otherwise wait a second for this answer.
    if (_bodyLength > 0 && _pending.header("expect").toLower() == "100-continue") {
        _socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
    return true;
}

void HttpConnection::writeResponse(const HttpResponse& response) {
    QByteArray out;
    out.reserve(response.body.size() + 256);
    out += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty()) {
        out += "Content-Type: " + response.contentType + "\r\n";
    }
    for (const auto& [name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
    }
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += _keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    if (_method != "HEAD") {
        out += response.body;
    }
    _socket->write(out);
}

void HttpConnection::onDeadline() {
    if (_streaming || _waiting) {
        return;
    }
    if (_held) {
        failAndClose(503, "server busy; try again");
        return;
    }
    // A request begun and not finished in time gets an answer; an idle connection is just closed.
    if (!_buffer.isEmpty() || _bodyLength >= 0) {
        failAndClose(408, "request not received in time");
    } else {
        _socket->disconnectFromHost();
    }
}

void HttpConnection::failAndClose(int status, const QByteArray& message) {
    _keepAlive = false;
    writeResponse(HttpResponse::json(status, R"({"error":")" + message + R"("})"));
    _socket->disconnectFromHost();
    _buffer.clear();
    _bodyLength = -1;
    _held = false;
    releaseBody();
}

void HttpConnection::beginStream(int status, const QByteArray& contentType) {
    _streaming = true;
    _keepAlive = false;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    _socket->write(out);
}

void HttpConnection::sendChunk(const QByteArray& bytes) {
    if (_dropped) {
        return;
    }
    if (_socket->bytesToWrite() + bytes.size() > HttpServer::kMaxStreamBacklog) {
        // A listener that stops reading would have every later event kept for it: it is let go.
        qWarning("korvel_localplatform: an event stream fell %lld bytes behind; closing it",
                 static_cast<long long>(_socket->bytesToWrite()));
        _dropped = true;
        _socket->abort();
        emit closed();
        _socket->deleteLater();
        return;
    }
    _socket->write(bytes);
}

void HttpConnection::close() {
    _socket->disconnectFromHost();
}

} // namespace korvel::localplatform
