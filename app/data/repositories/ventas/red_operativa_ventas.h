#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

namespace korvel::data {

class LanSyncControl;
class RtdbSignalsService;
class SyncManager;

// What the sales repository asks of the device's connectivity and of the replay. Callable from any thread:
// the repository's calls block, so they run on workers.
class RedOperativaVentas {
public:
    virtual ~RedOperativaVentas() = default;

    // The sync manager reports the device online.
    virtual bool enLinea() const = 0;
    // The local-network sync is not dormant (serving as hub or working through one).
    virtual bool lanActiva() const = 0;
    // The realtime signal channel reports its connection live.
    virtual bool conexionEnVivo() const = 0;

    // Recount of the queued sales; an operation just fell back to the queue; replay soon. Each starts the
    // work and returns at once.
    virtual void actualizarPendientes() = 0;
    virtual void avisarCaidaDeRed(const QString& idNegocio) = 0;
    virtual void reintentoRapido(std::chrono::milliseconds espera) = 0;
};

// The gate over the app's sync manager, realtime signal service and local-network control. Mirrors the two
// GUI-thread flags into atomics as they change, and posts the replay requests to the sync manager's thread.
// Create it on the GUI thread. A missing collaborator reads as online / dormant / live.
class RedOperativaDeSync : public QObject, public RedOperativaVentas {
    Q_OBJECT

public:
    RedOperativaDeSync(SyncManager* sync, RtdbSignalsService* senales, std::shared_ptr<LanSyncControl> lan,
                       QObject* parent = nullptr);

    bool enLinea() const override { return _enLinea.load(); }
    bool lanActiva() const override;
    bool conexionEnVivo() const override { return _enVivo.load(); }
    void actualizarPendientes() override;
    void avisarCaidaDeRed(const QString& idNegocio) override;
    void reintentoRapido(std::chrono::milliseconds espera) override;

private:
    QPointer<SyncManager> _sync;
    std::shared_ptr<LanSyncControl> _lan;
    std::atomic<bool> _enLinea{true};
    std::atomic<bool> _enVivo{true};
};

} // namespace korvel::data
