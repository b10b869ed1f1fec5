#pragma once

#include "app/data/services/printing/print_job_queue.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/presentation/providers/printers/print_bridge_route.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace korvel::platform {
class LocalStore;
}

namespace korvel::ui {

// How this terminal sees a network printer.
enum class NetworkPrinterReachabilityMode {
    unknown,
    directOnline,
    hostBridgedOnline,
    offline,
};

// What a print request says about itself besides the bytes.
struct EnvioImpresion {
    QString descripcion;
    // False for test pages and bare drawer pulses: nothing to keep when they fail.
    bool conservar = true;
    QString idNegocio;
    std::optional<QString> idVenta; // a customer receipt: marks its sale printed when it prints
};

// Where every finished byte stream meets a printer: chooses the route (TCP from here, this PC's USB or
// Bluetooth, another terminal's printer through the print bridge), queues jobs per physical printer and
// keeps the last known reachability of network printers and presence of local ones. GUI thread.
class PrintersHardwareCoordinator : public QObject {
    Q_OBJECT
public:
    struct Views {
        std::function<std::vector<domain::PrinterConfig>()> localPrinters;
        std::function<std::vector<domain::PrinterConfig>()> allPrinters;
        std::function<bool(const domain::PrinterConfig&)> isPrinterRemote;
        std::function<void()> notify;
        QString deviceId;
    };

    using Envio = EnvioImpresion;

    PrintersHardwareCoordinator(Views views, std::shared_ptr<data::PrinterTransportDriver> transport,
                                platform::LocalStore* store, data::PrintJobQueue::Options options = {},
                                QObject* parent = nullptr);
    ~PrintersHardwareCoordinator() override;

    // Until the local-network print bridge exists there is none: no fallback, remote printers refused.
    void setBridge(std::shared_ptr<PrintBridgeRoute> bridge) { _bridge = std::move(bridge); }

    // Returns at once; the future never fails (see data::PrintResult).
    QFuture<data::PrintResult> sendBytes(const domain::PrinterConfig& printer, const QByteArray& bytes,
                                         const Envio& envio = {});
    // A job that arrived through the print bridge for a printer of this terminal.
    QFuture<data::PrintResult> imprimirBytesEnImpresoraLocal(const QString& printerId, const QByteArray& bytes);

    // "Impreso en <names>. <detail>" or the detail alone; rejections replace the connection detail.
    static QString formatPrintFailureMessage(const QString& prefijo, const QStringList& fallidas,
                                             const QStringList& impresas, const QStringList& rechazos);

    // Any thread; the views are notified on the GUI thread when the state changed.
    void reportNetworkPrinterReachability(const domain::PrinterConfig& printer, bool reachable);
    std::optional<bool> getNetworkPrinterStatus(const domain::PrinterConfig& printer) const;
    NetworkPrinterReachabilityMode getNetworkReachabilityMode(const domain::PrinterConfig& printer) const;
    bool isNetworkPrinterOnline(const domain::PrinterConfig& printer) const;
    std::optional<QString> getNetworkBridgeHostLabel(const domain::PrinterConfig& printer) const;
    std::optional<bool> getLocalHardwareStatus(const domain::PrinterConfig& printer) const;
    QMap<QString, bool> getNetworkReachabilityByPrinterId(const std::vector<domain::PrinterConfig>& printers) const;
    void clearNetworkReachability();
    void setLocalHardwareStatus(const QString& printerId, bool present);

    data::PrintJobQueue* cola() const { return _queue; }
    static QString networkEndpointKey(const domain::PrinterConfig& printer);

private:
    void runJob(const domain::PrinterConfig& printer, const QByteArray& bytes, QDeadlineTimer deadline);

    Views _views;
    std::shared_ptr<data::PrinterTransportDriver> _transport;
    std::shared_ptr<PrintBridgeRoute> _bridge;
    data::PrintJobQueue* _queue = nullptr;
    // Written by the print workers as well as the GUI thread.
    mutable std::mutex _reachabilityMutex;
    QHash<QString, bool> _networkReachability;
    QHash<QString, bool> _localHardwareStatus;
};

} // namespace korvel::ui
