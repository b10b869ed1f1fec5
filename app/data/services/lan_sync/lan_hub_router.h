#pragma once

#include "app/core/json/json.h"
#include "app/data/services/lan_sync/lan_request_verifier.h"
#include "app/data/services/lan_sync/lan_sync_codec.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <deque>
#include <vector>

namespace korvel::data {

// The hub's numbered events: a counter, the newest 1000 in ascending order, and every event id it has seen.
class LanHubEventLog {
public:
    static constexpr std::size_t kMaximo = 1000;

    struct Aceptacion {
        bool nuevo = false;
        lan_codec::EventoRecibido numerado;
    };

    // A seen event comes back as it came; a new one gets the next number and joins the log.
    Aceptacion aceptar(const lan_codec::EventoRecibido& recibido);
    std::vector<lan_codec::EventoRecibido> desde(qint64 sinceSeq) const;
    qint64 contador() const { return contador_; }
    bool visto(const QString& eventId) const { return vistos_.contains(eventId); }
    void marcarVisto(const QString& eventId) { vistos_.insert(eventId); }
    // A change of business starts over.
    void reiniciar();

private:
    qint64 contador_ = 0;
    std::deque<lan_codec::EventoRecibido> log_;
    QSet<QString> vistos_;
};

struct LanHttpRequest {
    QByteArray metodo;
    // The target exactly as it arrived: path and raw query.
    QByteArray target;
    // Names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QByteArray cuerpo;
    bool upgrade = false;

    QByteArray path() const;
    QByteArray queryCrudo() const;
};

struct LanHttpResponse {
    int status = 200;
    core::json::Json cuerpo = core::json::Json::object();
};

struct LanRouteResult {
    LanHttpResponse respuesta;
    // Events this request made the hub number, to be relayed to the live clients.
    std::vector<lan_codec::EventoRecibido> aceptados;
    // A verified WebSocket upgrade: the connection goes to the socket server unread.
    bool upgrade = false;
    // The device id the upgrade announced.
    QString deviceUpgrade;
};

// What the router needs of the hub.
struct LanHubContexto {
    QString idNegocio;
    QByteArray clave;
    LanSyncHubInfo anuncio;
    LanHubEventLog* log = nullptr;
    LanRequestVerifier* verificador = nullptr;
};

// The hub's HTTP routes as one function of the request and the hub's state.
LanRouteResult routeLanRequest(const LanHttpRequest& peticion, LanHubContexto& hub);

// Helpers the client side shares.
namespace lan_http {
// The value of one raw query parameter, percent-decoded; none when absent.
std::optional<QString> parametro(const QByteArray& queryCrudo, const QByteArray& nombre);
// The signature headers of a request: business, timestamp, nonce and signature.
QHash<QByteArray, QByteArray> cabecerasFirmadas(const QByteArray& clave, const QString& idNegocio,
                                                const QByteArray& metodo, const QByteArray& target,
                                                const QByteArray& cuerpo, qint64 ts);
// "/lan-sync/ws?negocio=..&device=..&ts=..&nonce=..&sig=..".
QByteArray targetWebSocket(const QByteArray& clave, const QString& idNegocio, const QString& deviceId, qint64 ts);
} // namespace lan_http

} // namespace korvel::data
