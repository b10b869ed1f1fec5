/*
 * Shares the printers of one terminal with the others of the same business over the local network,
 * and sends jobs to theirs. As a host it answers UDP discovery and serves two signed HTTP routes,
 * one for health and one for printing. As a client it broadcasts a request, checks each replying
 * host with a signed challenge, keeps the known hosts with their online flags, and posts jobs to
 * the address those tables give. The sockets belong to the object's thread, while discovery and
 * probes block and may run elsewhere, so the key, the local address and the host tables are
 * guarded by _mutex. Discovery and sending need setSecreto first.
 */
#include "app/data/services/printing/lan_print_bridge_service.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/reparto.h"
#include "app/core/utils/traspaso.h"
#include "app/data/services/lan_sync/lan_http_server.h"
#include "app/data/services/lan_sync/lan_hub_router.h"
#include "app/data/services/lan_sync/lan_sync_codec.h"
#include "app/data/services/printing/impresion_rechazada_exception.h"
#include "app/platform/http/http_client.h"
#include "app/platform/http/network_exception.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace korvel::data {

using core::json::Json;
using domain::PrinterConfig;
using domain::PrinterType;

namespace {

// One text for both a wrong business and a bad signature, so the answer does not say which check
// failed.
const char kNoAutorizada[] = "Solicitud no autorizada en este host LAN.";

void log(const QString& line) {
    qDebug().noquote() << QStringLiteral("[LanPrintBridge] ") + line;
}

LanHttpResponse respuesta(int status, Json cuerpo) {
    LanHttpResponse r;
    r.status = status;
    r.cuerpo = std::move(cuerpo);
    return r;
}

// The "error" key is the one postPrintBytes looks up on the client to build the message of its
// exception.
LanHttpResponse error(int status, const QString& texto) {
    return respuesta(status, Json{{"ok", false}, {"error", texto.toStdString()}});
}

// A host that cannot be reached before any byte of the job left: worth another address.
struct SinConexion {
    // Goes to the log of the first failed attempt. The type has no base class, so a handler for
    // std::exception does not catch it.
    QString detalle;
};

// Milliseconds left, at least 0. QDeadlineTimer reports -1 for a deadline that never expires,
// which becomes 0 here as well, so a job has to come with a finite deadline.
int restante(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

// The verifier starts with an empty key until setSecreto gives it one. A null http is accepted:
// probes then find nothing and sending is refused, while the host side does not use it.
LanPrintBridgeService::LanPrintBridgeService(Entradas entradas, LanNetworkConfig config,
                                             std::shared_ptr<platform::HttpClient> http, QObject* parent)
    : QObject(parent), _entradas(std::move(entradas)), _config(std::move(config)), _http(std::move(http)),
      _interfaces(&lan_print::interfacesDelSistema), _verificador({}) {
    // Stands in until the server listens; ensureServerState then puts the port the server reports
    // in its place.
    _activeHttpPort = _config.printPort;
}

// Builds the bridge under a shared owner, which is what lets discoverHosts keep it alive during a
// run. The deleter matters because that run may drop the last reference on a pool thread.
std::shared_ptr<LanPrintBridgeService> LanPrintBridgeService::crear(Entradas entradas, LanNetworkConfig config,
                                                                    std::shared_ptr<platform::HttpClient> http) {
    return std::shared_ptr<LanPrintBridgeService>(
        new LanPrintBridgeService(std::move(entradas), std::move(config), std::move(http)),
        [](LanPrintBridgeService* bridge) {
            // Timers and sockets have to be destroyed on the thread they live on. From another
            // thread the deletion is left to the event loop of the bridge's own thread, which must
            // still be running.
            if (QThread::currentThread() == bridge->thread()) {
                delete bridge;
            } else {
                bridge->deleteLater();
            }
        });
}

// An earlier explicit dispose does no harm, since the second call returns at its first test.
LanPrintBridgeService::~LanPrintBridgeService() {
    dispose();
}

// Derives the working key from the secret and the business id. With either one empty the key is
// empty, and discovery, probes and sending stop at their first checks.
void LanPrintBridgeService::setSecreto(const QByteArray& secreto) {
    const QByteArray clave = secreto.isEmpty() || _entradas.idNegocio.isEmpty()
                                 ? QByteArray()
                                 : lan_codec::clave(secreto, _entradas.idNegocio);
    {
        std::lock_guard lock(_mutex);
        // Setting the same secret again ends here, so the verifier is not touched and keeps its
        // state.
        if (clave == _clave) {
            return;
        }
        _clave = clave;
    }
    _verificador.setClave(clave);
}

bool LanPrintBridgeService::tieneClave() const {
    return !clave().isEmpty();
}

// Hands out a copy taken under the lock. An exchange that reads it once signs and checks with one
// key even if setSecreto runs in between.
QByteArray LanPrintBridgeService::clave() const {
    std::lock_guard lock(_mutex);
    return _clave;
}

// The source is read without the mutex, also from discovery threads, so it has to be set before
// start() or any discovery.
void LanPrintBridgeService::setInterfaces(std::function<std::vector<LanInterfaz>()> interfaces) {
    _interfaces = std::move(interfaces);
}

// ---- host side ----

std::optional<QString> LanPrintBridgeService::computeLocalLanIp() const {
    // Bound to one address (loopback in tests and the demo): that address, never an interface's.
    if (_config.enlazadoAUnaDireccion()) {
        return _config.direccionAnunciada();
    }
    // An address set in the configuration goes before the interface list, which is not even read
    // in that case.
    if (!_config.anuncioIp.isEmpty()) {
        return _config.anuncioIp;
    }
    try {
        return lan_print::resolveLocalLanIp(_interfaces());
    } catch (const std::exception& e) {
        // A failing listing counts as having no address: the health document then carries an empty
        // hostIp, and a later health request looks again.
        log(QStringLiteral("Error resolviendo IP LAN local: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

std::optional<QString> LanPrintBridgeService::localLanIp() const {
    std::lock_guard lock(_mutex);
    return _localLanIp;
}

// Addresses a discovery burst is sent to. Bound to one address, the configured broadcast address
// is the sole target, so nothing goes out to the real interfaces.
QStringList LanPrintBridgeService::broadcastTargets() const {
    if (_config.enlazadoAUnaDireccion()) {
        return {_config.broadcastAddress.toString()};
    }
    QStringList targets;
    try {
        targets = lan_print::resolveBroadcastTargets(_interfaces());
    } catch (const std::exception&) {
        targets = {QStringLiteral("255.255.255.255")};
    }
    targets[0] = _config.broadcastAddress.toString();
    return targets;
}

std::optional<QString> LanPrintBridgeService::hostName() const {
    return lan_print::safeHostname(_config.hostName.isEmpty() ? QHostInfo::localHostName() : _config.hostName);
}

// The station name may have no reader, be unset or fail to load; in those cases the name is
// resolved from the host name alone.
QString LanPrintBridgeService::currentDisplayName() const {
    std::optional<QString> estacion;
    try {
        estacion = _entradas.readStationName ? _entradas.readStationName() : std::nullopt;
    } catch (const std::exception&) {
    }
    return lan_print::resolveDefaultDeviceName(estacion, hostName());
}

// Offers the active printers that are not network printers and belong to this terminal or to
// nobody. A printer whose deviceId is another terminal's is left out, so a printer learned from a
// remote host is not offered again as local. Network printers are announced through
// networkReachability instead. If the reader throws, the list is empty.
std::vector<PrinterConfig> LanPrintBridgeService::sharedLocalPrinters() const {
    std::vector<PrinterConfig> out;
    std::vector<PrinterConfig> locales;
    try {
        locales = _entradas.readLocalPrinters ? _entradas.readLocalPrinters() : locales;
    } catch (const std::exception&) {
    }
    for (const PrinterConfig& p : locales) {
        const QString owner = p.deviceId.value_or(QString());
        if (p.activa && p.type != PrinterType::network && (owner.isEmpty() || owner == _entradas.deviceId)) {
            out.push_back(p);
        }
    }
    return out;
}

int LanPrintBridgeService::sharedLocalPrintersCount() const {
    return static_cast<int>(sharedLocalPrinters().size());
}

// Builds the document sent both as the UDP reply and as the /health answer. Name and address are
// read once at the top, so the host's fields and those of its printers agree within one document.
Json LanPrintBridgeService::buildHealthPayload() const {
    const QString nombre = currentDisplayName();
    const std::optional<QString> ip = localLanIp();
    Json doc;
    doc["ok"] = true;
    doc["deviceId"] = _entradas.deviceId.toStdString();
    doc["deviceName"] = nombre.toStdString();
    // The key is left out when the name is blank or its reader throws, while deviceName is always
    // written.
    try {
        if (const auto estacion = _entradas.readStationName ? _entradas.readStationName() : std::nullopt;
            estacion && !estacion->trimmed().isEmpty()) {
            doc["stationName"] = estacion->trimmed().toStdString();
        }
    } catch (const std::exception&) {
    }
    if (const auto host = hostName()) {
        doc["hostname"] = host->toStdString();
    }
    doc["platform"] = lan_print::platformName().toStdString();
    doc["idNegocio"] = _entradas.idNegocio.toStdString();
    doc["hostIp"] = ip.value_or(QString()).toStdString();
    doc["hostPort"] = activeHttpPort();
    Json printers = Json::array();
    for (PrinterConfig p : sharedLocalPrinters()) {
        p.deviceId = _entradas.deviceId;
        if (p.deviceName.value_or(QString()).isEmpty()) {
            p.deviceName = nombre;
        }
        // Without a known LAN address the printer keeps the hostIp it already had.
        if (ip && !ip->isEmpty()) {
            p.hostIp = *ip;
        }
        p.hostPort = activeHttpPort();
        printers.push_back(p.toJson());
    }
    doc["printers"] = std::move(printers);
    // Stays an empty object when there is no reader or it throws, so the key is present in either
    // case.
    Json alcance = Json::object();
    try {
        const QMap<QString, bool> mapa =
            _entradas.readNetworkReachability ? _entradas.readNetworkReachability() : QMap<QString, bool>();
        for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
            alcance[it.key().toStdString()] = it.value();
        }
    } catch (const std::exception&) {
    }
    doc["networkReachability"] = std::move(alcance);
    return doc;
}

// Opens the host side and launches a first discovery without waiting for it. The address is
// resolved first because the server's log line and the health document read it. A bridge without
// business does nothing.
void LanPrintBridgeService::start() {
    if (_disposed || _entradas.idNegocio.isEmpty()) {
        return;
    }
    {
        // Resolved before taking the lock, so a slow interface listing does not hold up threads
        // that need the tables.
        const auto ip = computeLocalLanIp();
        std::lock_guard lock(_mutex);
        _localLanIp = ip;
    }
    ensureServerState();
    if (!_disposed) {
        (void)discoverHosts(kDescubrimientoMs);
    }
}

// Resolves the address again and opens whatever socket is missing. It is also the slot of the
// retry timer, so it runs without any outside event too.
void LanPrintBridgeService::refreshLocalHostState() {
    if (_disposed || _entradas.idNegocio.isEmpty()) {
        return;
    }
    const auto ip = computeLocalLanIp();
    bool cambio = false;
    {
        std::lock_guard lock(_mutex);
        cambio = ip != _localLanIp;
        _localLanIp = ip;
    }
    // Taken before ensureServerState, which may change all three; comparing them afterwards shows
    // whether something really moved.
    const bool antesServidor = isServerRunning();
    const bool antesUdp = isDiscoveryResponderRunning();
    const auto antesError = _lastServerError;
    ensureServerState();
    cambio = cambio || antesServidor != isServerRunning() || antesUdp != isDiscoveryResponderRunning() ||
             antesError != _lastServerError;
    // Only a change is told: the holder's change notice would otherwise refresh again.
    if (cambio) {
        notifyChanged();
    }
}

// Opens the HTTP server and the UDP responder, each only if it is not there yet, so when one port
// is taken just that one is tried again. The sockets and the timer are children of this object, so
// it has to run on the object's thread.
void LanPrintBridgeService::ensureServerState() {
    if (_disposed) {
        return;
    }
    if (_httpServer == nullptr) {
        LanHttpServer::Limites limites;
        // The largest job accepted is 2 * 1024 * 1024 = 2,097,152 bytes.
        limites.maxCuerpo = lan_print::kMaxTrabajo;
        limites.textoCuerpoExcedido = "El payload excede el límite máximo permitido.";
        auto* servidor = new LanHttpServer(
            [this](const LanHttpRequest& r, LanHttpServer::Responder responder) {
                handleHttpRequest(r, std::move(responder));
            },
            limites, this);
        // The member is set only once the server listens. A failed one is deleted and the pointer
        // stays null, which is what makes the next call try again.
        if (servidor->listen(_config.bindAddress, _config.printPort)) {
            _httpServer = servidor;
            _activeHttpPort = servidor->puerto();
            _lastServerError.reset();
            const auto ip = localLanIp();
            log(QStringLiteral("Servidor LAN activo en %1:%2 (negocio: %3, impresoras compartidas: %4)")
                    .arg(ip.value_or(QStringLiteral("0.0.0.0")))
                    .arg(activeHttpPort())
                    .arg(_entradas.idNegocio)
                    .arg(sharedLocalPrintersCount()));
        } else {
            // The text is taken before the server is deleted, as it comes from it.
            _lastServerError = QStringLiteral("No se pudo abrir el puerto LAN %1: %2")
                                   .arg(_config.printPort)
                                   .arg(servidor->errorString());
            log(*_lastServerError);
            delete servidor;
        }
    }
    if (_udpResponder == nullptr) {
        startUdpResponder();
    }
    // A socket that could not be bound is tried again a little later, also without any change.
    if (_httpServer == nullptr || _udpResponder == nullptr) {
        // One timer is created on the first failure and reused. It fires once and calls
        // refreshLocalHostState, which comes back here and arms it again while a socket is still
        // missing.
        if (_reintento == nullptr) {
            _reintento = new QTimer(this);
            _reintento->setSingleShot(true);
            connect(_reintento, &QTimer::timeout, this, &LanPrintBridgeService::refreshLocalHostState);
        }
        // A timer already counting is left alone; restarting it on each call would push the retry
        // back whenever refreshes come often.
        if (!_reintento->isActive()) {
            _reintento->start(kReintentoSocketsMs);
        }
    }
}

// Binds the discovery port in shared mode, so another program on the same machine may listen there
// too. On failure it only logs and leaves _udpResponder null: the HTTP server keeps working for
// clients that already know the address.
void LanPrintBridgeService::startUdpResponder() {
    auto* socket = new QUdpSocket(this);
    if (!socket->bind(_config.direccionRespondedor(), _config.printDiscoveryPort,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        log(QStringLiteral("Aviso: UDP discovery responder no pudo enlazarse en :%1 (%2)")
                .arg(_config.printDiscoveryPort)
                .arg(socket->errorString()));
        delete socket;
        return;
    }
    _udpResponder = socket;
    connect(socket, &QUdpSocket::readyRead, this, &LanPrintBridgeService::handleDiscoveryDatagrams);
}

// Reads until nothing is pending, because QUdpSocket does not emit readyRead for the next datagram
// while earlier ones are unread.
void LanPrintBridgeService::handleDiscoveryDatagrams() {
    while (_udpResponder != nullptr && _udpResponder->hasPendingDatagrams()) {
        // Taken off the queue before any check, so a rejected datagram is consumed and the loop
        // moves on.
        const QNetworkDatagram datagrama = _udpResponder->receiveDatagram(64 * 1024);
        if (_disposed || !_config.admitePar(datagrama.senderAddress())) {
            continue;
        }
        const auto negocio = lan_print::negocioSolicitado(datagrama.data());
        // Requests for another business get silence. So do all of them while the HTTP server is
        // down, since the reply would announce a port where nobody answers.
        if (!negocio || *negocio != _entradas.idNegocio || !isServerRunning()) {
            continue;
        }
        try {
            // Goes straight to the address and port the request came from, which is where the
            // client's temporary socket is listening.
            _udpResponder->writeDatagram(lan_print::respuestaDescubrimiento(buildHealthPayload()),
                                         datagrama.senderAddress(), static_cast<quint16>(datagrama.senderPort()));
        } catch (const std::exception& e) {
            log(QStringLiteral("Error respondiendo descubrimiento UDP: ") + QString::fromUtf8(e.what()));
        }
    }
}

// The business header is compared first, so a request meant for another one does not reach the
// verifier. The signature takes in the target and the body; the method is upper-cased because the
// client signs "GET" and "POST" in capitals.
bool LanPrintBridgeService::peticionFirmada(const LanHttpRequest& p) {
    const auto cabecera = [&p](const char* nombre) { return p.headers.value(QByteArray(nombre)).trimmed(); };
    if (QString::fromUtf8(cabecera("x-korvel-negocio")) != _entradas.idNegocio) {
        return false;
    }
    return _verificador.verificar(p.metodo.toUpper(), p.target, cabecera("x-korvel-ts"), cabecera("x-korvel-nonce"),
                                  p.cuerpo, cabecera("x-korvel-sig"));
}

// Checks run from route to signature to content, and the first failure answers with 404, 403 or
// 400. A print request is answered later, when its future ends, so the responder is kept by the
// continuation.
void LanPrintBridgeService::handleHttpRequest(const LanHttpRequest& p,
                                              std::function<void(const LanHttpResponse&)> responder) {
    try {
        const QByteArray metodo = p.metodo.toUpper();
        const QByteArray path = p.path();
        const bool salud = metodo == "GET" && path == "/health";
        const bool impresion = metodo == "POST" && path.startsWith("/print/");
        // The route is settled first: an unknown path gets 404 whether signed or not, and a
        // disposed bridge answers as if it had no routes.
        if (_disposed || (!salud && !impresion)) {
            responder(error(404, QStringLiteral("Ruta no encontrada.")));
            return;
        }
        if (!peticionFirmada(p)) {
            responder(error(403, QString::fromUtf8(kNoAutorizada)));
            return;
        }
        if (salud) {
            // The network may have been down at start, so a host without address looks again
            // before describing itself.
            if (!localLanIp()) {
                const auto ip = computeLocalLanIp();
                std::lock_guard lock(_mutex);
                _localLanIp = ip;
            }
            Json doc = buildHealthPayload();
            // Answering the challenge proves this host holds the business's key.
            if (const auto reto = lan_http::parametro(p.queryCrudo(), "reto"); reto && !reto->isEmpty()) {
                // The proof covers the text of the document before "prueba" is added. The client
                // removes that key and dumps the rest again, so both ends must produce the same
                // text, and a field added after this point would make the check fail.
                const QByteArray cuerpo = QByteArray::fromStdString(core::json::dump(doc));
                doc["prueba"] = lan_codec::pruebaDeHub(clave(), reto->toUtf8(), cuerpo).toStdString();
            }
            responder(respuesta(200, std::move(doc)));
            return;
        }
        // Drops the 7 characters of "/print/": "/print/caja%201" leaves "caja%201", which decodes
        // to "caja 1". A bare "/print/" ends as an empty id and gets the 400 below.
        const QString printerId = lan_print::decodePrinterId(path.mid(7));
        if (printerId.isEmpty()) {
            responder(error(400, QStringLiteral("Falta el identificador de impresora.")));
            return;
        }
        if (p.cuerpo.isEmpty()) {
            responder(error(400, QStringLiteral("El trabajo de impresión llegó vacío.")));
            return;
        }
        // Only what this host offers: its shared printers and the network printers it knows.
        const auto compartidas = sharedLocalPrinters();
        // For network printers the test is whether the id is known, not its value: one last seen
        // as unreachable is still accepted and tried. These readers have no handler of their own
        // here, so one that throws ends in the 500 at the bottom.
        const bool ofrecida =
            std::any_of(compartidas.begin(), compartidas.end(),
                        [&](const PrinterConfig& c) { return c.id == printerId; }) ||
            (_entradas.readNetworkReachability && _entradas.readNetworkReachability().contains(printerId));
        if (!ofrecida) {
            // The explicit false matters, because the client takes a 503 without that field to
            // mean the host is offline.
            responder(respuesta(
                503, Json{{"ok", false}, {"error", "La impresora no está en este equipo."}, {"hostOffline", false}}));
            return;
        }
        // Copied out of the request, as are the id and the size, since the continuation may run
        // after the request is gone.
        const QByteArray nonce = p.headers.value("x-korvel-nonce").trimmed();
        const qsizetype tam = p.cuerpo.size();
        QFuture<PrintResult> futuro = _entradas.printLocally(printerId, p.cuerpo);
        // Runs on this object's thread. It takes the future rather than its result so that it also
        // runs when printing ended in an exception; the result count is then 0, and result() would
        // throw it again.
        futuro.then(this, [this, responder, printerId, tam, nonce](QFuture<PrintResult> hecho) {
            if (hecho.resultCount() == 0) {
                responder(error(500, QStringLiteral("La impresión terminó sin resultado.")));
                return;
            }
            const PrintResult r = hecho.result();
            if (r.impreso()) {
                // The assignment below evaluates its right side first, so the signed text does not
                // hold "prueba" yet. That matches what the client rebuilds after erasing the key.
                Json cuerpo{{"ok", true}, {"printerId", printerId.toStdString()}, {"bytes", tam}};
                // The answer is signed too: only the holder of the key can say the job printed.
                cuerpo["prueba"] =
                    lan_codec::pruebaDeHub(clave(), nonce, QByteArray::fromStdString(core::json::dump(cuerpo)))
                        .toStdString();
                responder(respuesta(200, std::move(cuerpo)));
            } else if (r.rechazo) {
                // A refusal carries the printer side's own hostOffline, which the client prefers
                // to what it would conclude from the 503.
                responder(respuesta(
                    503, Json{{"ok", false}, {"error", r.motivo.toStdString()}, {"hostOffline", r.hostOffline}}));
            } else {
                // The doubt travels with the error: when the flag is true, the client throws
                // PrinterConnectionError instead of a plain refusal, so the caller knows paper may
                // have come out.
                responder(respuesta(500, Json{{"ok", false},
                                              {"error", r.motivo.toStdString()},
                                              {"puedeHaberseImpreso", r.puedeHaberseImpreso}}));
            }
        });
    } catch (const std::exception& e) {
        log(QStringLiteral("Error procesando petición HTTP: ") + QString::fromUtf8(e.what()));
        // The empty object has no "error", so the client shows its generic text with the status
        // 500.
        responder(respuesta(500, Json::object()));
    }
}

// Closes the sockets and empties the tables once; exchange lets a single caller through. The flag
// goes up before anything is torn down, so discovery loops running on other threads stop at their
// next test. It deletes sockets, so it belongs on the object's thread.
void LanPrintBridgeService::dispose() {
    if (_disposed.exchange(true)) {
        return;
    }
    if (_reintento != nullptr) {
        _reintento->stop();
    }
    if (_httpServer != nullptr) {
        _httpServer->close();
        delete _httpServer;
        _httpServer = nullptr;
    }
    if (_udpResponder != nullptr) {
        _udpResponder->close();
        delete _udpResponder;
        _udpResponder = nullptr;
    }
    std::lock_guard lock(_mutex);
    _hosts.clear();
    _hostOnline.clear();
    _remotePrinters.clear();
    _remotePrintersSignature.reset();
}

// Callers may be on pool threads, hence the hand-over to this object's thread. The flag is tested
// inside, so a notice still waiting when dispose runs tells nobody. Callers release _mutex first,
// because a listener that reads the tables back needs it.
void LanPrintBridgeService::notifyChanged() {
    core::enHiloDe(this, [this] {
        if (!_disposed && _entradas.onChanged) {
            _entradas.onChanged();
        }
    });
}

// ---- client side ----

QFuture<std::vector<LanDiscoveredHost>> LanPrintBridgeService::discoverHosts(int timeoutMs) {
    // The run keeps the bridge alive when it is shared (the print server's is).
    std::shared_ptr<LanPrintBridgeService> self = weak_from_this().lock();
    // When the bridge has no shared owner self is null, and whoever owns it must keep it alive
    // until this future ends.
    return core::enHilo(QThreadPool::globalInstance(),
                        [this, self, timeoutMs] { return discoverHostsBlocking(timeoutMs); });
}

// Sends two bursts, gathers replies until the time is up, then checks each host over HTTP. It
// blocks its thread throughout. The result holds the hosts verified in this run, except when
// another run is under way: then it is the table as it stands, offline hosts included.
std::vector<LanDiscoveredHost> LanPrintBridgeService::discoverHostsBlocking(int timeoutMs) {
    if (_disposed || _entradas.idNegocio.isEmpty() || clave().isEmpty()) {
        return {};
    }
    // The counter admits one run. The first caller reads 0 and leaves it at 1; a second reads 1,
    // takes the counter back from 2 to 1 and leaves with the known hosts.
    if (_discovering.fetch_add(1) > 0) {
        --_discovering;
        return discoveredHosts();
    }
    // Told here and again at the end, as the discovering state changes at both points.
    notifyChanged();
    {
        const auto ip = computeLocalLanIp();
        std::lock_guard lock(_mutex);
        _localLanIp = ip;
    }
    QDeadlineTimer fin(std::max(0, timeoutMs));
    std::vector<std::pair<QString, int>> respuestas; // address and port to verify, by first reply
    // One entry per device: a host that answers both bursts, or is reached through two broadcast
    // addresses, is checked once, at the address of its first accepted reply.
    QStringList vistos;
    try {
        QUdpSocket socket;
        // Port 0 lets the system choose a free one, so discovering does not compete with the
        // responder for its port.
        const QHostAddress origen = _config.enlazadoAUnaDireccion() ? _config.bindAddress : QHostAddress::AnyIPv4;
        if (!socket.bind(origen, 0)) {
            // Caught further down in this function: the run goes on with no replies and still
            // reaches the code that lowers the counter and wakes the waiters.
            throw std::runtime_error(socket.errorString().toStdString());
        }
        const QByteArray solicitud = lan_print::solicitudDescubrimiento(_entradas.idNegocio);
        const QStringList destinos = broadcastTargets();
        const auto rafaga = [&] {
            for (const QString& destino : destinos) {
                socket.writeDatagram(solicitud, QHostAddress(destino), _config.printDiscoveryPort);
            }
        };
        // Waits and drains until the given deadline. At least 1 ms is passed, as waitForReadyRead
        // would take -1 for no limit. Disposal is noticed between waits, not during one.
        const auto leerHasta = [&](const QDeadlineTimer& hasta) {
            while (!hasta.hasExpired() && !_disposed) {
                if (!socket.hasPendingDatagrams() &&
                    !socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, hasta.remainingTime())))) {
                    continue;
                }
                while (socket.hasPendingDatagrams()) {
                    const QNetworkDatagram d = socket.receiveDatagram(64 * 1024);
                    if (!_config.admitePar(d.senderAddress())) {
                        continue;
                    }
                    const auto doc = lan_print::leerRespuesta(d.data());
                    if (!doc) {
                        continue;
                    }
                    const LanDiscoveredHost h = LanDiscoveredHost::fromHealthJson(*doc, d.senderAddress().toString());
                    // Also drops this terminal's own reply, since its responder hears the
                    // broadcast too. The announced hostIp is checked besides the sender's address
                    // because the two may differ, and the probe goes to the announced one.
                    if (h.idNegocio != _entradas.idNegocio || h.deviceId.isEmpty() ||
                        h.deviceId == _entradas.deviceId || vistos.contains(h.deviceId) ||
                        !_config.admitePar(QHostAddress(h.hostIp))) {
                        continue;
                    }
                    vistos << h.deviceId;
                    respuestas.emplace_back(h.hostIp, h.hostPort);
                }
            }
        };
        rafaga();
        // UDP may lose a datagram, so the request is repeated after this first short wait. With
        // timeoutMs 0 the deadline has already passed: one burst leaves, nothing is read and no
        // second one follows.
        leerHasta(QDeadlineTimer(std::min<qint64>(kRafagaMs, fin.remainingTime())));
        if (!_disposed && !fin.hasExpired()) {
            rafaga();
            leerHasta(fin);
        }
    } catch (const std::exception& e) {
        log(QStringLiteral("Aviso en descubrimiento UDP LAN: ") + QString::fromUtf8(e.what()));
    }
    // A reply is only a hint: the host is recorded once it answered the signed challenge.
    std::vector<LanDiscoveredHost> hosts;
    // One after another and outside the discovery time: three replies may add up to three times
    // kSondeoMs to timeoutMs.
    for (const auto& [ip, port] : respuestas) {
        if (auto host = probeHostHealth(ip, port, kSondeoMs)) {
            hosts.push_back(std::move(*host));
        }
    }
    {
        // The counter is lowered under the mutex although it is atomic. A job waiting in
        // descubrirParaEnvio tests it under that lock, and a change between its test and its sleep
        // would lose the wake-up.
        std::lock_guard lock(_mutex);
        --_discovering;
    }
    _finDescubrimiento.notify_all();
    notifyChanged();
    return hosts;
}

// Discovery on behalf of a job. It returns no hosts: the caller resolves the address again from
// the tables afterwards. If a run is under way it waits for that one instead of starting another.
void LanPrintBridgeService::descubrirParaEnvio(int ms, const QDeadlineTimer& deadline) {
    if (ms <= 0) {
        return;
    }
    std::unique_lock lock(_mutex);
    if (_discovering.load() > 0) {
        // The run under way lasts its own time and its probes; the job's deadline bounds the wait.
        const int espera = std::min(restante(deadline), kDescubrimientoMs + kSondeoMs);
        // The predicate covers spurious wake-ups and a run that has already ended. On a timeout
        // the job simply goes on with what the tables hold.
        _finDescubrimiento.wait_for(lock, std::chrono::milliseconds(espera),
                                    [this] { return _discovering.load() == 0; });
        return;
    }
    // discoverHostsBlocking takes the same mutex itself, so it must be free before the call.
    lock.unlock();
    discoverHostsBlocking(ms);
}

// Asks a host for its health document with a fresh challenge and accepts it if the proof matches
// the challenge, the document and the business's key. Any failure, from a refused connection to a
// wrong signature, gives nothing. A valid host other than this terminal is also recorded as
// online.
std::optional<LanDiscoveredHost> LanPrintBridgeService::probeHostHealth(const QString& address, int port,
                                                                        int timeoutMs) {
    const QString ip = address.trimmed();
    const QByteArray k = clave();
    if (_disposed || ip.isEmpty() || port <= 0 || k.isEmpty() || _http == nullptr ||
        !_config.admitePar(QHostAddress(ip))) {
        return std::nullopt;
    }
    try {
        // New for each probe, so an answer made for an earlier challenge does not match this one.
        const QByteArray reto = lan_codec::nuevoNonce();
        const QByteArray target = "/health?reto=" + reto;
        platform::HttpRequest request;
        request.method = platform::HttpMethod::Get;
        request.url = QStringLiteral("http://%1:%2").arg(ip).arg(port).toStdString() + target.toStdString();
        for (const auto& [nombre, valor] :
             lan_http::cabecerasFirmadas(k, _entradas.idNegocio, "GET", target, {}, QDateTime::currentSecsSinceEpoch())
                 .asKeyValueRange()) {
            request.setHeader(nombre.toStdString(), valor.toStdString());
        }
        request.timeout = std::chrono::milliseconds(std::max(1, timeoutMs));
        request.connectTimeout = std::chrono::milliseconds(std::max(1, std::min(timeoutMs, kConexionMs)));
        request.maxResponseBytes = 1024 * 1024;
        const platform::HttpResponse r = _http->send(request);
        if (r.status != 200 || r.body.empty()) {
            return std::nullopt;
        }
        Json doc = core::json::parse(r.body);
        if (!doc.is_object() || !doc.contains("prueba") || !doc["prueba"].is_string()) {
            return std::nullopt;
        }
        const QByteArray prueba = QByteArray::fromStdString(doc["prueba"].get<std::string>());
        // The host signed the document without this key, so it has to go before the text is
        // rebuilt for the comparison.
        doc.erase("prueba");
        const QByteArray esperada =
            lan_codec::pruebaDeHub(k, reto, QByteArray::fromStdString(core::json::dump(doc))).toLatin1();
        if (!lan_codec::igualesTiempoConstante(esperada, prueba)) {
            log(QStringLiteral("Host sin prueba válida ignorado: %1:%2").arg(ip).arg(port));
            return std::nullopt;
        }
        LanDiscoveredHost host = LanDiscoveredHost::fromHealthJson(doc, ip, port);
        if (host.idNegocio != _entradas.idNegocio || host.deviceId.isEmpty()) {
            return std::nullopt;
        }
        // This terminal may be probed too and is returned to the caller, but it is kept out of the
        // table so its own printers do not show up as remote.
        if (host.deviceId != _entradas.deviceId) {
            upsertDiscoveredHost(host);
        }
        return host;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Stores the host as online, replacing an earlier entry in place so the table keeps its order.
// Listeners are told when the host was not online before or when the merged printer list changed,
// not on each successful probe.
void LanPrintBridgeService::upsertDiscoveredHost(const LanDiscoveredHost& host) {
    bool cambio = false;
    {
        std::lock_guard lock(_mutex);
        // Tested under the lock that dispose takes to clear the tables: a late probe either writes
        // before the clearing or sees the flag, and cannot fill them again afterwards.
        if (_disposed) {
            return;
        }
        const auto found =
            std::find_if(_hosts.begin(), _hosts.end(), [&](const auto& e) { return e.first == host.deviceId; });
        if (found == _hosts.end()) {
            _hosts.emplace_back(host.deviceId, host);
        } else {
            found->second = host;
        }
        cambio = _hostOnline.value(host.deviceId, false) != true;
        _hostOnline.insert(host.deviceId, true);
        // The rebuild stands on the left on purpose: the other way round, a change already noted
        // would skip it and leave the list old.
        cambio = rebuildRemotePrintersLocked() || cambio;
    }
    if (cambio) {
        notifyChanged();
    }
}

// Merges the printers of the hosts not flagged offline and returns true when the result differs
// from the last one. The caller must hold _mutex.
bool LanPrintBridgeService::rebuildRemotePrintersLocked() {
    std::vector<PrinterConfig> lista;
    for (const auto& [id, host] : _hosts) {
        if (_hostOnline.value(id, true)) {
            lista.insert(lista.end(), host.printers.begin(), host.printers.end());
        }
    }
    // Sorting by id keeps the signature the same whatever order the hosts were found in. Printers
    // sharing an id stay in host order.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const PrinterConfig& a, const PrinterConfig& b) { return a.id < b.id; });
    Json firma = Json::array();
    for (const PrinterConfig& p : lista) {
        firma.push_back(p.toJson());
    }
    const QString texto = QString::fromStdString(core::json::dump(firma));
    // An unset signature equals no text, not even the "[]" of an empty list, so resetting it
    // beforehand forces the replacement.
    if (_remotePrintersSignature == texto) {
        return false;
    }
    _remotePrintersSignature = texto;
    _remotePrinters = std::move(lista);
    return true;
}

// Refreshes the online flags of the known hosts and of the terminals that own the given printers.
// Each device gets one target: the table's address first, and the one remembered in a printer only
// for a device not yet in the list.
void LanPrintBridgeService::probeKnownRemotePrinters(const std::vector<PrinterConfig>& printers) {
    if (_disposed) {
        return;
    }
    std::vector<std::pair<QString, LanEndpoint>> destinos;
    const auto poner = [&destinos](const QString& id, const LanEndpoint& e, bool reemplazar) {
        auto found = std::find_if(destinos.begin(), destinos.end(), [&](const auto& d) { return d.first == id; });
        if (found == destinos.end()) {
            destinos.emplace_back(id, e);
        } else if (reemplazar) {
            found->second = e;
        }
    };
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, host] : _hosts) {
            if (!id.isEmpty() && id != _entradas.deviceId && !host.hostIp.isEmpty()) {
                poner(id, {host.hostIp, host.hostPort}, true);
            }
        }
        for (const PrinterConfig& p : printers) {
            const QString owner = p.deviceId.value_or(QString()).trimmed();
            // Network printers are reached without a host, and this terminal's own need no probe.
            if (p.type == PrinterType::network || owner.isEmpty() || owner == _entradas.deviceId) {
                continue;
            }
            const auto conocido =
                std::find_if(_hosts.begin(), _hosts.end(), [&](const auto& e) { return e.first == owner; });
            const bool conIp = conocido != _hosts.end() && !conocido->second.hostIp.isEmpty();
            const QString ip = conIp ? conocido->second.hostIp : p.hostIp.value_or(QString()).trimmed();
            const int port =
                conocido != _hosts.end() ? conocido->second.hostPort : p.hostPort.value_or(lan_print::kPuertoHttp);
            if (!ip.isEmpty()) {
                poner(owner, {ip, port}, false);
            }
        }
    }
    if (destinos.empty()) {
        return;
    }
    // Side by side; each probe writes only its own slot.
    std::vector<char> enLinea(destinos.size(), 0);
    // The slots are char because vector<bool> packs several flags into one byte, which parallel
    // writes would spoil. The lambda refers to local variables, so paraCada must not return before
    // the last probe ends.
    core::paraCada(destinos.size(), [this, &destinos, &enLinea](std::size_t i) {
        const LanEndpoint& e = destinos[i].second;
        enLinea[i] = probeHostHealth(e.ip, e.port, kSondeoConocidosMs).has_value() ? 1 : 0;
    });
    bool cambio = false;
    for (std::size_t i = 0; i < destinos.size(); ++i) {
        const bool online = enLinea[i] != 0;
        std::lock_guard lock(_mutex);
        // A host that answered under this id was already flagged by upsertDiscoveredHost, so it is
        // not counted twice. A device without a flag counts as a change even when the result is
        // offline.
        const auto previo = _hostOnline.constFind(destinos[i].first);
        if (previo == _hostOnline.cend() || *previo != online) {
            _hostOnline.insert(destinos[i].first, online);
            cambio = true;
        }
    }
    if (cambio) {
        notifyChanged();
    }
}

// Flags the hosts as offline but keeps them in the table, so resolveHostEndpoint can still give
// their last address to a job.
void LanPrintBridgeService::markAllHostsOffline() {
    if (_disposed) {
        return;
    }
    bool cambio = false;
    {
        std::lock_guard lock(_mutex);
        for (auto it = _hostOnline.begin(); it != _hostOnline.end(); ++it) {
            cambio = cambio || it.value();
            it.value() = false;
        }
        // A host without a flag reads as online elsewhere, so it needs an explicit false.
        for (const auto& [id, host] : _hosts) {
            if (!_hostOnline.contains(id)) {
                _hostOnline.insert(id, false);
                cambio = true;
            }
        }
        if (cambio) {
            // With each host now offline the rebuild yields an empty list; the reset makes sure it
            // is stored.
            _remotePrintersSignature.reset();
            rebuildRemotePrintersLocked();
        }
    }
    if (cambio) {
        notifyChanged();
    }
}

// Takes the printer out of the host entries as well as the merged list, since the next rebuild
// would otherwise bring it back. A host left without printers by this is dropped, while one that
// had none to begin with stays. A later health document that still lists the printer adds it
// again.
void LanPrintBridgeService::removeRemotePrinter(const QString& printerId) {
    {
        std::lock_guard lock(_mutex);
        std::vector<std::pair<QString, LanDiscoveredHost>> quedan;
        for (auto& [id, host] : _hosts) {
            std::vector<PrinterConfig> restantes;
            std::copy_if(host.printers.begin(), host.printers.end(), std::back_inserter(restantes),
                         [&](const PrinterConfig& p) { return p.id != printerId; });
            if (restantes.size() == host.printers.size()) {
                quedan.emplace_back(id, host);
            } else if (!restantes.empty()) {
                LanDiscoveredHost recortado;
                recortado.deviceId = host.deviceId;
                recortado.deviceName = host.deviceName;
                recortado.idNegocio = host.idNegocio;
                recortado.hostIp = host.hostIp;
                recortado.hostPort = host.hostPort;
                recortado.printers = std::move(restantes);
                quedan.emplace_back(id, std::move(recortado));
            }
        }
        _hosts = std::move(quedan);
        // Forces the merged list to be replaced.
        _remotePrintersSignature.reset();
        rebuildRemotePrintersLocked();
    }
    notifyChanged();
}

// Looks from the surest source to the weakest. A flag for the device decides alone, whatever the
// printer. A known host without a flag counts as online if no printer is asked for or it has that
// one active. Otherwise, as with an empty deviceId, the printer must be active in the merged
// remote list.
bool LanPrintBridgeService::isHostOnline(const QString& deviceId, const QString& printerId) const {
    std::lock_guard lock(_mutex);
    const auto tieneActiva = [&printerId](const std::vector<PrinterConfig>& lista) {
        return std::any_of(lista.begin(), lista.end(),
                           [&](const PrinterConfig& p) { return p.id == printerId && p.activa; });
    };
    if (!deviceId.isEmpty()) {
        if (const auto flag = _hostOnline.constFind(deviceId); flag != _hostOnline.cend()) {
            return *flag;
        }
        const auto host =
            std::find_if(_hosts.begin(), _hosts.end(), [&](const auto& e) { return e.first == deviceId; });
        if (host != _hosts.end()) {
            return printerId.isEmpty() || tieneActiva(host->second.printers);
        }
    }
    return !printerId.isEmpty() && tieneActiva(_remotePrinters);
}

std::vector<LanDiscoveredHost> LanPrintBridgeService::onlineHosts() const {
    std::lock_guard lock(_mutex);
    std::vector<LanDiscoveredHost> out;
    for (const auto& [id, host] : _hosts) {
        // A missing flag reads as online here, while upsertDiscoveredHost reads it as offline in
        // order to report a first sighting.
        if (_hostOnline.value(id, true)) {
            out.push_back(host);
        }
    }
    return out;
}

// Online hosts with an address, desktops first and then by name: "Barra" on another platform,
// "Caja 2" on windows and "Caja 1" on linux come out as Caja 1, Caja 2, Barra.
std::vector<LanDiscoveredHost> LanPrintBridgeService::getPreferredBridgeHosts() const {
    std::vector<LanDiscoveredHost> out;
    for (const LanDiscoveredHost& h : onlineHosts()) {
        if (!h.hostIp.isEmpty()) {
            out.push_back(h);
        }
    }
    const auto escritorio = [](const LanDiscoveredHost& h) {
        const QString p = h.platform.value_or(QString());
        return p == u"windows" || p == u"linux" || p == u"macos";
    };
    std::stable_sort(out.begin(), out.end(), [&](const LanDiscoveredHost& a, const LanDiscoveredHost& b) {
        if (escritorio(a) != escritorio(b)) {
            return escritorio(a);
        }
        return a.deviceName < b.deviceName;
    });
    return out;
}

// Takes the first online host, in table order, that reports it can reach the printer. An id the
// host does not mention counts as not reachable.
std::optional<LanDiscoveredHost>
LanPrintBridgeService::findBridgeHostForNetworkPrinter(const QString& printerId) const {
    if (printerId.isEmpty()) {
        return std::nullopt;
    }
    std::lock_guard lock(_mutex);
    for (const auto& [id, host] : _hosts) {
        if (_hostOnline.value(id, true) && host.networkReachability.value(printerId, false) && !host.hostIp.isEmpty()) {
            return host;
        }
    }
    return std::nullopt;
}

// Tries the device's own entry, then any host that lists the printer, and last the address the
// caller remembers. The table goes first because a remembered address may be out of date. Online
// flags are not looked at, so a host marked offline still gets an attempt.
std::optional<LanEndpoint> LanPrintBridgeService::resolveHostEndpoint(const QString& hostDeviceId,
                                                                      const QString& printerId,
                                                                      const QString& fallbackHostIp,
                                                                      std::optional<int> fallbackHostPort) const {
    {
        std::lock_guard lock(_mutex);
        if (!hostDeviceId.isEmpty()) {
            for (const auto& [id, host] : _hosts) {
                if (id == hostDeviceId && !host.hostIp.isEmpty()) {
                    return LanEndpoint{host.hostIp, host.hostPort};
                }
            }
        }
        if (!printerId.isEmpty()) {
            for (const auto& [id, host] : _hosts) {
                const bool lista = std::any_of(host.printers.begin(), host.printers.end(),
                                               [&](const PrinterConfig& p) { return p.id == printerId; });
                if (lista && !host.hostIp.isEmpty()) {
                    return LanEndpoint{host.hostIp, host.hostPort};
                }
            }
        }
    }
    // A remembered address without a port takes 19100.
    if (!fallbackHostIp.trimmed().isEmpty()) {
        return LanEndpoint{fallbackHostIp.trimmed(), fallbackHostPort.value_or(lan_print::kPuertoHttp)};
    }
    return std::nullopt;
}

std::vector<PrinterConfig> LanPrintBridgeService::remotePrinters() const {
    std::lock_guard lock(_mutex);
    return _remotePrinters;
}

// Includes the hosts flagged offline, which onlineHosts leaves out.
std::vector<LanDiscoveredHost> LanPrintBridgeService::discoveredHosts() const {
    std::lock_guard lock(_mutex);
    std::vector<LanDiscoveredHost> out;
    for (const auto& [id, host] : _hosts) {
        out.push_back(host);
    }
    return out;
}

// Sends the job once, and how it ends tells the caller what may follow. A return means the host
// proved it printed. SinConexion means nothing was sent, so another address may be tried.
// PrinterConnectionError means it may have printed, and repeating could print it twice.
// ImpresionRechazadaException means the job was refused.
void LanPrintBridgeService::postPrintBytes(const LanEndpoint& endpoint, const QString& printerId,
                                           const QByteArray& bytes, const QString& label, QDeadlineTimer deadline) {
    // Read once, so the request and the proof of its answer are handled with the same key.
    const QByteArray k = clave();
    if (k.isEmpty() || _http == nullptr) {
        throw ImpresionRechazadaException(
            QStringLiteral("Impresión rechazada: el servicio de impresión LAN no está inicializado."), true);
    }
    // Reported as not reached, not as a refusal, so the caller may still find the host at another
    // address.
    if (!_config.admitePar(QHostAddress(endpoint.ip))) {
        throw SinConexion{QStringLiteral("dirección fuera de la red permitida")};
    }
    const int disponible = restante(deadline);
    if (disponible <= 0) {
        throw SinConexion{QStringLiteral("sin tiempo")};
    }
    // The host verifies the target as it arrives, so the signed string and the one in the URL must
    // be the same encoded text.
    const QByteArray target = "/print/" + lan_print::encodePrinterId(printerId);
    const auto firmadas =
        lan_http::cabecerasFirmadas(k, _entradas.idNegocio, "POST", target, bytes, QDateTime::currentSecsSinceEpoch());
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url =
        QStringLiteral("http://%1:%2").arg(endpoint.ip).arg(endpoint.port).toStdString() + target.toStdString();
    for (const auto& [nombre, valor] : firmadas.asKeyValueRange()) {
        request.setHeader(nombre.toStdString(), valor.toStdString());
    }
    request.setHeader("content-type", "application/octet-stream");
    request.body = bytes.toStdString();
    // With less time left than kConexionMs both limits are equal, and a timeout no longer tells
    // whether the connection was made. The handler below then treats the job as possibly printed.
    const int conexion = std::min(kConexionMs, disponible);
    request.connectTimeout = std::chrono::milliseconds(conexion);
    request.timeout = std::chrono::milliseconds(disponible);
    request.maxResponseBytes = 256 * 1024;
    // Tells the two timeouts apart. If the connect limit were 2000 ms with 8000 ms left, a timeout
    // at 2100 ms falls under 2000 + 250 and counts as never connected, while one at 8000 ms counts
    // as lost during printing.
    QElapsedTimer reloj;
    reloj.start();
    platform::HttpResponse r;
    try {
        r = _http->send(request);
    } catch (const platform::NetworkException& e) {
        using Kind = platform::NetworkException::Kind;
        // A refused connection, or the connect limit running out before the job's own, sent nothing.
        const bool alConectar = e.kind() == Kind::Connection || (e.kind() == Kind::Timeout && conexion < disponible &&
                                                                 reloj.elapsed() < conexion + 250);
        if (alConectar) {
            throw SinConexion{e.message()};
        }
        // From here the job may have reached the printer, so the flag is true and the error passes
        // through sendToLanHost without a second attempt.
        throw PrinterConnectionError(
            QStringLiteral("Se perdió la conexión con el host \"%1\" (%2:%3) mientras imprimía; puede haberse impreso.")
                .arg(label, endpoint.ip)
                .arg(endpoint.port),
            true);
    }
    Json cuerpo;
    // A body that is not JSON leaves the value null: a success then lacks its proof, and an error
    // falls back to the generic message.
    try {
        cuerpo = core::json::parse(r.body);
    } catch (const std::exception&) {
    }
    if (r.isSuccess()) {
        // Only the holder of the key can say it printed.
        const QByteArray nonce = firmadas.value("x-korvel-nonce");
        // Stays empty when the answer has no proof, which then fails the comparison like a wrong
        // one.
        QByteArray prueba;
        if (cuerpo.is_object() && cuerpo.contains("prueba") && cuerpo["prueba"].is_string()) {
            prueba = QByteArray::fromStdString(cuerpo["prueba"].get<std::string>());
            cuerpo.erase("prueba");
        }
        const QByteArray esperada =
            lan_codec::pruebaDeHub(k, nonce, QByteArray::fromStdString(core::json::dump(cuerpo))).toLatin1();
        if (!lan_codec::igualesTiempoConstante(esperada, prueba)) {
            throw PrinterConnectionError(
                QStringLiteral("El host \"%1\" respondió sin la firma del negocio; puede haberse impreso.").arg(label),
                true);
        }
        return;
    }
    QString mensaje = QStringLiteral("El host rechazó la impresión (HTTP %1).").arg(r.status);
    // A bare 503 is taken as an offline host; a boolean "hostOffline" in the body overrides it, as
    // when the host is up but does not have the printer.
    bool hostOffline = r.status == 503;
    bool puedeHaberse = false;
    if (cuerpo.is_object()) {
        if (const auto e = cuerpo.find("error"); e != cuerpo.end() && !e->is_null()) {
            mensaje = core::json::textForm(*e);
        }
        if (const auto h = cuerpo.find("hostOffline"); h != cuerpo.end() && h->is_boolean()) {
            hostOffline = h->get<bool>();
        }
        puedeHaberse = cuerpo.value("puedeHaberseImpreso", false) == true;
    }
    // The doubt goes before the refusal: a job that may have printed must not be reported as
    // simply rejected.
    if (puedeHaberse) {
        throw PrinterConnectionError(mensaje, true);
    }
    throw ImpresionRechazadaException(mensaje, hostOffline);
}

// Finds the host, sends the job and, if it could not be reached, looks for a new address and tries
// once more, so there are at most two sends, both within the same deadline. It returns only when
// the host proved it printed; any other outcome is an exception.
void LanPrintBridgeService::sendToLanHost(const QByteArray& bytes, const QString& fallbackHostIp,
                                          std::optional<int> fallbackHostPort, const QString& hostLabel,
                                          const QString& printerId, const QString& hostDeviceId,
                                          QDeadlineTimer deadline) {
    if (_disposed) {
        throw ImpresionRechazadaException(
            QStringLiteral("Impresión rechazada: el servicio de impresión LAN no está inicializado."), true);
    }
    const QString label = hostLabel.trimmed().isEmpty() ? QStringLiteral("Host POS") : hostLabel;
    std::optional<LanEndpoint> destino = resolveHostEndpoint(hostDeviceId, printerId, fallbackHostIp, fallbackHostPort);
    // With no address at all, a discovery may fill the tables; the time it uses comes out of the
    // job's own.
    if (!destino && restante(deadline) > 0) {
        descubrirParaEnvio(std::min(kDescubrimientoEnvioMs, restante(deadline)), deadline);
        destino = resolveHostEndpoint(hostDeviceId, printerId, fallbackHostIp, fallbackHostPort);
    }
    if (!destino) {
        throw ImpresionRechazadaException(QStringLiteral("No se encontró el equipo \"%1\" en la red Wi-Fi local. "
                                                         "Verifica que esté encendido y en la misma red.")
                                              .arg(label),
                                          true);
    }
    const auto marcarEnLinea = [this, &hostDeviceId] {
        if (!hostDeviceId.isEmpty()) {
            std::lock_guard lock(_mutex);
            _hostOnline.insert(hostDeviceId, true);
        }
    };
    // Only SinConexion is caught. A refusal or a possibly printed job leaves through here
    // untouched, because sending it again could duplicate it.
    try {
        postPrintBytes(*destino, printerId, bytes, label, deadline);
        marcarEnLinea();
        return;
    } catch (const SinConexion& fallo) {
        log(QStringLiteral("Fallo envío LAN a %1:%2 (%3). Buscando nueva IP por UDP (auto-resolución DHCP)...")
                .arg(destino->ip)
                .arg(destino->port)
                .arg(fallo.detalle));
    }
    if (restante(deadline) > 0) {
        descubrirParaEnvio(std::min(kDescubrimientoEnvioMs, restante(deadline)), deadline);
        const auto otro = resolveHostEndpoint(hostDeviceId, printerId);
        if (otro && otro != destino) {
            try {
                postPrintBytes(*otro, printerId, bytes, label, deadline);
                marcarEnLinea();
                return;
            } catch (const SinConexion&) {
            }
        }
    }
    // Without a device id there is no flag to lower, and only the exception reports the failure.
    if (!hostDeviceId.isEmpty()) {
        {
            std::lock_guard lock(_mutex);
            _hostOnline.insert(hostDeviceId, false);
        }
        notifyChanged();
    }
    // Names the first address tried, even when a second one failed too. The final true marks the
    // host as offline for the caller.
    throw ImpresionRechazadaException(
        QStringLiteral("No se pudo conectar al host \"%1\" (%2:%3) en la red Wi-Fi local. "
                       "Verifica que esté encendido y conectado al mismo Wi-Fi.")
            .arg(label, destino->ip)
            .arg(destino->port),
        true);
}

// Lists the addresses of the subnet that accept a TCP connection on the candidate ports. It blocks
// until the last batch is done. An open port is the whole test, so a hit is not proof of a
// printer.
std::vector<LanEndpoint> LanPrintBridgeService::discoverNetworkPrintersInSubnet(std::optional<int> extraPort) const {
    const std::optional<QString> ip = computeLocalLanIp();
    // A subnet set in the configuration is enough to scan without knowing this machine's address.
    if (!ip && _config.printSubnet.isEmpty()) {
        return {};
    }
    // The probes get their own copy of the configuration, so they do not touch the bridge from
    // other threads.
    const LanNetworkConfig config = _config;
    const auto candidatos = lan_print::subnetCandidates(ip.value_or(QString()), extraPort, _config.printSubnet);
    return lan_print::probeSubnet(candidatos, [config](const LanEndpoint& e) {
        const QHostAddress direccion(e.ip);
        if (!config.admitePar(direccion)) {
            return false;
        }
        // Created inside the probe because a socket must be used on the thread that made it, and
        // the probes of a batch run at once.
        QTcpSocket socket;
        socket.connectToHost(direccion, static_cast<quint16>(e.port));
        const bool conecta = socket.waitForConnected(kSondeoSubredMs);
        // Drops the connection at once without sending a byte, and also cancels one still being
        // attempted when the wait ran out.
        socket.abort();
        return conecta;
    });
}

} // namespace korvel::data
