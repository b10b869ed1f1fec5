#pragma once

#include "app/data/services/lan_sync/lan_network_config.h"
#include "app/data/services/lan_sync/lan_request_verifier.h"
#include "app/data/services/printing/lan_print_bridge_protocol.h"
#include "app/data/services/printing/print_job_queue.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFuture>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QTimer;
class QUdpSocket;

namespace korvel::platform {
class HttpClient;
}

namespace korvel::data {

class LanHttpServer;
struct LanHttpRequest;
struct LanHttpResponse;

// The local-network print bridge of one business: the host side lends this terminal's USB and Bluetooth
// printers (and its view of the network printers) to the business's other terminals over HTTP, with a UDP
// discovery responder; the client side finds and verifies the other hosts, keeps their registry and sends
// jobs to them. Every request is signed with the business's key (method, target, time, nonce and body
// digest); unsigned, stale or replayed ones are refused, and a host is recorded only after it proved it holds
// the key. Addresses, ports and interfaces come from the LAN settings.
//
// The host side and the registry's notifications live on the object's (GUI) thread; the client calls that
// block (discovery, probes, sends) are for worker threads and are thread-safe.
class LanPrintBridgeService : public QObject, public std::enable_shared_from_this<LanPrintBridgeService> {
    Q_OBJECT
public:
    struct Entradas {
        QString idNegocio;
        QString deviceId;
        std::function<std::vector<domain::PrinterConfig>()> readLocalPrinters;
        // Prints a job that arrived for a printer of this terminal.
        std::function<QFuture<PrintResult>(const QString& printerId, const QByteArray& bytes)> printLocally;
        std::function<std::optional<QString>()> readStationName;
        std::function<QMap<QString, bool>()> readNetworkReachability;
        // Something screens show has changed (called on the object's thread).
        std::function<void()> onChanged;
    };

    static constexpr int kDescubrimientoMs = 900;
    static constexpr int kDescubrimientoEnvioMs = 800;
    static constexpr int kRafagaMs = 220;
    static constexpr int kSondeoMs = 1200;
    static constexpr int kSondeoConocidosMs = 1100;
    static constexpr int kConexionMs = 3000;
    static constexpr int kReintentoSocketsMs = 5000;
    static constexpr int kSondeoSubredMs = 350;

    LanPrintBridgeService(Entradas entradas, LanNetworkConfig config, std::shared_ptr<platform::HttpClient> http,
                          QObject* parent = nullptr);
    ~LanPrintBridgeService() override;

    // A shared bridge whose last owner may let go on a worker thread: it is then deleted on its own thread.
    static std::shared_ptr<LanPrintBridgeService> crear(Entradas entradas, LanNetworkConfig config,
                                                        std::shared_ptr<platform::HttpClient> http);

    // The business's secret from the backend; without it nothing is answered or sent. Never logged.
    void setSecreto(const QByteArray& secreto);
    bool tieneClave() const;
    // The interfaces the LAN address and broadcast targets are read from (tests inject them).
    void setInterfaces(std::function<std::vector<LanInterfaz>()> interfaces);

    // Host side (object's thread).
    void start();
    void refreshLocalHostState();
    void dispose();
    bool disposed() const { return _disposed.load(); }
    QString currentDisplayName() const;
    int sharedLocalPrintersCount() const;
    std::vector<domain::PrinterConfig> sharedLocalPrinters() const;
    int activeHttpPort() const { return _activeHttpPort.load(); }
    std::optional<QString> localLanIp() const;
    std::optional<QString> lastServerError() const { return _lastServerError; }
    bool isServerRunning() const { return _httpServer != nullptr; }
    bool isDiscoveryResponderRunning() const { return _udpResponder != nullptr; }
    std::optional<QString> hostName() const;

    // Client side. The blocking calls run on the calling (worker) thread.
    QFuture<std::vector<LanDiscoveredHost>> discoverHosts(int timeoutMs = kDescubrimientoMs);
    std::vector<LanDiscoveredHost> discoverHostsBlocking(int timeoutMs);
    std::optional<LanDiscoveredHost> probeHostHealth(const QString& address, int port, int timeoutMs = kSondeoMs);
    void probeKnownRemotePrinters(const std::vector<domain::PrinterConfig>& printers);
    void markAllHostsOffline();
    void removeRemotePrinter(const QString& printerId);
    bool isHostOnline(const QString& deviceId, const QString& printerId = {}) const;
    std::vector<LanDiscoveredHost> onlineHosts() const;
    std::vector<LanDiscoveredHost> getPreferredBridgeHosts() const;
    std::optional<LanDiscoveredHost> findBridgeHostForNetworkPrinter(const QString& printerId) const;
    std::optional<LanEndpoint> resolveHostEndpoint(const QString& hostDeviceId, const QString& printerId,
                                                   const QString& fallbackHostIp = {},
                                                   std::optional<int> fallbackHostPort = std::nullopt) const;
    // Completes once the host printed; throws ImpresionRechazadaException (refused, or host not found or
    // not reached) or PrinterConnectionError with mayHavePrinted once the job may have left. Every step is
    // bounded by `deadline`.
    void sendToLanHost(const QByteArray& bytes, const QString& fallbackHostIp, std::optional<int> fallbackHostPort,
                       const QString& hostLabel, const QString& printerId, const QString& hostDeviceId,
                       QDeadlineTimer deadline);
    std::vector<domain::PrinterConfig> remotePrinters() const;
    std::vector<LanDiscoveredHost> discoveredHosts() const;
    bool isDiscovering() const { return _discovering.load() > 0; }

    // The network printers answering on this terminal's subnet (blocking; the probe is a TCP connect).
    std::vector<LanEndpoint> discoverNetworkPrintersInSubnet(std::optional<int> extraPort) const;

private:
    struct Registro;

    void ensureServerState();
    void startUdpResponder();
    void handleDiscoveryDatagrams();
    void handleHttpRequest(const LanHttpRequest& request, std::function<void(const LanHttpResponse&)> responder);
    bool peticionFirmada(const LanHttpRequest& request);
    core::json::Json buildHealthPayload() const;
    std::optional<QString> computeLocalLanIp() const;
    QStringList broadcastTargets() const;
    void upsertDiscoveredHost(const LanDiscoveredHost& host);
    // Under the lock; true when the published list changed.
    bool rebuildRemotePrintersLocked();
    void notifyChanged();
    // A discovery for a send: waits for the one under way, else runs one, within `ms`.
    void descubrirParaEnvio(int ms, const QDeadlineTimer& deadline);
    QByteArray clave() const;
    void postPrintBytes(const LanEndpoint& endpoint, const QString& printerId, const QByteArray& bytes,
                        const QString& label, QDeadlineTimer deadline);

    Entradas _entradas;
    LanNetworkConfig _config;
    std::shared_ptr<platform::HttpClient> _http;
    std::function<std::vector<LanInterfaz>()> _interfaces;
    LanRequestVerifier _verificador; // object's thread
    std::atomic<bool> _disposed{false};
    LanHttpServer* _httpServer = nullptr;
    QUdpSocket* _udpResponder = nullptr;
    QTimer* _reintento = nullptr;
    std::atomic<int> _activeHttpPort{lan_print::kPuertoHttp};
    std::optional<QString> _lastServerError;
    std::atomic<int> _discovering{0};
    std::condition_variable _finDescubrimiento; // with _mutex

    mutable std::mutex _mutex; // the key, the LAN address and the registry
    QByteArray _clave;
    std::optional<QString> _localLanIp;
    std::vector<std::pair<QString, LanDiscoveredHost>> _hosts; // by first recording
    QHash<QString, bool> _hostOnline;
    std::vector<domain::PrinterConfig> _remotePrinters;
    std::optional<QString> _remotePrintersSignature;
};

} // namespace korvel::data
