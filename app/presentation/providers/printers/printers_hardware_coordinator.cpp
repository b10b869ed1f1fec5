/*
 * Sends finished print bytes to printers and remembers which printers answer. sendBytes and
 * imprimirBytesEnImpresoraLocal refuse at once what cannot go out and queue the rest; the queue
 * calls back into runJob, which picks direct TCP, the owner terminal through the bridge, or this
 * machine's USB or Bluetooth. The outcomes feed two maps: network reachability by address and
 * port, behind a mutex because workers write it, and local presence by printer id, which workers
 * change only by posting to this object's thread. The status getters read those maps, and for
 * network printers also ask the bridge.
 */
#include "app/presentation/providers/printers/printers_hardware_coordinator.h"

#include "app/data/services/printing/impresion_rechazada_exception.h"

#include <QDebug>
#include <QPromise>
#include <QThread>

namespace korvel::ui {

using data::ImpresionRechazadaException;
using data::PrintResult;
using domain::PrinterConfig;
using domain::PrinterType;

namespace {

// Gives an immediate answer the same future type as a queued job. finish() has to run before the
// local promise dies, because QPromise cancels a future left unfinished.
QFuture<PrintResult> resolved(PrintResult result) {
    QPromise<PrintResult> promise;
    promise.start();
    promise.addResult(result);
    promise.finish();
    return promise.future();
}

// Sets both estado and rechazo, so a reader of either sees the refusal. hostOffline is true only
// for the missing LAN bridge, false for a disabled or unknown printer.
PrintResult refused(const QString& motivo, bool hostOffline) {
    PrintResult result;
    result.estado = PrintResult::Estado::rechazado;
    result.motivo = motivo;
    result.rechazo = true;
    result.hostOffline = hostOffline;
    return result;
}

} // namespace

PrintersHardwareCoordinator::PrintersHardwareCoordinator(Views views,
                                                         std::shared_ptr<data::PrinterTransportDriver> transport,
                                                         platform::LocalStore* store,
                                                         data::PrintJobQueue::Options options, QObject* parent)
    : QObject(parent), _views(std::move(views)), _transport(std::move(transport)) {
    // Built in the body, once _views and _transport are set, because the callback enters runJob,
    // which reads both.
    _queue = new data::PrintJobQueue([this](const PrinterConfig& printer, const QByteArray& bytes,
                                            QDeadlineTimer deadline) { runJob(printer, bytes, deadline); },
                                     store, options, this);
}

// Leaving the queue to QObject's parent-child cleanup would be too late: that runs after this
// class's maps, mutexes and bridge are already destroyed.
PrintersHardwareCoordinator::~PrintersHardwareCoordinator() {
    // Workers report back to this object: let them end before anything here goes.
    delete _queue;
    _queue = nullptr;
}

// Trimming and lower-casing make " Cocina.local " with port 9100 become "cocina.local:9100", so
// printers configured on the same endpoint share one reachability entry.
QString PrintersHardwareCoordinator::networkEndpointKey(const PrinterConfig& printer) {
    return printer.address.trimmed().toLower() + u':' + QString::number(printer.port);
}

QFuture<PrintResult> PrintersHardwareCoordinator::sendBytes(const PrinterConfig& printer, const QByteArray& bytes,
                                                            const Envio& envio) {
    if (!printer.activa) {
        return resolved(refused(
            QStringLiteral("Impresión rechazada: la impresora \"%1\" está desactivada.").arg(printer.name), false));
    }
    // Network printers skip this test because runJob can reach them over TCP without a bridge. An
    // unset isPrinterRemote view also lets the job through; runJob then decides by deviceId.
    if (printer.type != PrinterType::network && _views.isPrinterRemote && _views.isPrinterRemote(printer) &&
        bridge() == nullptr) {
        return resolved(
            refused(QStringLiteral("Impresión rechazada: la impresora \"%1\" es remota pero el servicio LAN "
                                   "no está inicializado.")
                        .arg(printer.name),
                    true));
    }
    data::PrintJobQueue::Solicitud solicitud;
    solicitud.impresora = printer;
    solicitud.bytes = bytes;
    solicitud.descripcion = envio.descripcion;
    solicitud.conservar = envio.conservar;
    solicitud.idNegocio = envio.idNegocio;
    solicitud.idVenta = envio.idVenta;
    solicitud.idOperacion = envio.idOperacion;
    return _queue->enviar(std::move(solicitud));
}

QFuture<PrintResult> PrintersHardwareCoordinator::imprimirBytesEnImpresoraLocal(const QString& printerId,
                                                                                const QByteArray& bytes) {
    // Holds a copy, since the vector returned by the view lives only as long as the loop.
    std::optional<PrinterConfig> target;
    for (const PrinterConfig& printer : _views.localPrinters()) {
        if (printer.id == printerId) {
            target = printer;
            break;
        }
    }
    // Second chance in the full list. A network printer matches whoever owns it, but a USB or
    // Bluetooth one only when it has no owner or belongs here: runJob would otherwise send the job
    // out again through the bridge.
    if (!target) {
        for (const PrinterConfig& printer : _views.allPrinters()) {
            const QString owner = printer.deviceId.value_or(QString());
            if (printer.id == printerId &&
                (printer.type == PrinterType::network || owner.isEmpty() || owner == _views.deviceId)) {
                target = printer;
                break;
            }
        }
    }
    if (!target) {
        qDebug().noquote() << QStringLiteral("[PrintersProvider] Advertencia: Impresora física local con ID %1 no "
                                             "encontrada en este equipo.")
                                  .arg(printerId);
        // Never printed: the sender keeps the job.
        return resolved(refused(QStringLiteral("La impresora no está en este equipo."), false));
    }
    qDebug().noquote() << QStringLiteral("[PrintersProvider] Imprimiendo %1 bytes localmente en %2 (%3)")
                              .arg(bytes.size())
                              .arg(target->name, domain::toWire(target->type));
    data::PrintJobQueue::Solicitud solicitud;
    // This is a copy of the configuration, so forcing activa below changes nothing in the views.
    // The job goes straight to the queue and skips the activa test of sendBytes.
    solicitud.impresora = *target;
    solicitud.impresora.activa = true; // the owner prints what the bridge accepted
    solicitud.bytes = bytes;
    solicitud.conservar = false; // the sending terminal keeps it
    return _queue->enviar(std::move(solicitud));
}

// Runs on a queue worker. Failure leaves as an exception; a normal return is the only sign of
// success. `report` holds a reference to printer, so it must not outlive this call.
void PrintersHardwareCoordinator::runJob(const PrinterConfig& printer, const QByteArray& bytes,
                                         QDeadlineTimer deadline) {
    // Straight from this worker: the GUI thread hears of it only when the printer's state changed.
    const auto report = [this, &printer](bool reachable) { reportNetworkPrinterReachability(printer, reachable); };
    if (printer.type == PrinterType::network) {
        try {
            data::PrinterTransportDriver::sendToNetworkPrinter(printer.address, printer.port, bytes, deadline);
            report(true);
        } catch (const data::PrinterConnectionError& error) {
            // Recorded before the bridge is tried, because the map describes the direct path only.
            // If the bridge then prints the job, the endpoint still reads false. Other exception
            // types pass by without touching the map.
            report(false);
            // A job that may have printed is never offered to another route.
            const std::shared_ptr<PrintBridgeRoute> bridge = this->bridge();
            // tryFallback comes last because it is the step that may print; the tests before it
            // must all hold first.
            if (!error.mayHavePrinted() && bridge != nullptr && !deadline.hasExpired() &&
                bridge->tryFallback(printer, bytes, deadline)) {
                return;
            }
            // Rethrows the direct connection error when the bridge was not used or returned false.
            throw;
        }
        return;
    }
    // A blank owner counts as this terminal, so a printer without deviceId falls through to the
    // local USB or Bluetooth path.
    const QString owner = printer.deviceId.value_or(QString()).trimmed();
    if (!owner.isEmpty() && owner != _views.deviceId) {
        const std::shared_ptr<PrintBridgeRoute> bridge = this->bridge();
        // Tested again although sendBytes did: setBridge may have changed the route while the job
        // waited. The local shared_ptr keeps the route alive during the send even if it is
        // replaced meanwhile.
        if (bridge == nullptr) {
            throw ImpresionRechazadaException(
                QStringLiteral("Impresión rechazada: la impresora \"%1\" es remota pero el servicio LAN no está "
                               "inicializado.")
                    .arg(printer.name),
                true);
        }
        bridge->sendToOwner(printer, bytes, deadline);
        return;
    }
    // Copied because the posted lambdas can run after this call, and its printer reference, have
    // ended.
    const QString id = printer.id;
    try {
        if (printer.type == PrinterType::bluetooth) {
            _transport->sendToBluetoothPrinter(printer.address, bytes);
        } else {
            _transport->sendToUsbPrinter(printer.address, printer.name, bytes);
        }
        // Posted, not called, because _localHardwareStatus has no mutex and belongs to this
        // object's thread.
        QMetaObject::invokeMethod(this, [this, id] { setLocalHardwareStatus(id, true); });
    } catch (const ImpresionRechazadaException& error) {
        // Only a rejection flagged hostOffline marks the printer absent. Any other failure leaves
        // the last known presence as it was.
        if (error.hostOffline()) {
            QMetaObject::invokeMethod(this, [this, id] { setLocalHardwareStatus(id, false); });
        }
        throw;
    }
}

// With prefijo "Fallo", fallidas Cocina and Barra, and impresas Caja, the text is "Impreso en
// Caja. Fallo: Cocina, Barra. Verifica que esté encendida y conectada." If rechazos has entries,
// prefijo and fallidas are left out.
QString PrintersHardwareCoordinator::formatPrintFailureMessage(const QString& prefijo, const QStringList& fallidas,
                                                               const QStringList& impresas,
                                                               const QStringList& rechazos) {
    const QString detalle = !rechazos.isEmpty() ? rechazos.join(QStringLiteral(" · "))
                                                : prefijo + QStringLiteral(": ") + fallidas.join(QStringLiteral(", ")) +
                                                      QStringLiteral(". Verifica que esté encendida y conectada.");
    if (!impresas.isEmpty()) {
        return QStringLiteral("Impreso en ") + impresas.join(QStringLiteral(", ")) + QStringLiteral(". ") + detalle;
    }
    return detalle;
}

void PrintersHardwareCoordinator::reportNetworkPrinterReachability(const PrinterConfig& printer, bool reachable) {
    if (printer.type != PrinterType::network || printer.address.trimmed().isEmpty()) {
        return;
    }
    const QString key = networkEndpointKey(printer);
    // Carried out of the locked block so that notify runs unlocked: a view that calls
    // getNetworkPrinterStatus would otherwise wait on the mutex its own thread holds.
    bool changed = false;
    {
        std::lock_guard lock(_reachabilityMutex);
        const auto previous = _networkReachability.constFind(key);
        // A first report counts as a change even when it is false, since unknown and offline are
        // different states.
        changed = previous == _networkReachability.cend() || *previous != reachable;
        if (changed) {
            _networkReachability.insert(key, reachable);
        }
    }
    if (!changed || !_views.notify) {
        return;
    }
    if (QThread::currentThread() == thread()) {
        _views.notify();
    } else {
        QMetaObject::invokeMethod(this, [this] { _views.notify(); });
    }
}

std::optional<bool> PrintersHardwareCoordinator::getNetworkPrinterStatus(const PrinterConfig& printer) const {
    if (printer.type != PrinterType::network || printer.address.trimmed().isEmpty()) {
        return std::nullopt;
    }
    std::lock_guard lock(_reachabilityMutex);
    const auto found = _networkReachability.constFind(networkEndpointKey(printer));
    if (found == _networkReachability.cend()) {
        return std::nullopt;
    }
    return *found;
}

// A direct connection wins, then a bridge host, and only then does a stored failure count. With
// false stored and a host available the answer is hostBridgedOnline. An empty `stored` equals
// neither true nor false, so it ends as unknown.
NetworkPrinterReachabilityMode
PrintersHardwareCoordinator::getNetworkReachabilityMode(const PrinterConfig& printer) const {
    if (printer.type != PrinterType::network) {
        return NetworkPrinterReachabilityMode::unknown;
    }
    const std::optional<bool> stored = getNetworkPrinterStatus(printer);
    if (stored == true) {
        return NetworkPrinterReachabilityMode::directOnline;
    }
    if (const auto route = bridge(); route != nullptr && route->bridgeHostFor(printer.id)) {
        return NetworkPrinterReachabilityMode::hostBridgedOnline;
    }
    if (stored == false) {
        return NetworkPrinterReachabilityMode::offline;
    }
    return NetworkPrinterReachabilityMode::unknown;
}

// Unknown counts as online, so a printer not yet probed is not shown as down. Printers that are
// not network ones also give true.
bool PrintersHardwareCoordinator::isNetworkPrinterOnline(const PrinterConfig& printer) const {
    return getNetworkReachabilityMode(printer) != NetworkPrinterReachabilityMode::offline;
}

std::optional<QString> PrintersHardwareCoordinator::getNetworkBridgeHostLabel(const PrinterConfig& printer) const {
    const auto route = bridge();
    return route == nullptr ? std::nullopt : route->bridgeHostFor(printer.id);
}

void PrintersHardwareCoordinator::setBridge(std::shared_ptr<PrintBridgeRoute> route) {
    std::lock_guard lock(_bridgeMutex);
    _bridge = std::move(route);
}

// Returns a copy taken under the lock; callers should test and use that one copy, not call
// bridge() twice.
std::shared_ptr<PrintBridgeRoute> PrintersHardwareCoordinator::bridge() const {
    std::lock_guard lock(_bridgeMutex);
    return _bridge;
}

// Reads without a lock, so it must stay on the GUI thread, where setLocalHardwareStatus is posted.
std::optional<bool> PrintersHardwareCoordinator::getLocalHardwareStatus(const PrinterConfig& printer) const {
    if (printer.type == PrinterType::network) {
        return std::nullopt;
    }
    const auto found = _localHardwareStatus.constFind(printer.id);
    if (found == _localHardwareStatus.cend()) {
        return std::nullopt;
    }
    return *found;
}

// Repeating a known value returns early, so a run of successful jobs gives one notice and not one
// per ticket.
void PrintersHardwareCoordinator::setLocalHardwareStatus(const QString& printerId, bool present) {
    const auto found = _localHardwareStatus.constFind(printerId);
    if (found != _localHardwareStatus.cend() && *found == present) {
        return;
    }
    _localHardwareStatus.insert(printerId, present);
    if (_views.notify) {
        _views.notify();
    }
}

// Printers with no stored result are left out, not reported as false. Two printers on one endpoint
// each get an entry. The lock is held for the whole loop, so getNetworkPrinterStatus, which takes
// the same mutex, must not be called inside it.
QMap<QString, bool>
PrintersHardwareCoordinator::getNetworkReachabilityByPrinterId(const std::vector<PrinterConfig>& printers) const {
    QMap<QString, bool> out;
    std::lock_guard lock(_reachabilityMutex);
    for (const PrinterConfig& printer : printers) {
        if (printer.type != PrinterType::network || !printer.activa || printer.address.trimmed().isEmpty()) {
            continue;
        }
        const auto found = _networkReachability.constFind(networkEndpointKey(printer));
        if (found != _networkReachability.cend()) {
            out.insert(printer.id, *found);
        }
    }
    return out;
}

// Sends endpoints back to unknown without a notice; the next report on each then counts as a
// change.
void PrintersHardwareCoordinator::clearNetworkReachability() {
    std::lock_guard lock(_reachabilityMutex);
    _networkReachability.clear();
}

} // namespace korvel::ui
