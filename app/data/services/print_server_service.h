#pragma once

#include "app/data/services/lan_sync/lan_network_config.h"
#include "app/data/services/printing/lan_print_bridge_service.h"
#include "app/data/services/printing/print_bridge_route.h"

#include <QString>

#include <memory>

namespace korvel::platform {
class HttpClient;
}

namespace korvel::data {

// The local-network print bridge of the business the printers state holder works for: creates the one
// bridge, hands it the holder's lists and local printing, and is the hardware coordinator's route to the
// other terminals' printers. Queries answer their idle value without a bridge. The route's calls come from
// print workers; the rest from the GUI thread.
class PrintServerService : public PrintBridgeRoute {
public:
    using Fuentes = LanPrintBridgeService::Entradas;

    PrintServerService(QString idNegocio, QString deviceId, LanNetworkConfig config,
                       std::shared_ptr<platform::HttpClient> http);
    ~PrintServerService() override;

    const QString& idNegocio() const { return _idNegocio; }
    // Creates the bridge over `fuentes` (its business and device ids are this service's) and starts it.
    void start(Fuentes fuentes, const QByteArray& secreto);
    void dispose();
    void setSecreto(const QByteArray& secreto);
    // The running bridge, if any (shared: a discovery or a send in flight keeps it).
    std::shared_ptr<LanPrintBridgeService> bridge() const;

    void refreshLocalHostState();
    std::vector<LanDiscoveredHost> discoveredHosts() const;
    std::vector<domain::PrinterConfig> remotePrinters() const;
    QString currentDisplayName() const;
    int activeHttpPort() const;
    std::optional<QString> localLanIp() const;
    std::optional<QString> lastServerError() const;
    bool isDiscovering() const;
    bool isServerRunning() const;
    int sharedLocalPrintersCount() const;

    // PrintBridgeRoute
    bool tryFallback(const domain::PrinterConfig& printer, const QByteArray& bytes, QDeadlineTimer deadline) override;
    void sendToOwner(const domain::PrinterConfig& printer, const QByteArray& bytes, QDeadlineTimer deadline) override;
    std::optional<QString> bridgeHostFor(const QString& printerId) const override;
    bool isHostOnline(const QString& deviceId, const QString& printerId) const override;

private:
    QString _idNegocio;
    QString _deviceId;
    LanNetworkConfig _config;
    std::shared_ptr<platform::HttpClient> _http;
    mutable std::mutex _mutex;
    std::shared_ptr<LanPrintBridgeService> _bridge;
    bool _disposed = false;
};

} // namespace korvel::data
