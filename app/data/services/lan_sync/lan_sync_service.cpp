/*
 * Keeps a terminal in touch with its peers on the local network, either as the hub that numbers
 * and relays events or as a client of one. LanSyncService is the facade; it hands its work to
 * LanSyncMotor, which uses the sockets and timers on a separate thread. Activation searches for
 * hubs, has them prove they hold the key, joins the first that does, and otherwise starts a hub
 * here. Events leave through publicar and arrive through aplicarComoCliente or trasAceptar, where
 * ids already seen are not delivered again. Hub, last sequence and tickets are shared under
 * mutex_.
 */
#include "app/data/services/lan_sync/lan_sync_service.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/traspaso_espera.h"
#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/data/services/lan_sync/lan_http_server.h"
#include "app/data/services/lan_sync/lan_hub_router.h"
#include "app/data/services/lan_sync/lan_order_merge_engine.h"
#include "app/data/services/lan_sync/lan_request_verifier.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QUuid>
#include <QWebSocket>

#include <algorithm>
#include <deque>

namespace korvel::data {

namespace {

using core::json::Json;

// Does not own the service. It is atomic because it may be read on a thread other than the one
// that sets it.
std::atomic<LanSyncService*> gActiva{nullptr};

// Limit of conocidos_: when event 1001 is recorded, the oldest one leaves.
constexpr std::size_t kConocidosMax = 1000;

QString nuevoUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The target is appended as it stands, so for a signed request it must be the same bytes that went
// into the signature.
QNetworkRequest peticionA(const LanSyncHubInfo& hub, const QByteArray& target, int limiteMs) {
    QNetworkRequest r(
        QUrl(QStringLiteral("http://%1:%2").arg(hub.hostIp).arg(hub.hostPort) + QString::fromUtf8(target)));
    r.setTransferTimeout(limiteMs);
    return r;
}

} // namespace

// The network side; lives on the service's thread and is touched only there.
class LanSyncMotor : public QObject {
public:
    // The verifier starts with an empty key and refuses requests until actualizarClave gives it
    // one.
    LanSyncMotor(LanSyncService* s) : s_(s), verificador_({}) {}

    // Runs on the service's thread, after the constructor's moveToThread, so that the network
    // manager and the timers are created on the thread where they work.
    void inicializar() {
        red_ = new QNetworkAccessManager(this);
        // Peers are addressed directly on the local network, so a proxy set up on the machine must
        // not come in between.
        red_->setProxy(QNetworkProxy::NoProxy);
        failover_ = new QTimer(this);
        failover_->setSingleShot(true);
        // Expiry runs the whole activation again: search, proof, then joining a hub or becoming
        // one.
        connect(failover_, &QTimer::timeout, this, [this] {
            if (offlineQuerido_ && !s_->disposed_) {
                activar();
            }
        });
        revision_ = new QTimer(this);
        connect(revision_, &QTimer::timeout, this, [this] { revisarHubMejor(); });
        ping_ = new QTimer(this);
        // One timer serves both roles: a hub pings its connected clients, a client pings the hub.
        connect(ping_, &QTimer::timeout, this, [this] {
            for (QWebSocket* ws : std::as_const(clientes_)) {
                ws->ping();
            }
            if (cliente_ != nullptr) {
                cliente_->ping();
            }
        });
    }

    // --- state changes from the facade

    void setSecreto(const QByteArray& secreto) {
        secreto_ = secreto;
        actualizarClave();
    }

    // A new business drops what belongs to the former one: log, seen and remembered events,
    // unacknowledged events, positions per hub and tickets. The same id returns early, so
    // LanSecretProvider can configure it again on a reconnection without losing the unacknowledged
    // events.
    void configurarNegocio(const QString& id) {
        if (id == idNegocio_) {
            return;
        }
        idNegocio_ = id;
        log_.reiniciar();
        vistos_.clear();
        conocidos_.clear();
        sinAck_.clear();
        seqPorHub_.clear();
        kds_.clear();
        {
            // Other threads read these two through lastSeenSeq and currentKdsTickets, hence the
            // lock.
            const std::lock_guard bloqueo(s_->mutex_);
            s_->ultimoSeq_ = 0;
            s_->tickets_.clear();
        }
        actualizarClave();
    }

    // Returns before any role is reached: the role changes later, in the callbacks, once a hub has
    // been joined or iniciarHub succeeds. Without a business or a key nothing is started.
    void activar() {
        if (s_->disposed_ || idNegocio_.isEmpty()) {
            return;
        }
        if (clave_.isEmpty()) {
            qInfo() << "[LanSync] Sin secreto LAN del negocio; modo LAN no disponible";
            return;
        }
        offlineQuerido_ = true;
        failover_->stop();
        // Starting, stopping and handing over each take a new round number, and a callback that
        // carries an older one does nothing. If activar takes round 5 and desactivar makes it 6,
        // the search result of round 5 is dropped.
        const quint64 ronda = ++ronda_;
        descubrir([this, ronda](std::vector<LanSyncHubInfo> hubs) {
            if (ronda != ronda_ || !offlineQuerido_ || s_->disposed_) {
                return;
            }
            probar(lan_codec::candidatos(hubs, idNegocio_, s_->deviceId_), 0, ronda);
        });
    }

    void desactivar(const QMap<QString, QString>& folios) {
        offlineQuerido_ = false;
        ++ronda_;
        failover_->stop();
        revision_->stop();
        // Has to come before the sockets are closed: the folios go to the clients as a
        // syncCompleted event, and flush pushes the data out first. A client, or a hub with no
        // folios, sends nothing.
        if (rol() == LanSyncRole::hub && !folios.isEmpty()) {
            Json mapa = Json::object();
            for (auto it = folios.begin(); it != folios.end(); ++it) {
                mapa[it.key().toStdString()] = it.value().toStdString();
            }
            publicar(idNegocio_, Json{{"folios", mapa}}, LanSyncEventType::syncCompleted);
            for (QWebSocket* ws : std::as_const(clientes_)) {
                ws->flush();
            }
        }
        // Both calls read the current role to decide whether to stop the ping timer, so the role
        // is set to dormant after them.
        cerrarCliente();
        cerrarHub();
        setHub(std::nullopt);
        setRol(LanSyncRole::dormant);
    }

    // Unlike desactivar, this leaves the role and hub_ as they are and sends no folios; it stops
    // the ping timer whatever the role.
    void cerrarTodo() {
        offlineQuerido_ = false;
        ++ronda_;
        failover_->stop();
        revision_->stop();
        ping_->stop();
        cerrarCliente();
        cerrarHub();
    }

    // Makes, signs and sends one event, or returns nothing while dormant or without a key. The
    // returned event has lanSeq 0 even on a hub, where the number goes to the copy that is
    // relayed.
    std::optional<LanSyncEvent> publicar(const QString& entityId, const Json& payload, LanSyncEventType tipo) {
        if (rol() == LanSyncRole::dormant || idNegocio_.isEmpty() || clave_.isEmpty()) {
            return std::nullopt;
        }
        LanSyncEvent e;
        e.eventId = nuevoUuid();
        e.idNegocio = idNegocio_;
        e.originDeviceId = s_->deviceId_;
        e.type = tipo;
        e.entityId = entityId;
        e.payload = payload.is_object() ? payload : Json::object();
        e.createdAtUtc = QDateTime::currentDateTimeUtc();
        // The time travels with milliseconds: sign what the receivers will read back.
        e = LanSyncEvent::fromJson(e.toJson());
        const lan_codec::EventoRecibido firmado{e, lan_codec::firmaEvento(clave_, e)};
        if (rol() == LanSyncRole::hub) {
            // Marked as seen first, so that trasAceptar does not treat the hub's own event as
            // news.
            vistos_.insert(e.eventId);
            aceptarComoHub(firmado, false);
            return e;
        }
        // A client applies its event to the local tickets at once. The event then waits in sinAck_
        // for the hub's echo, so one sent into a dying connection goes out again to the next hub.
        vistos_.insert(e.eventId);
        recordar(firmado);
        actualizarKds(e);
        sinAck_.push_back(firmado);
        enviarAlHub(firmado);
        return e;
    }

private:
    LanSyncRole rol() const { return s_->role_.load(); }

    void setRol(LanSyncRole r) { s_->role_.store(r); }

    void setHub(std::optional<LanSyncHubInfo> hub) {
        const std::lock_guard bloqueo(s_->mutex_);
        s_->hub_ = std::move(hub);
    }

    // The value does not go back: after 12, a late 9 leaves it at 12.
    void verSeq(qint64 seq) {
        const std::lock_guard bloqueo(s_->mutex_);
        s_->ultimoSeq_ = std::max(s_->ultimoSeq_, seq);
    }

    // Secret and business id may arrive in either order, since both setters end here, and the key
    // stays empty until both are present. An empty key stops activar and publicar. Passing it on
    // also clears the verifier's nonces.
    void actualizarClave() {
        clave_ = secreto_.isEmpty() || idNegocio_.isEmpty() ? QByteArray() : lan_codec::clave(secreto_, idNegocio_);
        verificador_.setClave(clave_);
    }

    LanSyncHubInfo anuncioPropio() const {
        LanSyncHubInfo a;
        a.deviceId = s_->deviceId_;
        a.deviceName = deviceName_;
        a.idNegocio = idNegocio_;
        a.hostIp = s_->config_.direccionAnunciada();
        // Until the server exists there is no port in use to report, so the configured one stands
        // in.
        a.hostPort = servidor_ != nullptr ? servidor_->puerto() : s_->config_.hubPort;
        // Terminals running this code all announce the same priority, so between them the smaller
        // device id decides.
        a.priority = lan_codec::kPrioridadTerminal;
        a.lanSeq = log_.contador();
        return a;
    }

    // These events are meant for the next hub: conectarCliente sends them to it, and iniciarHub
    // numbers them if this terminal takes over.
    void recordar(const lan_codec::EventoRecibido& e) {
        conocidos_.push_back(e);
        while (conocidos_.size() > kConocidosMax) {
            conocidos_.pop_front();
        }
    }

    // --- discovery

    void descubrir(std::function<void(std::vector<LanSyncHubInfo>)> listo) {
        // Each search has its own socket on a port picked by the system, so the answers come back
        // to this search alone.
        auto* socket = new QUdpSocket(this);
        auto hubs = std::make_shared<std::vector<LanSyncHubInfo>>();
        // A failed bind is only logged. The timer below still fires and hands over an empty list,
        // which makes activar go on to start a hub here.
        if (!socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
            qInfo().noquote() << "[LanSync] Aviso descubriendo Hubs UDP:" << socket->errorString();
        } else {
            connect(socket, &QUdpSocket::readyRead, socket, [this, socket, hubs] {
                while (socket->hasPendingDatagrams()) {
                    QHostAddress origen;
                    // Qt reports a size of -1 when nothing is pending; the max keeps the buffer
                    // size from going negative.
                    QByteArray datos(static_cast<qsizetype>(std::max<qint64>(socket->pendingDatagramSize(), 0)),
                                     Qt::Uninitialized);
                    socket->readDatagram(datos.data(), datos.size(), &origen);
                    auto hub = lan_codec::leerRespuesta(datos, origen.toString());
                    // The announced address is the one checked, because later requests go there.
                    // leerRespuesta has already filled in the sender's address if the field was
                    // blank.
                    if (hub && s_->config_.admitePar(QHostAddress(hub->hostIp))) {
                        hubs->push_back(*hub);
                    }
                }
            });
            socket->writeDatagram(lan_codec::solicitudDescubrimiento(idNegocio_), s_->config_.broadcastAddress,
                                  s_->config_.discoveryPort);
        }
        // Waits the full time however early a hub answers, so that candidatos ranks all the
        // answers and not just the quickest.
        QTimer::singleShot(s_->config_.descubrimientoMs, this, [socket, hubs, listo = std::move(listo)] {
            socket->close();
            socket->deleteLater();
            listo(*hubs);
        });
    }

    // Asks each candidate, best first, to prove it holds the key; joins the first that does.
    void probar(std::vector<LanSyncHubInfo> candidatos, std::size_t i, quint64 ronda) {
        // Past the end, no candidate gave a valid proof and could be joined, so this terminal
        // becomes the hub. Two failing candidates mean calls with i = 0, 1 and 2, and the last one
        // starts it; an empty list does so at once.
        if (i >= candidatos.size()) {
            iniciarHub();
            return;
        }
        const LanSyncHubInfo hub = candidatos[i];
        verificarHub(hub, [this, candidatos = std::move(candidatos), i, ronda](std::optional<LanSyncHubInfo> ok) {
            if (ronda != ronda_ || !offlineQuerido_ || s_->disposed_) {
                return;
            }
            if (!ok) {
                probar(candidatos, i + 1, ronda);
                return;
            }
            // A hub with a valid proof may still refuse the connection or time out. The next
            // candidate is then tried, as long as this round is still the current one.
            conectarCliente(*ok, [this, candidatos, i, ronda](bool conectado) {
                if (!conectado && ronda == ronda_ && offlineQuerido_) {
                    probar(candidatos, i + 1, ronda);
                }
            });
        });
    }

    // Sends a fresh random challenge and expects an HMAC over that challenge and the announcement,
    // so an answer recorded earlier does not fit. The device id and business must also match. On a
    // network error, unreadable JSON or a wrong proof, listo gets nullopt.
    void verificarHub(const LanSyncHubInfo& hub, std::function<void(std::optional<LanSyncHubInfo>)> listo) {
        const QByteArray reto = lan_codec::nuevoNonce();
        QNetworkReply* r = red_->get(peticionA(hub, "/lan-sync/status?reto=" + reto, s_->config_.conexionMs));
        connect(r, &QNetworkReply::finished, this, [this, r, reto, hub, listo = std::move(listo)] {
            r->deleteLater();
            std::optional<LanSyncHubInfo> verificado;
            if (r->error() == QNetworkReply::NoError) {
                try {
                    Json cuerpo = core::json::parse(r->readAll().toStdString());
                    const QString prueba = QString::fromStdString(cuerpo.value("prueba", std::string()));
                    // The proof cannot cover itself, so it is taken out before the announcement is
                    // dumped. The dump must then equal the bytes the hub signed, which relies on
                    // both sides writing JSON alike.
                    cuerpo.erase("prueba");
                    const QByteArray anuncio = QByteArray::fromStdString(core::json::dump(cuerpo));
                    const LanSyncHubInfo leido = LanSyncHubInfo::fromJson(cuerpo, hub.hostIp);
                    if (lan_codec::igualesTiempoConstante(lan_codec::pruebaDeHub(clave_, reto, anuncio).toLatin1(),
                                                          prueba.toLatin1()) &&
                        leido.deviceId == hub.deviceId && leido.idNegocio == idNegocio_) {
                        // The entry from the search is passed on, not the one just read, so the
                        // address and port stay those that answered the challenge.
                        verificado = hub;
                    }
                } catch (const std::exception&) {
                }
            }
            if (!verificado) {
                qInfo().noquote() << "[LanSync] Hub sin prueba válida ignorado:" << hub.hostIp;
            }
            listo(verificado);
        });
    }

    // --- client side

    void conectarCliente(const LanSyncHubInfo& hub, std::function<void(bool)> listo) {
        // A terminal that joins a hub stops serving as one. This happens before the attempt, so a
        // failed connection leaves it with no server, and the caller's callback has to choose the
        // next step.
        cerrarHub();
        cerrarCliente();
        auto* ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        ws->setProxy(QNetworkProxy::NoProxy);
        cliente_ = ws;
        // The timeout, connected and disconnected can all fire for one attempt. This shared flag
        // lets the first one decide and turns later calls into no-ops, so listo is called once.
        auto resuelto = std::make_shared<bool>(false);
        auto terminar = [this, ws, resuelto, hub, listo](bool ok, const QString& error) {
            if (*resuelto) {
                return;
            }
            *resuelto = true;
            if (!ok) {
                qInfo().noquote() << QStringLiteral("[LanSync] No se pudo conectar al Hub %1:%2: %3")
                                         .arg(hub.hostIp)
                                         .arg(hub.hostPort)
                                         .arg(error);
                if (cliente_ == ws) {
                    cliente_ = nullptr;
                }
                // Detached before the abort, which could otherwise raise disconnected and come
                // back into this object.
                ws->disconnect(this);
                ws->abort();
                ws->deleteLater();
            }
            listo(ok);
        };
        // With ws as context the timer is dropped together with the socket, so terminar cannot run
        // on a deleted one.
        QTimer::singleShot(s_->config_.conexionMs, ws,
                           [terminar] { terminar(false, QStringLiteral("tiempo agotado")); });
        connect(ws, &QWebSocket::connected, this, [this, ws, hub, terminar] {
            // While the connection was being made, the mode may have been switched off or another
            // attempt may have replaced cliente_.
            if (!offlineQuerido_ || s_->disposed_ || cliente_ != ws) {
                terminar(false, QStringLiteral("cancelado"));
                return;
            }
            hubActual_ = hub;
            setHub(hub);
            setRol(LanSyncRole::client);
            revision_->stop();
            ping_->start(s_->config_.pingMs);
            connect(ws, &QWebSocket::textMessageReceived, this,
                    [this, hub](const QString& texto) { recibirComoCliente(texto.toUtf8(), hub.deviceId); });
            qInfo().noquote() << QStringLiteral("[LanSync] Conectado como Cliente LAN al Hub %1 (%2:%3)")
                                     .arg(hub.deviceName, hub.hostIp)
                                     .arg(hub.hostPort);
            terminar(true, {});
            // Requested once the message handler is attached, so nothing relayed in the meantime
            // is missed. An event that arrives by both routes is applied once, thanks to vistos_.
            pedirDelta(hub);
            // Whatever this terminal knows goes to the new hub once: its own unacknowledged events and
            // those a lost hub may not have relayed to everyone. The hub drops the ones it has.
            QSet<QString> enviados;
            // publicar puts an own event into both lists, so enviados keeps it from being sent
            // twice. withSeq(0) removes the number given by the former hub, since the next one
            // assigns its own.
            const auto reenviar = [ws, &enviados](const lan_codec::EventoRecibido& e) {
                if (!enviados.contains(e.evento.eventId)) {
                    enviados.insert(e.evento.eventId);
                    ws->sendTextMessage(QString::fromStdString(
                        core::json::dump(lan_codec::eventoFirmado(e.evento.withSeq(0), e.firma))));
                }
            };
            for (const auto& e : conocidos_) {
                reenviar(e);
            }
            for (const auto& e : sinAck_) {
                reenviar(e);
            }
        });
        connect(ws, &QWebSocket::disconnected, this, [this, ws, terminar] {
            // A failed attempt ends in terminar, which clears cliente_, so hubPerdido runs only
            // for a connection that had been established.
            terminar(false, ws->errorString());
            if (cliente_ == ws) {
                hubPerdido();
            }
        });
        // The target depends on the current second, so a new one is built for each attempt.
        const QByteArray target =
            lan_http::targetWebSocket(clave_, idNegocio_, s_->deviceId_, QDateTime::currentSecsSinceEpoch());
        ws->open(QUrl(QStringLiteral("ws://%1:%2").arg(hub.hostIp).arg(hub.hostPort) + QString::fromUtf8(target)));
    }

    // The role stays client during the wait, so publicar keeps working. New events collect in
    // sinAck_ and go to the next hub, or into this terminal's log if it becomes the hub.
    void hubPerdido() {
        QWebSocket* ws = cliente_;
        cliente_ = nullptr;
        if (ws != nullptr) {
            ws->disconnect(this);
            ws->deleteLater();
        }
        ping_->stop();
        if (s_->disposed_ || !offlineQuerido_) {
            return;
        }
        qInfo() << "[LanSync] Conexión perdida con Hub LAN. Iniciando failover en 2s...";
        failover_->start(s_->config_.failoverMs);
    }

    // Asks for what follows the last number seen from this hub. Positions are kept per hub: with
    // 40 seen from one and nothing from another, the requests carry sinceSeq=40 and sinceSeq=0.
    void pedirDelta(const LanSyncHubInfo& hub) {
        const QByteArray target = "/lan-sync/delta?sinceSeq=" + QByteArray::number(seqPorHub_.value(hub.deviceId));
        QNetworkRequest peticion = peticionA(hub, target, s_->config_.conexionMs);
        const auto cabeceras =
            lan_http::cabecerasFirmadas(clave_, idNegocio_, "GET", target, {}, QDateTime::currentSecsSinceEpoch());
        for (auto it = cabeceras.begin(); it != cabeceras.end(); ++it) {
            peticion.setRawHeader(it.key(), it.value());
        }
        QNetworkReply* r = red_->get(peticion);
        connect(r, &QNetworkReply::finished, this, [this, r, hub] {
            r->deleteLater();
            if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
                return;
            }
            try {
                const Json cuerpo = core::json::parse(r->readAll().toStdString());
                // An entry that is not an object is skipped. One that cannot be read throws and
                // ends the loop, while the entries before it stay applied.
                for (const Json& e : cuerpo.value("events", Json::array())) {
                    if (e.is_object()) {
                        aplicarComoCliente(lan_codec::leerEventoFirmado(e), hub.deviceId);
                    }
                }
            } catch (const std::exception& e) {
                qInfo().noquote() << "[LanSync] Error obteniendo deltas del Hub:" << e.what();
            }
        });
    }

    // A bad message is logged and dropped, and the connection stays open.
    void recibirComoCliente(const QByteArray& texto, const QString& hubId) {
        try {
            const Json json = core::json::parse(texto.toStdString());
            if (!json.is_object()) {
                throw core::FormatError(QStringLiteral("no es un objeto"));
            }
            aplicarComoCliente(lan_codec::leerEventoFirmado(json), hubId);
        } catch (const std::exception& e) {
            qInfo().noquote() << "[LanSync] Mensaje WS inválido ignorado:" << e.what();
        }
    }

    // Shared by live messages and delta entries. Business and signature are checked before any
    // state changes, so an event that fails either check neither advances the sequence nor
    // acknowledges anything.
    void aplicarComoCliente(const lan_codec::EventoRecibido& r, const QString& hubId) {
        if (r.evento.idNegocio != idNegocio_) {
            return;
        }
        if (!lan_codec::firmaEventoValida(clave_, r)) {
            qInfo().noquote() << "[LanSync] Evento con firma inválida ignorado:" << r.evento.eventId;
            return;
        }
        // Recorded before the test for repeats, because the echo of an own event carries a number
        // not yet known here although its id is.
        seqPorHub_[hubId] = std::max(seqPorHub_.value(hubId), r.evento.lanSeq);
        verSeq(r.evento.lanSeq);
        // The hub's echo acknowledges an own event.
        sinAck_.erase(std::remove_if(sinAck_.begin(), sinAck_.end(),
                                     [&](const auto& p) { return p.evento.eventId == r.evento.eventId; }),
                      sinAck_.end());
        if (vistos_.contains(r.evento.eventId)) {
            return;
        }
        vistos_.insert(r.evento.eventId);
        recordar(r);
        actualizarKds(r.evento);
        // Own events normally end at the test above. One gets this far after a change of business
        // and back has emptied vistos_; it then restores the tickets but is not delivered to the
        // listeners.
        if (r.evento.originDeviceId == s_->deviceId_) {
            return;
        }
        s_->entregar(r.evento);
    }

    // Tries the open socket, then a signed POST. Failure is not reported to the caller: publicar
    // has already put the event into sinAck_, so it waits there for the next hub.
    void enviarAlHub(const lan_codec::EventoRecibido& e) {
        const QByteArray cuerpo =
            QByteArray::fromStdString(core::json::dump(lan_codec::eventoFirmado(e.evento, e.firma)));
        if (cliente_ != nullptr && cliente_->state() == QAbstractSocket::ConnectedState) {
            // The return value is the number of bytes sent, so 0 counts as a failure and leads on
            // to the POST.
            if (cliente_->sendTextMessage(QString::fromUtf8(cuerpo)) > 0) {
                return;
            }
        }
        // hubActual_ is kept when the connection is lost, so during the failover wait the POST
        // still goes to the former hub.
        if (!hubActual_) {
            return;
        }
        QNetworkRequest peticion = peticionA(*hubActual_, "/lan-sync/events", s_->config_.envioMs);
        peticion.setRawHeader("Content-Type", "application/json");
        const auto cabeceras = lan_http::cabecerasFirmadas(clave_, idNegocio_, "POST", "/lan-sync/events", cuerpo,
                                                           QDateTime::currentSecsSinceEpoch());
        for (auto it = cabeceras.begin(); it != cabeceras.end(); ++it) {
            peticion.setRawHeader(it.key(), it.value());
        }
        QNetworkReply* r = red_->post(peticion, cuerpo);
        connect(r, &QNetworkReply::finished, this, [r] {
            r->deleteLater();
            if (r->error() != QNetworkReply::NoError) {
                // Kept until a hub relays it back; sent again after the failover.
                qInfo().noquote() << "[LanSync] Fallo enviando evento al Hub vía REST:" << r->errorString();
            }
        });
    }

    void cerrarCliente() {
        if (QWebSocket* ws = std::exchange(cliente_, nullptr)) {
            // Detached before closing, so that a deliberate close is not taken for a lost hub and
            // does not start the failover.
            ws->disconnect(this);
            ws->close();
            ws->deleteLater();
        }
        // In the hub role the same timer pings the clients, so it is stopped here only for a
        // client.
        if (rol() == LanSyncRole::client) {
            ping_->stop();
        }
    }

    // --- hub side

    void iniciarHub() {
        // The server and the UDP responder are created only when absent, so a second call does not
        // bind the ports again. If the server cannot listen, the method gives up before the role
        // changes. If just the responder fails, the hub still starts, although it cannot answer
        // searches.
        cerrarCliente();
        if (servidor_ == nullptr) {
            auto* servidor = new LanHttpServer([this](const LanHttpRequest& p) { return atender(p); }, this);
            servidor->setMaxConexiones(s_->config_.maxConexiones);
            if (!servidor->listen(s_->config_.bindAddress, s_->config_.hubPort)) {
                qInfo().noquote() << QStringLiteral("[LanSync] No se pudo iniciar Hub LAN en :%1: %2")
                                         .arg(s_->config_.hubPort)
                                         .arg(servidor->errorString());
                servidor->deleteLater();
                return;
            }
            servidor_ = servidor;
            connect(servidor_, &LanHttpServer::webSocketConectado, this,
                    [this](QWebSocket* ws, const QString&) { clienteConectado(ws); });
        }
        if (respondedor_ == nullptr) {
            auto* udp = new QUdpSocket(this);
            // Shared binding lets another process on the same machine use the discovery port too.
            if (!udp->bind(s_->config_.direccionRespondedor(), s_->config_.discoveryPort,
                           QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
                qInfo().noquote() << QStringLiteral("[LanSync] Aviso: UDP responder :%1 no enlazado: %2")
                                         .arg(s_->config_.discoveryPort)
                                         .arg(udp->errorString());
                udp->deleteLater();
            } else {
                respondedor_ = udp;
                connect(udp, &QUdpSocket::readyRead, this, [this, udp] { responderDescubrimiento(udp); });
            }
        }
        // What this terminal knew as a client is numbered here, so late joiners receive it.
        for (const auto& e : conocidos_) {
            // The log outlives an earlier spell as hub and may already hold some of these.
            if (!log_.visto(e.evento.eventId)) {
                log_.aceptar(e);
            }
        }
        // A hub acknowledges its own events.
        for (const auto& e : std::exchange(sinAck_, {})) {
            if (!log_.visto(e.evento.eventId)) {
                log_.aceptar(e);
            }
        }
        hubActual_.reset();
        // Built after the server is running and the events are numbered, so it carries the
        // server's port and a lanSeq that counts them.
        const LanSyncHubInfo propio = anuncioPropio();
        setHub(propio);
        setRol(LanSyncRole::hub);
        verSeq(log_.contador());
        ping_->start(s_->config_.pingMs);
        revision_->start(s_->config_.revisionHubMs);
        qInfo().noquote() << QStringLiteral("[LanSync] Hub LAN activo en %1:%2 (prioridad: %3, negocio: %4)")
                                 .arg(propio.hostIp)
                                 .arg(propio.hostPort)
                                 .arg(propio.priority)
                                 .arg(idNegocio_);
    }

    // Datagrams that get no answer are still read, because Qt does not signal readyRead again
    // while one is left waiting. An answer goes out only in the hub role, for the same business
    // and to an admitted address, with the announcement built anew so that its lanSeq is current.
    void responderDescubrimiento(QUdpSocket* udp) {
        while (udp->hasPendingDatagrams()) {
            QHostAddress origen;
            quint16 puerto = 0;
            QByteArray datos(static_cast<qsizetype>(std::max<qint64>(udp->pendingDatagramSize(), 0)),
                             Qt::Uninitialized);
            udp->readDatagram(datos.data(), datos.size(), &origen, &puerto);
            const auto negocio = lan_codec::negocioSolicitado(datos);
            if (rol() != LanSyncRole::hub || !negocio || *negocio != idNegocio_ || idNegocio_.isEmpty() ||
                !s_->config_.admitePar(origen)) {
                continue;
            }
            udp->writeDatagram(lan_codec::respuestaDescubrimiento(anuncioPropio()), origen, puerto);
        }
    }

    // The router gets pointers to the live log and verifier, so it works on the same state as the
    // WebSocket path. The accepted events go straight to trasAceptar, which expects them already
    // numbered.
    LanRouteResult atender(const LanHttpRequest& p) {
        LanHubContexto contexto{idNegocio_, clave_, anuncioPropio(), &log_, &verificador_};
        LanRouteResult r = routeLanRequest(p, contexto);
        for (const auto& e : r.aceptados) {
            trasAceptar(e, true);
        }
        return r;
    }

    void clienteConectado(QWebSocket* ws) {
        // A socket that turns up while the role is not hub is closed at once instead of joining
        // the list.
        if (rol() != LanSyncRole::hub) {
            ws->close();
            ws->deleteLater();
            return;
        }
        // Taken over from the server, so the socket's life is managed here, by the disconnected
        // handler or by cerrarHub.
        ws->setParent(this);
        clientes_.append(ws);
        connect(ws, &QWebSocket::textMessageReceived, this, [this](const QString& texto) {
            try {
                const Json json = core::json::parse(texto.toStdString());
                if (!json.is_object()) {
                    return;
                }
                const auto r = lan_codec::leerEventoFirmado(json);
                // The same two checks as on the client side. A message that fails them is dropped
                // without a reply, and the connection stays open.
                if (r.evento.idNegocio != idNegocio_ || !lan_codec::firmaEventoValida(clave_, r)) {
                    return;
                }
                aceptarComoHub(r, true);
            } catch (const std::exception&) {
            }
        });
        connect(ws, &QWebSocket::disconnected, this, [this, ws] {
            clientes_.removeAll(ws);
            ws->deleteLater();
        });
    }

    // The log decides whether an event is new. After a failover clients resend what they know, and
    // what the log already holds is not relayed a second time.
    void aceptarComoHub(const lan_codec::EventoRecibido& r, bool entregaLocal) {
        const auto a = log_.aceptar(r);
        if (a.nuevo) {
            trasAceptar(a.numerado, entregaLocal);
        }
    }

    // Follows up a newly numbered event: sequence, memory, tickets, relay and local delivery. The
    // relay includes the sender on purpose, since this echo is what removes the event from the
    // sender's sinAck_.
    void trasAceptar(const lan_codec::EventoRecibido& numerado, bool entregaLocal) {
        verSeq(numerado.evento.lanSeq);
        // Has to be read before the insert below, or it would be false each time. It is also false
        // for an event seen earlier as a client, which is then relayed but not delivered here
        // again.
        const bool nuevoAqui = !vistos_.contains(numerado.evento.eventId);
        vistos_.insert(numerado.evento.eventId);
        recordar(numerado);
        // publicar marks own events as seen beforehand, so without the origin test the hub's own
        // kitchen changes would not reach kds_.
        if (nuevoAqui || numerado.evento.originDeviceId == s_->deviceId_) {
            actualizarKds(numerado.evento);
        }
        const QString texto =
            QString::fromStdString(core::json::dump(lan_codec::eventoFirmado(numerado.evento, numerado.firma)));
        // Loops over a copy because a failed send removes the socket from clientes_. The socket is
        // not deleted here; its disconnected handler does that.
        for (QWebSocket* ws : QList<QWebSocket*>(clientes_)) {
            if (ws->state() != QAbstractSocket::ConnectedState || ws->sendTextMessage(texto) <= 0) {
                clientes_.removeAll(ws);
            }
        }
        if (entregaLocal && nuevoAqui && numerado.evento.originDeviceId != s_->deviceId_) {
            s_->entregar(numerado.evento);
        }
    }

    // A hub that finds a better-ranked verified hub of its business hands over to it.
    void revisarHubMejor() {
        if (rol() != LanSyncRole::hub || buscandoMejor_) {
            return;
        }
        // Keeps searches from overlapping when the timer fires again before the last one has
        // finished.
        buscandoMejor_ = true;
        const quint64 ronda = ronda_;
        descubrir([this, ronda](std::vector<LanSyncHubInfo> hubs) {
            // Cleared before the round check, so that an abandoned search does not block the ones
            // after it.
            buscandoMejor_ = false;
            if (ronda != ronda_ || rol() != LanSyncRole::hub) {
                return;
            }
            const auto propio = anuncioPropio();
            std::vector<LanSyncHubInfo> mejores;
            for (const auto& h : lan_codec::candidatos(hubs, idNegocio_, s_->deviceId_)) {
                // With equal priorities hub "b" finds "a" and hands over, while "a" finds nothing
                // better than itself, so the two do not swap roles.
                if (LanSyncHubInfo::compareForElection(h, propio) < 0) {
                    mejores.push_back(h);
                }
            }
            if (mejores.empty()) {
                return;
            }
            const auto hub = mejores.front();
            verificarHub(hub, [this, ronda](std::optional<LanSyncHubInfo> ok) {
                if (!ok || ronda != ronda_ || rol() != LanSyncRole::hub) {
                    return;
                }
                qInfo().noquote() << "[LanSync] Hub con mejor rango encontrado; entregando a" << ok->deviceId;
                // The new round makes older callbacks void. conectarCliente closes this hub before
                // it tries the other, so if the connection fails activar has to start again from
                // the search.
                const quint64 nueva = ++ronda_;
                conectarCliente(*ok, [this, nueva](bool conectado) {
                    if (!conectado && nueva == ronda_ && offlineQuerido_) {
                        activar();
                    }
                });
            });
        });
    }

    // Leaves the role, hub_ and the log alone. Because the log stays, a terminal that becomes hub
    // again continues its numbering.
    void cerrarHub() {
        revision_->stop();
        // The list is emptied and each socket detached before closing, so the disconnected
        // handlers do not run for them.
        for (QWebSocket* ws : std::exchange(clientes_, {})) {
            ws->disconnect(this);
            ws->close();
            ws->deleteLater();
        }
        if (respondedor_ != nullptr) {
            respondedor_->close();
            std::exchange(respondedor_, nullptr)->deleteLater();
        }
        if (servidor_ != nullptr) {
            servidor_->close();
            std::exchange(servidor_, nullptr)->deleteLater();
        }
        if (rol() == LanSyncRole::hub) {
            ping_->stop();
        }
    }

    // --- kitchen tickets

    void actualizarKds(const LanSyncEvent& e) {
        // Folds a kitchen event into kds_, the raw ticket records by entity id, then rebuilds the
        // whole visible list. Other event types, and ready or done events for a ticket not held,
        // return early and emit nothing.
        const auto it = kds_.find(e.entityId);
        switch (e.type) {
        case LanSyncEventType::kdsTicketUpsert: {
            const auto ticket = e.payload.find("ticket");
            if (ticket == e.payload.end() || !ticket->is_object()) {
                return;
            }
            // Merged, not replaced, so that an older copy arriving late does not undo progress
            // already recorded.
            kds_[e.entityId] =
                LanOrderMergeEngine::mergeKdsTicketRaw(it != kds_.end() ? &it->second : nullptr, *ticket);
            break;
        }
        case LanSyncEventType::kdsItemReady: {
            const auto detalle = e.payload.find("idDetalle");
            if (it == kds_.end() || detalle == e.payload.end() || detalle->is_null()) {
                return;
            }
            // The items are keyed by text, so a numeric id is turned into its JSON form: both "15"
            // and 15 find the key 15.
            const std::string clave = detalle->is_string() ? detalle->get<std::string>() : detalle->dump();
            Json items =
                it->second.contains("items") && it->second["items"].is_object() ? it->second["items"] : Json::object();
            // An item the ticket does not list is ignored, not created.
            if (!items.contains(clave) || !items[clave].is_object()) {
                return;
            }
            const auto preparado = e.payload.find("preparado");
            // A missing or non-boolean value counts as false. Unlike a merged upsert, this event
            // can set an item back to not prepared.
            items[clave]["preparado"] =
                preparado != e.payload.end() && preparado->is_boolean() && preparado->get<bool>();
            it->second["items"] = std::move(items);
            break;
        }
        case LanSyncEventType::kdsTicketDone:
            if (it == kds_.end()) {
                return;
            }
            // Marked, not erased, so that an upsert arriving later merges into a delivered record
            // and does not bring the ticket back to the list.
            it->second["entregado"] = true;
            break;
        default:
            return;
        }
        QList<domain::TicketKds> lista;
        for (const auto& [clave, ticket] : kds_) {
            if (ticket.value("entregado", false) == true) {
                continue;
            }
            // A record that cannot be turned into a ticket is left out without losing the others.
            try {
                lista.append(KdsTicketPayload::toTicket(clave, ticket));
            } catch (const std::exception&) {
            }
        }
        // Oldest first; tickets with equal times keep the key order of the map.
        std::stable_sort(lista.begin(), lista.end(),
                         [](const auto& a, const auto& b) { return a.createdAt < b.createdAt; });
        s_->emitirTickets(lista);
    }

    // Not owned. The service deletes this object in its own destructor, so the pointer stays valid
    // throughout.
    LanSyncService* s_;
    QString deviceName_ = core::nombreEquipoGenerico();
    QString idNegocio_;
    QByteArray secreto_;
    QByteArray clave_;
    LanRequestVerifier verificador_;
    // Used in the hub role and reset only when the business changes.
    LanHubEventLog log_;
    // Ids of events made or received here; it decides whether an event is new to this terminal's
    // listeners. Cleared when the business changes.
    QSet<QString> vistos_;
    std::deque<lan_codec::EventoRecibido> conocidos_;
    // Own events published as a client and not yet echoed by a hub.
    std::vector<lan_codec::EventoRecibido> sinAck_;
    // Highest number seen from each hub, by the hub's device id.
    QHash<QString, qint64> seqPorHub_;
    std::map<QString, Json> kds_;
    std::optional<LanSyncHubInfo> hubActual_;
    // States that LAN mode is wanted, whereas role_ states what has been reached. During the
    // search it is true while the role may still be dormant.
    bool offlineQuerido_ = false;
    bool buscandoMejor_ = false;
    quint64 ronda_ = 0;

    // This pointer and the three timers stay null until inicializar has run.
    QNetworkAccessManager* red_ = nullptr;
    QTimer* failover_ = nullptr;
    QTimer* revision_ = nullptr;
    QTimer* ping_ = nullptr;
    LanHttpServer* servidor_ = nullptr;
    QUdpSocket* respondedor_ = nullptr;
    QList<QWebSocket*> clientes_;
    QWebSocket* cliente_ = nullptr;

public:
    void setDeviceName(const QString& n) { deviceName_ = n; }
};

// The device id is new for each service object, so after a restart the terminal counts as another
// device in the election and as the origin of events.
LanSyncService::LanSyncService(LanNetworkConfig config, QString deviceName)
    : config_(std::move(config)), deviceId_(nuevoUuid()) {
    hilo_ = new QThread();
    hilo_->setObjectName(QStringLiteral("LanSync"));
    motor_ = new LanSyncMotor(this);
    // Set before moveToThread and the start of the thread, while nothing else can be using the
    // object.
    motor_->setDeviceName(deviceName);
    motor_->moveToThread(hilo_);
    hilo_->start();
    // Waits, so that no later call can reach the motor before its timers and network manager
    // exist.
    core::enHiloDeEsperando(motor_, [m = motor_] { m->inicializar(); });
}

// The order matters. Clearing viva first makes subscriptions cancelled from now on leave this
// object alone. dispose then closes the network, the motor is deleted on its own thread as its
// sockets and timers require, and the thread is stopped last.
LanSyncService::~LanSyncService() {
    {
        std::lock_guard vida(vida_->mutex);
        vida_->viva = false;
    }
    dispose();
    core::enHiloDeEsperando(motor_, [m = motor_] { delete m; });
    hilo_->quit();
    hilo_->wait();
    delete hilo_;
    // The thread's end is a wait inside Qt: what it wrote under the lock is taken under it once more before it goes.
    const std::lock_guard ultimo(mutex_);
    // Cleared only if it still names this object, which leaves a service registered later in
    // place.
    if (gActiva.load() == this) {
        gActiva.store(nullptr);
    }
}

void LanSyncService::setSecreto(const QByteArray& secreto) {
    core::enHiloDe(motor_, [m = motor_, secreto] { m->setSecreto(secreto); });
}

// The copy behind idNegocio() changes at once, while the motor keeps its own, changed on its
// thread and possibly a moment later.
void LanSyncService::configureNegocio(const QString& idNegocio) {
    {
        const std::lock_guard bloqueo(mutex_);
        idNegocio_ = idNegocio;
    }
    core::enHiloDe(motor_, [m = motor_, idNegocio] { m->configurarNegocio(idNegocio); });
}

void LanSyncService::activateOfflineMode() {
    if (!disposed_) {
        core::enHiloDe(motor_, [m = motor_] { m->activar(); });
    }
}

void LanSyncService::deactivateToOnlineMode(const QMap<QString, QString>& foliosOficiales) {
    core::enHiloDe(motor_, [m = motor_, foliosOficiales] { m->desactivar(foliosOficiales); });
}

// An unknown type name is dropped here, whereas one received from a peer reads as orderUpsert. The
// caller does not learn whether an event was made; publish tells that.
void LanSyncService::publishEvent(const QString& entityId, const core::json::Json& payload, const QString& tipo) {
    const auto t = lanSyncEventTypeFromName(tipo);
    if (!t || disposed_) {
        return;
    }
    core::enHiloDe(motor_, [m = motor_, entityId, payload, tipo = *t] { m->publicar(entityId, payload, tipo); });
}

// Blocks until the motor's thread has run publicar, which is why the lambda may capture locals by
// reference. An empty result means the service was disposed, dormant, or without a business or
// key.
std::optional<LanSyncEvent> LanSyncService::publish(const QString& entityId, const core::json::Json& payload,
                                                    LanSyncEventType tipo) {
    std::optional<LanSyncEvent> r;
    if (disposed_) {
        return r;
    }
    core::enHiloDeEsperando(motor_, [&] { r = motor_->publicar(entityId, payload, tipo); });
    return r;
}

core::Subscription LanSyncService::events(std::function<void(const LanSyncEvent&)> alRecibir) {
    const std::lock_guard bloqueo(mutex_);
    const quint64 id = siguienteOyente_++;
    oyentes_.emplace(id, std::move(alRecibir));
    // The cancel action may run after the service is gone, so it shares ownership of vida_ and
    // looks at viva before touching this. It holds that mutex during the erase, which keeps the
    // destructor waiting at its first step. The lock order is vida first, then mutex_.
    return core::Subscription([this, id, vida = vida_] {
        std::lock_guard sigue(vida->mutex);
        if (vida->viva) {
            const std::lock_guard b(mutex_);
            oyentes_.erase(id);
        }
    });
}

// Cancelled in the same way as events. Registering does not deliver the current list;
// currentKdsTickets gives it.
core::Subscription LanSyncService::kdsTicketsStream(std::function<void(const QList<domain::TicketKds>&)> alCambiar) {
    const std::lock_guard bloqueo(mutex_);
    const quint64 id = siguienteOyente_++;
    oyentesKds_.emplace(id, std::move(alCambiar));
    return core::Subscription([this, id, vida = vida_] {
        std::lock_guard sigue(vida->mutex);
        if (vida->viva) {
            const std::lock_guard b(mutex_);
            oyentesKds_.erase(id);
        }
    });
}

// Returns a copy, since the motor may replace hub_ from its thread. In the hub role it is this
// terminal's own announcement.
std::optional<LanSyncHubInfo> LanSyncService::currentHub() const {
    const std::lock_guard bloqueo(mutex_);
    return hub_;
}

QString LanSyncService::idNegocio() const {
    const std::lock_guard bloqueo(mutex_);
    return idNegocio_;
}

QList<domain::TicketKds> LanSyncService::currentKdsTickets() const {
    const std::lock_guard bloqueo(mutex_);
    return tickets_;
}

// Highest number seen from any hub since the business was set. Delta requests do not use it; they
// go by the position kept per hub.
qint64 LanSyncService::lastSeenSeq() const {
    const std::lock_guard bloqueo(mutex_);
    return ultimoSeq_;
}

// The handlers are copied under the lock and called without it, so a handler may subscribe, cancel
// or query the service without a deadlock. One cancelled in between may still get this call.
void LanSyncService::entregar(const LanSyncEvent& evento) {
    std::vector<std::function<void(const LanSyncEvent&)>> copia;
    {
        const std::lock_guard bloqueo(mutex_);
        for (const auto& [id, f] : oyentes_) {
            copia.push_back(f);
        }
    }
    // Counts events, not calls, so it rises by one with several listeners or none.
    ++aplicados_;
    for (const auto& f : copia) {
        f(evento);
    }
}

void LanSyncService::emitirTickets(const QList<domain::TicketKds>& tickets) {
    std::vector<std::function<void(const QList<domain::TicketKds>&)>> copia;
    {
        const std::lock_guard bloqueo(mutex_);
        // Stored in the same locked section that copies the listeners, so one that registers too
        // late for this call can already read the list through currentKdsTickets.
        tickets_ = tickets;
        for (const auto& [id, f] : oyentesKds_) {
            copia.push_back(f);
        }
    }
    for (const auto& f : copia) {
        f(tickets);
    }
}

void LanSyncService::dispose() {
    // The exchange makes a second call return at once, such as the destructor's after an explicit
    // dispose. Setting the flag first also makes callbacks still pending on the motor's thread
    // give up.
    if (disposed_.exchange(true)) {
        return;
    }
    // Waits until the sockets are closed before the listeners are dropped. mutex_ is taken only
    // afterwards, because the motor's thread locks it as well and waiting while holding it could
    // deadlock.
    core::enHiloDeEsperando(motor_, [m = motor_] { m->cerrarTodo(); });
    const std::lock_guard bloqueo(mutex_);
    oyentes_.clear();
    oyentesKds_.clear();
}

LanSyncService* LanSyncService::activeInstance() {
    return gActiva.load();
}

void LanSyncService::setActiveInstance(LanSyncService* servicio) {
    gActiva.store(servicio);
}

} // namespace korvel::data
