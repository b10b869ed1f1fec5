/*
 * Joins worker threads to objects that live on the GUI thread. State flows in through signals that
 * refresh two atomic flags, which workers read without waiting; requests flow out as queued calls
 * on the sync manager's thread, so their results and errors never come back to the caller.
 */
#include "app/data/repositories/ventas/red_operativa_ventas.h"

#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/data/services/sync/sync_remotes.h"

namespace korvel::data {

RedOperativaDeSync::RedOperativaDeSync(SyncManager* sync, RtdbSignalsService* senales,
                                       std::shared_ptr<LanSyncControl> lan, QObject* parent)
    : QObject(parent), _sync(sync), _lan(std::move(lan)) {
    if (sync != nullptr) {
        // A signal reports only later changes, so the current value is read first; otherwise the
        // default would stand until the next change.
        _enLinea = sync->isOnline();
        connect(sync, &SyncManager::isOnlineChanged, this, [this](bool online) { _enLinea = online; });
    }
    if (senales != nullptr) {
        _enVivo = senales->isLiveConnected();
        connect(senales, &RtdbSignalsService::liveConnectedChanged, this, [this](bool live) { _enVivo = live; });
    }
}

bool RedOperativaDeSync::lanActiva() const {
    return _lan && _lan->isActive();
}

void RedOperativaDeSync::actualizarPendientes() {
    if (_sync) {
        QMetaObject::invokeMethod(
            _sync.data(),
            [sync = _sync] {
                // Checked again inside the call, because the manager may be destroyed between
                // posting and running. The captured QPointer then reads as null.
                if (sync) {
                    sync->updatePendingCount();
                }
            },
            Qt::QueuedConnection);
    }
}

void RedOperativaDeSync::avisarCaidaDeRed(const QString& idNegocio) {
    if (_sync) {
        QMetaObject::invokeMethod(
            _sync.data(),
            [sync = _sync, idNegocio] {
                // The business id is captured by value, since the caller's reference may be gone
                // when the queued call runs.
                if (sync) {
                    sync->notifyNetworkOutageDetected(idNegocio);
                }
            },
            Qt::QueuedConnection);
    }
}

void RedOperativaDeSync::reintentoRapido(std::chrono::milliseconds espera) {
    if (_sync) {
        QMetaObject::invokeMethod(
            _sync.data(),
            [sync = _sync, espera] {
                if (sync) {
                    sync->scheduleQuickRetry(espera);
                }
            },
            Qt::QueuedConnection);
    }
}

} // namespace korvel::data
