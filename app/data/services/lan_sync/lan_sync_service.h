#pragma once

#include "app/core/utils/escritorio.h"
#include "app/data/services/lan_sync/lan_network_config.h"
#include "app/data/services/lan_sync/lan_sync_codec.h"
#include "app/data/services/lan_sync/lan_sync_event.h"
#include "app/data/services/sync/sync_remotes.h"
#include "app/domain/entities/kds/ticket_kds.h"

#include <QMap>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QThread;

namespace korvel::data {

class LanSyncMotor;

// Keeps the terminals of one business exchanging orders and kitchen tickets over the local network while
// the internet is down: discovers the business's hubs, joins a verified one or becomes the hub, relays
// signed events and keeps the kitchen tickets that travel this way. Everything network-side runs on the
// service's own thread, which owns its sockets and timers; the calls below may come from any thread and
// return at once. Event handlers run on the service's thread.
class LanSyncService : public LanSyncControl, public LanEventPublisher, public LanSyncEventStream {
public:
    explicit LanSyncService(LanNetworkConfig config, QString deviceName = core::nombreEquipoGenerico());
    ~LanSyncService() override;

    LanSyncService(const LanSyncService&) = delete;
    LanSyncService& operator=(const LanSyncService&) = delete;

    // The business's secret from the backend; without it the terminal does not take part.
    void setSecreto(const QByteArray& secreto);

    // LanSyncControl
    bool isActive() const override { return role() != LanSyncRole::dormant; }
    void configureNegocio(const QString& idNegocio) override;
    void activateOfflineMode() override;
    void deactivateToOnlineMode(const QMap<QString, QString>& foliosOficiales) override;

    // LanEventPublisher
    void publishEvent(const QString& entityId, const core::json::Json& payload, const QString& tipo) override;
    // The same with the event as published as the result (none while dormant or without a business).
    // Blocks until the service's thread made it; not for the service's own thread.
    std::optional<LanSyncEvent> publish(const QString& entityId, const core::json::Json& payload,
                                        LanSyncEventType tipo);

    // LanSyncEventStream
    core::Subscription events(std::function<void(const LanSyncEvent&)> alRecibir) override;
    // Lists of the LAN-held kitchen tickets after every change.
    core::Subscription kdsTicketsStream(std::function<void(const QList<domain::TicketKds>&)> alCambiar);

    LanSyncRole role() const { return role_.load(); }
    bool isHub() const { return role() == LanSyncRole::hub; }
    qint64 appliedEventCount() const { return aplicados_.load(); }
    std::optional<LanSyncHubInfo> currentHub() const;
    QString deviceId() const { return deviceId_; }
    // The business last given to `configureNegocio`.
    QString idNegocio() const;
    // Held tickets, delivered ones left out, oldest first.
    QList<domain::TicketKds> currentKdsTickets() const;
    // The highest sequence number seen from any hub, or given as hub.
    qint64 lastSeenSeq() const;
    const LanNetworkConfig& config() const { return config_; }

    // Stops every network activity; later calls do nothing. Also run by the destructor.
    void dispose();

    // The live service, for the kitchen feed.
    static LanSyncService* activeInstance();
    static void setActiveInstance(LanSyncService* servicio);

private:
    friend class LanSyncMotor;

    void entregar(const LanSyncEvent& evento);
    void emitirTickets(const QList<domain::TicketKds>& tickets);

    const LanNetworkConfig config_;
    const QString deviceId_;
    std::atomic<LanSyncRole> role_{LanSyncRole::dormant};
    std::atomic<qint64> aplicados_{0};
    std::atomic<bool> disposed_{false};

    // A lock of the project's own: a contended QMutex waits inside Qt, out of the thread checker's sight.
    mutable std::mutex mutex_;
    std::optional<LanSyncHubInfo> hub_;
    QString idNegocio_;
    QList<domain::TicketKds> tickets_;
    qint64 ultimoSeq_ = 0;
    std::map<quint64, std::function<void(const LanSyncEvent&)>> oyentes_;
    std::map<quint64, std::function<void(const QList<domain::TicketKds>&)>> oyentesKds_;
    quint64 siguienteOyente_ = 1;
    // Whether this service still stands, for subscriptions that outlive it (a provider torn down after it):
    // they end without touching it.
    struct Vida {
        std::mutex mutex;
        bool viva = true;
    };
    const std::shared_ptr<Vida> vida_ = std::make_shared<Vida>();

    QThread* hilo_ = nullptr;
    LanSyncMotor* motor_ = nullptr;
};

} // namespace korvel::data
