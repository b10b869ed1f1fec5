#pragma once

#include "app/data/services/lan_sync/lan_hub_router.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace korvel::data {

// A small HTTP/1.1 server for the hub and the print bridge: reads the raw request line (so a signed target is
// checked exactly as it arrived), caps headers at 16 KB and bodies at 1 MB unless told otherwise (a larger
// body is refused from its Content-Length, before it is read; "Expect: 100-continue" is answered), drops a request not
// complete within 5 s, and answers one request per connection. A verified WebSocket upgrade is handed unread to the
// socket server, which does the handshake; the server never frames WebSocket data itself. At most `maxConexiones`
// connections (upgraded WebSockets included) are held at once, and at most `maxPorOrigen` from one address.
// When either is full, a new connection closes the oldest one still sending its request (of that address
// first), so half-sent requests never lock the terminals out; only when every slot holds a request being
// answered or an upgraded WebSocket is it answered 503 and closed.
class LanHttpServer : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxCabeceras = 16 * 1024;
    static constexpr qsizetype kMaxCuerpo = 1024 * 1024;
    static constexpr int kTiempoLecturaMs = 5000;
    static constexpr int kMaxConexiones = 64;
    static constexpr int kMaxPorOrigen = 16;

    using Manejador = std::function<LanRouteResult(const LanHttpRequest&)>;
    // Answers later (once a print job ended): `responder` may be called from the server's thread only, once;
    // a connection gone by then is dropped quietly.
    using Responder = std::function<void(const LanHttpResponse&)>;
    using ManejadorDiferido = std::function<void(const LanHttpRequest&, Responder responder)>;

    struct Limites {
        qsizetype maxCuerpo = kMaxCuerpo;
        // The refusal of a body above `maxCuerpo`, answered from its length alone, before the body is read.
        QByteArray textoCuerpoExcedido = "Cuerpo demasiado grande";
    };

    explicit LanHttpServer(Manejador manejador, QObject* parent = nullptr);
    // No WebSocket upgrades on this form.
    LanHttpServer(ManejadorDiferido manejador, Limites limites, QObject* parent = nullptr);
    ~LanHttpServer() override;

    bool listen(const QHostAddress& direccion, quint16 puerto);
    quint16 puerto() const;
    QString errorString() const;
    void close();
    // The read time-out of new connections (tests shorten it).
    void setTiempoLectura(int ms) { tiempoLecturaMs_ = ms; }
    void setMaxConexiones(int n) { maxConexiones_ = n < 1 ? 1 : n; }
    int maxConexiones() const { return maxConexiones_; }
    void setMaxPorOrigen(int n) { maxPorOrigen_ = n < 1 ? 1 : n; }
    // Connections holding a slot: requests being read or answered and upgraded WebSockets.
    int conexionesAbiertas() const { return static_cast<int>(abiertas_.size()); }

signals:
    // A verified WebSocket connection, already upgraded; `deviceId` as the request announced it.
    void webSocketConectado(QWebSocket* socket, const QString& deviceId);

private:
    void admitir(QTcpSocket* socket);
    // Closes the oldest connection still sending its request (from `origen` when given); false if none.
    bool cerrarMasAntigua(const QString* origen);
    void atender(QTcpSocket* socket);
    void rechazarOcupado(QTcpSocket* socket);
    void leer(QTcpSocket* socket);

    Manejador manejador_;
    ManejadorDiferido diferido_;
    Limites limites_;
    QTcpServer* servidor_;
    QWebSocketServer* sockets_;
    int tiempoLecturaMs_ = kTiempoLecturaMs;
    int maxConexiones_ = kMaxConexiones;
    int maxPorOrigen_ = kMaxPorOrigen;
    QHash<const QObject*, QString> abiertas_; // and their peer address
    QHash<QString, int> porOrigen_;
    QList<QTcpSocket*> leyendo_; // oldest first
};

} // namespace korvel::data
