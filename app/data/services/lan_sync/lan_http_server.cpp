#include "app/data/services/lan_sync/lan_http_server.h"

#include "app/core/json/json_write.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <utility>

namespace korvel::data {

namespace {

const char* razon(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Internal Server Error";
    }
}

void escribir(QTcpSocket* socket, const LanHttpResponse& r) {
    const QByteArray cuerpo = QByteArray::fromStdString(core::json::dump(r.cuerpo));
    QByteArray salida = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + razon(r.status) + "\r\n";
    salida += "Content-Type: application/json; charset=utf-8\r\n";
    salida += "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\n";
    salida += "Connection: close\r\n\r\n";
    salida += cuerpo;
    socket->write(salida);
}

void responder(QTcpSocket* socket, const LanHttpResponse& r) {
    escribir(socket, r);
    socket->disconnectFromHost();
}

LanHttpResponse rechazo(int status, const char* texto) {
    LanHttpResponse r;
    r.status = status;
    r.cuerpo = core::json::Json{{"ok", false}, {"error", texto}};
    return r;
}

void rechazar(QTcpSocket* socket, int status, const char* texto) {
    responder(socket, rechazo(status, texto));
}

// A refusal while the peer may still be sending (headers or a body too large): closing with unread bytes resets the
// connection, and a peer still sending then loses the answer. So the answer goes out and what comes after it is
// read and dropped until the peer closes, or for a second at most (the peer stops sending once it read the answer).
void rechazarSinLeer(QTcpSocket* socket, int status, const char* texto) {
    constexpr int kEsperaCierreMs = 1000;
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    socket->readAll();
    escribir(socket, rechazo(status, texto));
    QTimer::singleShot(kEsperaCierreMs, socket, [socket] { socket->disconnectFromHost(); });
}

} // namespace

LanHttpServer::LanHttpServer(ManejadorDiferido manejador, Limites limites, QObject* parent)
    : LanHttpServer(Manejador{}, parent) {
    diferido_ = std::move(manejador);
    limites_ = std::move(limites);
}

LanHttpServer::LanHttpServer(Manejador manejador, QObject* parent)
    : QObject(parent), manejador_(std::move(manejador)), servidor_(new QTcpServer(this)),
      sockets_(new QWebSocketServer(QStringLiteral("korvel-lan"), QWebSocketServer::NonSecureMode, this)) {
    connect(servidor_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = servidor_->nextPendingConnection()) {
            admitir(socket);
        }
    });
    connect(sockets_, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* ws = sockets_->nextPendingConnection()) {
            const QByteArray query = ws->requestUrl().query(QUrl::FullyEncoded).toUtf8();
            emit webSocketConectado(ws, lan_http::parametro(query, "device").value_or(QString()));
        }
    });
}

LanHttpServer::~LanHttpServer() = default;

bool LanHttpServer::listen(const QHostAddress& direccion, quint16 puerto) {
    return servidor_->listen(direccion, puerto);
}

quint16 LanHttpServer::puerto() const {
    return servidor_->serverPort();
}

QString LanHttpServer::errorString() const {
    return servidor_->errorString();
}

void LanHttpServer::close() {
    servidor_->close();
}

void LanHttpServer::rechazarOcupado(QTcpSocket* socket) {
    // Whatever the peer already sent is drained so the close is not a reset that loses the answer.
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(tiempoLecturaMs_, socket, [socket] { socket->abort(); });
    socket->readAll();
    rechazar(socket, 503, "Hub LAN ocupado");
}

void LanHttpServer::admitir(QTcpSocket* socket) {
    const QString origen = socket->peerAddress().toString();
    const bool origenLleno = porOrigen_.value(origen) >= maxPorOrigen_;
    if ((origenLleno && !cerrarMasAntigua(&origen)) ||
        (abiertas_.size() >= maxConexiones_ && !cerrarMasAntigua(nullptr))) {
        rechazarOcupado(socket);
        return;
    }
    atender(socket);
}

bool LanHttpServer::cerrarMasAntigua(const QString* origen) {
    const auto masAntigua = std::find_if(leyendo_.cbegin(), leyendo_.cend(), [&](QTcpSocket* socket) {
        return origen == nullptr || abiertas_.value(socket) == *origen;
    });
    if (masAntigua == leyendo_.cend()) {
        return false;
    }
    // Aborting frees its slot at once (its disconnection is handled before abort returns).
    QTcpSocket* socket = *masAntigua;
    socket->abort();
    leyendo_.removeOne(socket);
    return true;
}

void LanHttpServer::atender(QTcpSocket* socket) {
    // The slot is held until the socket is gone or closed, also after an upgrade (the socket then lives
    // inside the WebSocket).
    const QString origen = socket->peerAddress().toString();
    abiertas_.insert(socket, origen);
    ++porOrigen_[origen];
    leyendo_.append(socket);
    // Both pointers are taken now, while the socket is whole: when `destroyed` comes it is a plain QObject, and
    // treating it as a socket then is undefined.
    const QObject* clave = socket;
    const auto liberar = [this, socket, clave] {
        leyendo_.removeOne(socket);
        const auto abierta = abiertas_.constFind(clave);
        if (abierta == abiertas_.constEnd()) {
            return;
        }
        if (--porOrigen_[*abierta] <= 0) {
            porOrigen_.remove(*abierta);
        }
        abiertas_.erase(abierta);
    };
    connect(socket, &QObject::destroyed, this, liberar);
    connect(socket, &QTcpSocket::disconnected, this, liberar);
    auto* limite = new QTimer(socket);
    limite->setSingleShot(true);
    limite->setObjectName(QStringLiteral("limiteLectura"));
    connect(limite, &QTimer::timeout, socket, [socket] { socket->abort(); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { leer(socket); });
    limite->start(tiempoLecturaMs_);
    if (socket->bytesAvailable() > 0) {
        leer(socket);
    }
}

void LanHttpServer::leer(QTcpSocket* socket) {
    // Headers are peeked, not read: an upgrade goes on with every byte still in the socket.
    const QByteArray vistazo = socket->peek(kMaxCabeceras + 4);
    const auto fin = vistazo.indexOf("\r\n\r\n");
    if (fin < 0) {
        if (vistazo.size() > kMaxCabeceras) {
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            rechazarSinLeer(socket, 431, "Cabeceras demasiado grandes");
        }
        return;
    }
    const QList<QByteArray> lineas = vistazo.left(fin).split('\n');
    const QList<QByteArray> partes = lineas.value(0).trimmed().split(' ');
    LanHttpRequest peticion;
    if (partes.size() != 3 || !partes[2].startsWith("HTTP/1.")) {
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        rechazar(socket, 400, "Petición inválida");
        return;
    }
    peticion.metodo = partes[0];
    peticion.target = partes[1];
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QByteArray linea = lineas[i].trimmed();
        const auto dosPuntos = linea.indexOf(':');
        if (dosPuntos > 0) {
            peticion.headers.insert(linea.left(dosPuntos).trimmed().toLower(), linea.mid(dosPuntos + 1).trimmed());
        }
    }
    peticion.upgrade = peticion.headers.value("upgrade").toLower() == "websocket";
    bool numero = true;
    const QByteArray largo = peticion.headers.value("content-length");
    const qint64 tamCuerpo = largo.isEmpty() ? 0 : largo.toLongLong(&numero);
    if (!numero || tamCuerpo < 0) {
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        rechazar(socket, 400, "Petición inválida");
        return;
    }
    if (tamCuerpo > limites_.maxCuerpo) {
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
        rechazarSinLeer(socket, 413, limites_.textoCuerpoExcedido.constData());
        return;
    }
    const qint64 total = fin + 4 + tamCuerpo;
    if (socket->bytesAvailable() < total) {
        // A client that waits for leave to send its body gets it once the headers passed.
        if (peticion.headers.value("expect").toLower() == "100-continue" && !socket->property("continuar").toBool()) {
            socket->setProperty("continuar", true);
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        return;
    }
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    leyendo_.removeOne(socket); // whole: it is answered or upgraded, and no longer the first to make room
    if (auto* limite = socket->findChild<QTimer*>(QStringLiteral("limiteLectura"))) {
        limite->stop();
        limite->deleteLater();
    }
    if (peticion.upgrade && peticion.path() == "/lan-sync/ws" && manejador_) {
        const LanRouteResult r = manejador_(peticion);
        if (r.upgrade) {
            disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The socket server reads the handshake itself.
            sockets_->handleConnection(socket);
            return;
        }
        socket->read(total);
        responder(socket, r.respuesta);
        return;
    }
    socket->read(fin + 4);
    peticion.cuerpo = socket->read(tamCuerpo);
    if (diferido_) {
        diferido_(peticion, [socket = QPointer<QTcpSocket>(socket)](const LanHttpResponse& r) {
            if (socket && socket->state() == QAbstractSocket::ConnectedState) {
                responder(socket, r);
            }
        });
        return;
    }
    responder(socket, manejador_(peticion).respuesta);
}

} // namespace korvel::data
