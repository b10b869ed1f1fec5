/*
 * Carries each accepted connection through one exchange. atender sets up the socket, its buffer
 * and its deadline; leer gathers bytes until a whole request has passed the caps and the Host
 * check, then gives it to the handler with a responder. Requests that fail a check are answered by
 * leer itself and never reach the handler. Open sockets are kept as guarded pointers in _abiertas,
 * so close can cut those still waiting for an answer.
 */
#include "app/platform/http/loopback_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace korvel::platform {

namespace {

QByteArray razon(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    default:
        // Codes without a case still need a reason phrase: 302 gives "OK" and 500 gives "Error".
        return status < 400 ? "OK" : "Error";
    }
}

} // namespace

LoopbackResponse LoopbackResponse::texto(int status, const QString& cuerpo) {
    return {status, "text/plain; charset=utf-8", cuerpo.toUtf8(), {}};
}

LoopbackResponse LoopbackResponse::html(int status, const QByteArray& cuerpo) {
    return {status, "text/html; charset=utf-8", cuerpo, {}};
}

LoopbackResponse LoopbackResponse::json(int status, const QByteArray& cuerpo) {
    return {status, "application/json; charset=utf-8", cuerpo, {}};
}

// With no content type, serializar leaves out the Content-Type line.
LoopbackResponse LoopbackResponse::vacia(int status) {
    return {status, {}, {}, {}};
}

// What one connection has sent so far. The readyRead slot shares ownership of it, so it lives as
// long as that connection's slot does.
struct LoopbackHttpServer::Conexion {
    QByteArray datos;
    bool respondida = false;
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler, QObject* parent)
    : QObject(parent), _handler(std::move(handler)) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    close();
}

bool LoopbackHttpServer::listen() {
    // The QTcpServer is made once and reused when listening again after close, so its signals are
    // never connected twice.
    if (_servidor == nullptr) {
        _servidor = new QTcpServer(this);
        connect(_servidor, &QTcpServer::newConnection, this, [this] {
            while (_servidor != nullptr && _servidor->hasPendingConnections()) {
                atender(_servidor->nextPendingConnection());
            }
        });
        connect(_servidor, &QTcpServer::acceptError, this,
                [this](QAbstractSocket::SocketError) { emit errorServidor(errorString()); });
    }
    // Port 0 lets the system pick a free port. Calling this while already listening returns true
    // and keeps the current port.
    return _servidor->isListening() || _servidor->listen(QHostAddress::LocalHost, 0);
}

bool LoopbackHttpServer::isListening() const {
    return _servidor != nullptr && _servidor->isListening();
}

quint16 LoopbackHttpServer::port() const {
    return isListening() ? _servidor->serverPort() : 0;
}

QString LoopbackHttpServer::errorString() const {
    return _servidor != nullptr ? _servidor->errorString() : QString();
}

void LoopbackHttpServer::close() {
    if (_servidor != nullptr) {
        _servidor->close();
    }
    // Answered connections finish sending on their own; the others are dropped.
    for (const auto& socket : std::exchange(_abiertas, {})) {
        // disconnectFromHost has already taken an answered socket out of ConnectedState, so this
        // test spares it while its last bytes go out.
        if (socket != nullptr && socket->state() == QAbstractSocket::ConnectedState) {
            socket->abort();
            socket->deleteLater();
        }
    }
}

QByteArray LoopbackHttpServer::serializar(const LoopbackResponse& respuesta) {
    QByteArray salida = "HTTP/1.1 " + QByteArray::number(respuesta.status) + ' ' + razon(respuesta.status) + "\r\n";
    if (!respuesta.contentType.isEmpty()) {
        salida += "Content-Type: " + respuesta.contentType + "\r\n";
    }
    for (const auto& [nombre, valor] : respuesta.headers) {
        salida += nombre + ": " + valor + "\r\n";
    }
    salida += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
    // The length counts bytes, not characters: a body of "é" made by texto is UTF-8 already and
    // gives 2.
    salida += "Content-Length: " + QByteArray::number(respuesta.body.size()) + "\r\nConnection: close\r\n\r\n";
    return salida + respuesta.body;
}

bool LoopbackHttpServer::hostPropio(const QByteArray& host) const {
    // The port is part of the match: on port 5000, "LocalHost:5000" passes, while "localhost"
    // alone or with another port does not.
    const QByteArray puerto = ':' + QByteArray::number(port());
    const QByteArray h = host.trimmed().toLower();
    return h == "127.0.0.1" + puerto || h == "localhost" + puerto;
}

void LoopbackHttpServer::atender(QTcpSocket* socket) {
    // Not owned by the server: an answered connection outlives a server closed or deleted right after answering.
    socket->setParent(nullptr);
    // Sockets delete themselves, which nulls their guarded pointers; clearing those here keeps the
    // list from growing with every connection.
    std::erase_if(_abiertas, [](const QPointer<QTcpSocket>& s) { return s.isNull(); });
    _abiertas.emplace_back(socket);
    auto conexion = std::make_shared<Conexion>();
    // Without a parent nobody else frees the socket, so it goes when the connection ends.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The deadline runs from acceptance and covers the handler's time as well: an answer that
    // comes after 10 seconds finds the socket aborted and is dropped. With the socket as context,
    // the timer does nothing once the socket is deleted.
    QTimer::singleShot(kEsperaConexionMs, socket, [socket] { socket->abort(); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, conexion] { leer(socket, *conexion); });
}

void LoopbackHttpServer::leer(QTcpSocket* socket, Conexion& conexion) {
    // Once a request is refused or handed over, later bytes are read and thrown away, so a
    // connection never yields a second request.
    if (conexion.respondida) {
        socket->readAll();
        return;
    }
    // A request may arrive in pieces, so each call adds to the buffer and examines it again from
    // the start.
    conexion.datos.append(socket->readAll());
    QByteArray& d = conexion.datos;
    auto cortar = [socket, &conexion](const LoopbackResponse& r) {
        conexion.respondida = true;
        socket->write(serializar(r));
        socket->flush();
        socket->disconnectFromHost();
    };
    const qsizetype finLinea = d.indexOf("\r\n");
    // The first half refuses an endless line before its "\r\n" arrives: 9000 bytes without one are
    // over the 8192 allowed. The second half catches a long line that arrived complete.
    if ((finLinea < 0 && d.size() > kLineaMaxima) || finLinea > kLineaMaxima) {
        cortar(LoopbackResponse::texto(431, QStringLiteral("Solicitud demasiado grande")));
        return;
    }
    const qsizetype finCabecera = d.indexOf("\r\n\r\n");
    if (finCabecera < 0) {
        if (d.size() > kCabeceraMaxima) {
            cortar(LoopbackResponse::texto(431, QStringLiteral("Solicitud demasiado grande")));
        }
        return;
    }
    // A head that arrives complete in one read skips the size test above, so its length is checked
    // here.
    if (finCabecera > kCabeceraMaxima) {
        cortar(LoopbackResponse::texto(431, QStringLiteral("Solicitud demasiado grande")));
        return;
    }
    const QList<QByteArray> linea = d.left(finLinea).split(' ');
    if (linea.size() != 3 || !linea.at(2).startsWith("HTTP/1.") || !linea.at(1).startsWith('/')) {
        cortar(LoopbackResponse::texto(400, QStringLiteral("Solicitud inválida")));
        return;
    }
    LoopbackRequest pedido;
    pedido.method = linea.at(0);
    // Splitting at "\n" leaves a "\r" on the lines, which trimmed removes. Only the first colon
    // separates, so "Host: localhost:5000" keeps its port in the value.
    for (const QByteArray& h : d.mid(finLinea + 2, finCabecera - finLinea - 2).split('\n')) {
        const qsizetype dosPuntos = h.indexOf(':');
        if (dosPuntos > 0) {
            pedido.headers[h.left(dosPuntos).trimmed().toLower()] = h.mid(dosPuntos + 1).trimmed();
        }
    }
    const auto host = pedido.headers.find("host");
    if (host == pedido.headers.end() || !hostPropio(host->second)) {
        cortar(LoopbackResponse::texto(403, QStringLiteral("Origen no permitido")));
        return;
    }
    qsizetype largo = 0;
    if (const auto cl = pedido.headers.find("content-length"); cl != pedido.headers.end()) {
        bool ok = false;
        largo = cl->second.toLongLong(&ok);
        if (!ok || largo < 0) {
            cortar(LoopbackResponse::texto(400, QStringLiteral("Solicitud inválida")));
            return;
        }
    } else if (pedido.headers.contains("transfer-encoding")) {
        // Chunked bodies are not decoded here, so without a Content-Length the end of the body
        // would be unknown.
        cortar(LoopbackResponse::texto(400, QStringLiteral("Solicitud inválida")));
        return;
    }
    // The declared length is enough to refuse, before the body has arrived.
    if (largo > kCuerpoMaximo) {
        cortar(LoopbackResponse::texto(413, QStringLiteral("Solicitud demasiado grande")));
        return;
    }
    // The 4 is the blank line's "\r\n\r\n". With the head ending at 100 and a length of 20, the
    // buffer must hold 124 bytes.
    if (d.size() - (finCabecera + 4) < largo) {
        return; // the rest of the body is still coming
    }
    pedido.body = d.mid(finCabecera + 4, largo);
    const QUrl destino = QUrl::fromEncoded(linea.at(1));
    pedido.path = destino.path(QUrl::FullyDecoded);
    // The query stays encoded until it is split into items; decoding first would turn a "%26"
    // inside a value into a separator.
    pedido.query = QUrlQuery(destino.query(QUrl::FullyEncoded));
    // Set before the handler runs, since its answer may come much later and more bytes can arrive
    // meanwhile.
    conexion.respondida = true;
    d.clear();
    // The responder may outlive both socket and server: it watches the socket through a guarded
    // pointer and uses nothing of this object. The shared flag makes all copies of the responder
    // count as one, so only the first answer is written.
    QPointer<QTcpSocket> vivo(socket);
    auto hecho = std::make_shared<bool>(false);
    _handler(pedido, [vivo, hecho](const LoopbackResponse& r) {
        if (*hecho || vivo == nullptr || vivo->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        *hecho = true;
        vivo->write(serializar(r));
        vivo->flush();
        vivo->disconnectFromHost();
    });
}

} // namespace korvel::platform
