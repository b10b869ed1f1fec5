/*
 * Owns at most one LAN print bridge and forwards calls to it. The pointer is the only state that
 * changes hands between threads: the mutex guards it and the disposed flag, while work on the
 * bridge itself runs outside the lock. Each forwarding method takes its own shared copy first and
 * falls back to a fixed answer, or an error when sending to an owner, if there is none.
 */
#include "app/data/services/print_server_service.h"

#include "app/data/services/printing/impresion_rechazada_exception.h"

namespace korvel::data {

using domain::PrinterConfig;

PrintServerService::PrintServerService(QString idNegocio, QString deviceId, LanNetworkConfig config,
                                       std::shared_ptr<platform::HttpClient> http)
    : _idNegocio(std::move(idNegocio)), _deviceId(std::move(deviceId)), _config(std::move(config)),
      _http(std::move(http)) {}

PrintServerService::~PrintServerService() {
    dispose();
}

void PrintServerService::start(Fuentes fuentes, const QByteArray& secreto) {
    // Without a business no bridge is created, so the queries keep giving their idle answers.
    if (_idNegocio.isEmpty()) {
        return;
    }
    // Whatever ids the caller put in `fuentes` are overwritten, so the bridge cannot work for
    // another business or device than this service.
    fuentes.idNegocio = _idNegocio;
    fuentes.deviceId = _deviceId;
    auto bridge = LanPrintBridgeService::crear(std::move(fuentes), _config, _http);
    // The secret is set before the bridge is stored or started, so no other thread can obtain it
    // from here without one.
    bridge->setSecreto(secreto);
    {
        std::lock_guard lock(_mutex);
        // The flag and the pointer change under the same lock, so a start that comes after
        // `dispose` drops its new bridge unstarted instead of storing it.
        if (_disposed) {
            return;
        }
        _bridge = bridge;
    }
    bridge->start();
}

void PrintServerService::dispose() {
    std::shared_ptr<LanPrintBridgeService> bridge;
    {
        std::lock_guard lock(_mutex);
        _disposed = true;
        // The swap empties the member under the lock and the bridge is shut down after it is
        // released, so callers of `bridge()` do not wait for the shutdown. A second call finds
        // nothing to dispose.
        bridge.swap(_bridge);
    }
    if (bridge) {
        bridge->dispose();
    }
}

void PrintServerService::setSecreto(const QByteArray& secreto) {
    if (const auto b = bridge()) {
        b->setSecreto(secreto);
    }
}

// Returns a copy made under the lock; it keeps the bridge object alive even if `dispose` empties
// the member meanwhile. Take one copy and use it throughout, since a second call may return null.
std::shared_ptr<LanPrintBridgeService> PrintServerService::bridge() const {
    std::lock_guard lock(_mutex);
    return _bridge;
}

void PrintServerService::refreshLocalHostState() {
    if (const auto b = bridge()) {
        b->refreshLocalHostState();
    }
}

std::vector<LanDiscoveredHost> PrintServerService::discoveredHosts() const {
    const auto b = bridge();
    return b ? b->discoveredHosts() : std::vector<LanDiscoveredHost>{};
}

std::vector<PrinterConfig> PrintServerService::remotePrinters() const {
    const auto b = bridge();
    return b ? b->remotePrinters() : std::vector<PrinterConfig>{};
}

QString PrintServerService::currentDisplayName() const {
    const auto b = bridge();
    // The idle name is the default resolved from no inputs, so callers get a name without a bridge
    // too.
    return b ? b->currentDisplayName() : lan_print::resolveDefaultDeviceName(std::nullopt, std::nullopt);
}

int PrintServerService::activeHttpPort() const {
    const auto b = bridge();
    // Without a bridge this is the default port constant, not a sign that something listens there;
    // `isServerRunning` tells that.
    return b ? b->activeHttpPort() : lan_print::kPuertoHttp;
}

std::optional<QString> PrintServerService::localLanIp() const {
    const auto b = bridge();
    return b ? b->localLanIp() : std::nullopt;
}

std::optional<QString> PrintServerService::lastServerError() const {
    const auto b = bridge();
    return b ? b->lastServerError() : std::nullopt;
}

bool PrintServerService::isDiscovering() const {
    const auto b = bridge();
    return b && b->isDiscovering();
}

bool PrintServerService::isServerRunning() const {
    const auto b = bridge();
    return b && b->isServerRunning();
}

int PrintServerService::sharedLocalPrintersCount() const {
    const auto b = bridge();
    return b ? b->sharedLocalPrintersCount() : 0;
}

// Looks for another terminal that can reach this network printer and sends the bytes through it.
// False means that no host took the job: no bridge, no host found, or a host that was offline.
// True means that the send returned without an error.
bool PrintServerService::tryFallback(const PrinterConfig& printer, const QByteArray& bytes, QDeadlineTimer deadline) {
    const auto b = bridge();
    if (!b) {
        return false;
    }
    const auto host = b->findBridgeHostForNetworkPrinter(printer.id);
    if (!host) {
        return false;
    }
    try {
        b->sendToLanHost(bytes, host->hostIp, host->hostPort, host->displayLabel(), printer.id, host->deviceId,
                         deadline);
        return true;
    } catch (const ImpresionRechazadaException& error) {
        // A host that could not be reached did not take it; its own refusal is the answer.
        if (error.hostOffline()) {
            return false;
        }
        // Any other rejection goes to the caller, so a host's refusal is not mistaken for having
        // no route.
        throw;
    }
}

// Unlike the fallback, this goes straight to the terminal named in the printer's own record and
// reports every failure by throwing, a missing bridge included.
void PrintServerService::sendToOwner(const PrinterConfig& printer, const QByteArray& bytes, QDeadlineTimer deadline) {
    const auto b = bridge();
    if (!b) {
        throw ImpresionRechazadaException(
            QStringLiteral("Impresión rechazada: el servicio de impresión LAN no está inicializado."), true);
    }
    // The label and the owner's id are trimmed, and absent values go on as empty strings, leaving
    // the bridge to deal with them.
    const QString etiqueta = printer.deviceName.value_or(QString()).trimmed();
    b->sendToLanHost(bytes, printer.hostIp.value_or(QString()), printer.hostPort, etiqueta, printer.id,
                     printer.deviceId.value_or(QString()).trimmed(), deadline);
}

// Uses the same lookup as `tryFallback` but sends nothing, so the host named here can differ from
// the one a later send finds.
std::optional<QString> PrintServerService::bridgeHostFor(const QString& printerId) const {
    const auto b = bridge();
    if (!b) {
        return std::nullopt;
    }
    const auto host = b->findBridgeHostForNetworkPrinter(printerId);
    return host ? std::optional(host->displayLabel()) : std::nullopt;
}

bool PrintServerService::isHostOnline(const QString& deviceId, const QString& printerId) const {
    const auto b = bridge();
    return b && b->isHostOnline(deviceId, printerId);
}

} // namespace korvel::data
