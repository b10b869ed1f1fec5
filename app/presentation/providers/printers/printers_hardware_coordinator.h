#pragma once

#include "app/data/services/printing/print_bridge_route.h"
#include "app/data/services/printing/print_job_queue.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/platform/printers/busqueda_bluetooth.h"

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

using data::PrintBridgeRoute;

// How this terminal sees a network printer.
enum class NetworkPrinterReachabilityMode {
    unknown,
    directOnline,
    hostBridgedOnline,
    offline,
};

// What a test page says besides the printer (all optional).
struct PruebaImpresion {
    std::optional<QString> titulo; // "PRUEBA DE CONEXION" when absent
    std::optional<QString> empleadoNombre;
    // true: the kitchen printer covers the whole menu; false: only what is assigned.
    std::optional<bool> todoElMenu;
    QStringList productosAsignados;
    QStringList categoriasAsignadas;
    int productosHuerfanosCount = 0;
    int categoriasHuerfanasCount = 0;
};

// A printer found by a scan: its name and address (a Bluetooth address, a USB identifier or the name of a
// printer of the operating system's list).
struct DispositivoEncontrado {
    QString name;
    QString address;
};

// What a print request says about itself besides the bytes.
struct EnvioImpresion {
    QString descripcion;
    // False for test pages and bare drawer pulses: nothing to keep when they fail.
    bool conservar = true;
    QString idNegocio;
    std::optional<QString> idVenta;     // a customer receipt: marks its sale printed when it prints
    std::optional<QString> idOperacion; // one ticket per operation and printer, however often it is sent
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

    // Without a print bridge there is no fallback and remote printers are refused.
    void setBridge(std::shared_ptr<PrintBridgeRoute> bridge);
    std::shared_ptr<PrintBridgeRoute> bridge() const;

    // Whether a network printer answers on its port within the time-out (blocking; tests fake it).
    using NetworkProbe = std::function<bool(const QString& address, int port, int timeoutMs)>;
    void setNetworkProbe(NetworkProbe probe) { _networkProbe = std::move(probe); }
    static bool _defaultNetworkProbe(const QString& address, int port, int timeoutMs);
    static constexpr int kNetworkProbeMs = 900;

    // One probe per endpoint of the active network printers, all at once; the results are written together
    // with one notice. Never fails.
    QFuture<void> probeNetworkPrinters(const std::vector<domain::PrinterConfig>& printers);
    // The presence of this terminal's active USB and Bluetooth printers.
    QFuture<void> probeLocalHardwarePrinters(const std::vector<domain::PrinterConfig>& printers);

    // The connection test page on `printer`; fails exactly as sendBytes does.
    QFuture<data::PrintResult> sendTestPrint(const domain::PrinterConfig& printer, const PruebaImpresion& prueba = {});
    static QByteArray buildTestPage(const domain::PrinterConfig& printer, const PruebaImpresion& prueba,
                                    const QDateTime& ahora);
    static QString normalizeText(const QString& text);

    // Scans for printers while the printer form is open: the operating system's printer list for USB (the
    // spooler's printers, or the USB printer devices), the Bluetooth search for Bluetooth. A search that could
    // not run ends the scan with its reason in `scanError`.
    void startUsbScan();
    void startBluetoothScan();
    void stopBluetoothScan();
    bool isScanning() const { return _isScanning; }
    const QString& scanError() const { return _scanError; }
    const std::vector<DispositivoEncontrado>& scanResults() const { return _scanResults; }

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
    void startScan(int ms);
    void notify();

    Views _views;
    std::shared_ptr<data::PrinterTransportDriver> _transport;
    mutable std::mutex _bridgeMutex;
    std::shared_ptr<PrintBridgeRoute> _bridge;
    NetworkProbe _networkProbe = &PrintersHardwareCoordinator::_defaultNetworkProbe;
    bool _isScanning = false;
    std::vector<DispositivoEncontrado> _scanResults;
    QString _scanError;
    std::unique_ptr<platform::BusquedaBluetooth> _busquedaBluetooth;
    quint64 _scanGeneration = 0;
    data::PrintJobQueue* _queue = nullptr;
    // Written by the print workers as well as the GUI thread.
    mutable std::mutex _reachabilityMutex;
    QHash<QString, bool> _networkReachability;
    QHash<QString, bool> _localHardwareStatus;
};

} // namespace korvel::ui
