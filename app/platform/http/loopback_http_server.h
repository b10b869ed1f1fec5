#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace korvel::platform {

// One request as the loopback server read it.
struct LoopbackRequest {
    QByteArray method;
    // The decoded path, without the query.
    QString path;
    QUrlQuery query;
    // Header names in lower case.
    std::map<QByteArray, QByteArray> headers;
    QByteArray body;

    // A query value, decoded; empty when absent.
    QString valor(const QString& nombre) const { return query.queryItemValue(nombre, QUrl::FullyDecoded); }
    bool tiene(const QString& nombre) const { return query.hasQueryItem(nombre); }
};

struct LoopbackResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;

    static LoopbackResponse texto(int status, const QString& cuerpo);
    static LoopbackResponse html(int status, const QByteArray& cuerpo);
    static LoopbackResponse json(int status, const QByteArray& cuerpo);
    static LoopbackResponse vacia(int status);
};

// A small HTTP/1.1 server on 127.0.0.1 for pages this program opens in the browser and for their callbacks.
// It reads one request per connection within fixed caps (request line, head, body), answers only requests
// whose Host names this server (127.0.0.1 or localhost with its port; anything else may be another site
// reaching the port through the browser) and closes each connection after its answer. Every answer is marked
// not to be stored. The handler may answer later, through the responder it is given (once; an answer for a
// connection already gone is dropped). Runs on the thread that created it.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    using Responder = std::function<void(const LoopbackResponse&)>;
    using Handler = std::function<void(const LoopbackRequest&, Responder)>;

    static constexpr qsizetype kLineaMaxima = 8 * 1024;
    static constexpr qsizetype kCabeceraMaxima = 16 * 1024;
    static constexpr qsizetype kCuerpoMaximo = 64 * 1024;
    static constexpr int kEsperaConexionMs = 10000;

    explicit LoopbackHttpServer(Handler handler, QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    // Binds 127.0.0.1 on a port the system chooses; false (with errorString) when it cannot.
    bool listen();
    bool isListening() const;
    quint16 port() const;
    QString errorString() const;
    // Stops listening and drops every open connection.
    void close();

    // The raw bytes of an answer (tests compare against it; the server writes nothing else).
    static QByteArray serializar(const LoopbackResponse& respuesta);

signals:
    // The listening socket reported an error.
    void errorServidor(const QString& error);

private:
    struct Conexion;
    void atender(QTcpSocket* socket);
    void leer(QTcpSocket* socket, Conexion& conexion);
    bool hostPropio(const QByteArray& host) const;

    Handler _handler;
    QTcpServer* _servidor = nullptr;
    std::vector<QPointer<QTcpSocket>> _abiertas;
};

} // namespace korvel::platform
