#pragma once

#include "app/core/utils/subscription.h"
#include "app/core/utils/temporizador.h"
#include "app/data/services/sync/sync_remotes.h"

#include <QFuture>
#include <QMap>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace korvel::domain {
class CortesCajaRepository;
}
namespace korvel::platform {
class Preferences;
}

namespace korvel::data {

class ClientesLocalDataSource;
class MutacionesLocalDataSource;
class RegistrosAparcadosLocalDataSource;
class RtdbSignalsService;
class VentasLocalDataSource;
struct RegistroAparcadoCache;

// The device's replayer of the work stored while the backend was unreachable: queued sales and charges,
// cash records (through the cash repository) and operational changes, each sent once. A record leaves its
// queue only on the backend's confirmation, or set aside for an administrator when the backend refuses it
// for good. Passes run one at a time on one worker thread; timers and the observable values live on the
// GUI thread, where this object must be used.
class SyncManager : public QObject {
    Q_OBJECT

public:
    struct Colaboradores {
        std::shared_ptr<VentasLocalDataSource> ventasLocal;
        std::shared_ptr<MutacionesLocalDataSource> mutaciones;
        std::shared_ptr<RegistrosAparcadosLocalDataSource> aparcados;
        std::shared_ptr<platform::Preferences> preferences;
        // Each of these may be missing: the records it would replay stay queued.
        std::shared_ptr<VentasSyncRemote> ventas;
        std::shared_ptr<KdsSyncFeed> kds;
        std::shared_ptr<domain::CortesCajaRepository> cortesCaja;
        std::shared_ptr<ClientesLocalDataSource> clientesLocal;
        std::shared_ptr<ClientesSyncRemote> clientes;
        std::shared_ptr<MesasSyncRemote> mesas;
        std::shared_ptr<ActividadSyncRemote> actividad;
        std::shared_ptr<ErpSyncRemote> erp;
        std::shared_ptr<LanSyncControl> lan;
        std::shared_ptr<RtdbSignalsService> senales;
    };

    // Limits of one pass: each call has its own, a sequence a deadline checked between its calls.
    struct Tiempos {
        std::chrono::milliseconds periodico{15000};
        std::chrono::milliseconds reintentoRapido{6000};
        std::chrono::milliseconds sesionOperador{8000};
        std::chrono::milliseconds reconciliacionCliente{10000};
        std::chrono::milliseconds crearPedido{12000};
        std::chrono::milliseconds leerVenta{8000};
        std::chrono::milliseconds cobrar{12000};
        std::chrono::milliseconds publicarKds{4000};
        std::chrono::milliseconds entregadoKds{3000};
        std::chrono::milliseconds mutaciones{15000};
        core::FabricaTemporizadores temporizadores = core::temporizadorQt;
        std::function<std::chrono::steady_clock::time_point()> reloj = [] { return std::chrono::steady_clock::now(); };
    };

    // Asks the operator-session holder for a valid operator session within the limit; false defers the pass.
    // Called on the worker thread.
    using EnsureOperatorSession = std::function<bool(std::chrono::milliseconds limite)>;
    // Ends the operator's session with the message; called on the GUI thread.
    using OnSessionRevoked = std::function<void(const QString& mensaje)>;

    // What one pass did.
    struct ResultadoPase {
        // False when dropped (a pass running, offline) or skipped for want of pending work.
        bool ejecutado = false;
        bool sinPendientes = false;
        // The operator's session was not ready: nothing was replayed.
        bool diferido = false;
        int ventasSincronizadas = 0;
        // A record was set aside during the pass.
        bool apartados = false;
        bool mutacionesReplicadas = false;
        bool revocado = false;
        QMap<QString, QString> foliosOficiales;
        bool quedanPendientes = false;
        int pendientes = 0;
    };

    static const QString kMensajeRevocado;

    // The state a pass shares with the worker thread (defined beside the pass).
    struct Compartido;

    SyncManager(Colaboradores colaboradores, Tiempos tiempos, QObject* parent = nullptr);
    explicit SyncManager(Colaboradores colaboradores, QObject* parent = nullptr);
    ~SyncManager() override;

    // Registers the reconnect listener, runs the first pass and starts the periodic pass, even when the first
    // pass fails.
    void initialize();
    void configureAuthCallbacks(EnsureOperatorSession ensureOperatorSession, OnSessionRevoked onSessionRevoked);

    // One pass. A trigger while a pass runs, or while offline, is dropped: the future is already finished
    // with a result whose `ejecutado` is false. A failure that escapes the pass ends the future with it. Set on a
    // worker under core::traspaso(): read after `passFinished`, or after core::recibirTraspaso().
    QFuture<ResultadoPase> triggerSync();
    void scheduleQuickRetry(std::chrono::milliseconds delay);
    void scheduleQuickRetry();
    // An operation just fell back to the offline queue.
    void notifyNetworkOutageDetected(const QString& idNegocio);
    // Set on a worker under core::traspaso(): a reader calls core::recibirTraspaso() first.
    QFuture<bool> hasPendingWork() const;
    // Recounts the queued sales (those set aside do not count).
    void updatePendingCount();

    bool isOnline() const { return _isOnline; }
    int pendingCount() const { return _pendingCount; }
    int syncVersion() const { return _syncVersion; }
    bool isSyncing() const { return _isSyncing; }

    // The records set aside after a refusal for good, oldest first, and sending one back to its queue.
    std::vector<RegistroAparcadoCache> registrosApartados() const;
    bool devolverACola(const QString& tipo, const QString& idRegistro);
    // Drops a set-aside record for good: its queued sale or change, then its row. False when it was not set
    // aside or is of a kind this manager cannot drop (puedeDescartar).
    bool descartarApartado(const QString& tipo, const QString& idRegistro);
    static bool puedeDescartar(const QString& tipo);

signals:
    void isOnlineChanged(bool online);
    void pendingCountChanged(int count);
    void syncVersionChanged(int version);
    void registrosApartadosChanged();
    void passFinished(const SyncManager::ResultadoPase& resultado);

private:
    enum class Motivo {
        directo,
        periodico,
        reconexion,
        reintento
    };

    QFuture<ResultadoPase> iniciarPase(Motivo motivo);
    void alTerminarPase(Motivo motivo, const ResultadoPase& resultado);
    void setPendingCount(int count);
    void startPeriodic();

    std::shared_ptr<Compartido> _compartido;
    Tiempos _tiempos;
    QThreadPool _worker;
    // Queue reads (counts, pending checks) run here, beside a long pass, and end before the queues go.
    mutable QThreadPool _lecturas;
    bool _isOnline = true;
    int _pendingCount = 0;
    int _syncVersion = 0;
    bool _isSyncing = false;
    OnSessionRevoked _onSessionRevoked;
    core::Subscription _reconnect;
    std::unique_ptr<core::Temporizador> _periodicTimer;
    std::unique_ptr<core::Temporizador> _quickRetryTimer;
};

} // namespace korvel::data
