#pragma once

#include "app/data/services/sync/sync_manager.h"

#include <atomic>
#include <mutex>

// The worker side of SyncManager: what one pass does, away from the GUI thread.
namespace korvel::data {

struct SyncManager::Compartido {
    Compartido(Colaboradores colaboradores, const Tiempos& tiempos) : c(std::move(colaboradores)), t(tiempos) {}

    const Colaboradores c;
    const Tiempos t;
    std::atomic<bool> online{true};
    std::atomic<bool> detenido{false};
    std::mutex mutex;
    EnsureOperatorSession ensureOperatorSession;
};

// One pass: operator session, cash records, queued sales, operational changes, cash records again. With
// `soloSiPendientes` it first checks for pending work and does nothing without it.
SyncManager::ResultadoPase ejecutarPase(SyncManager::Compartido& s, bool soloSiPendientes, bool avisarReconexion);
// Queued sales (not set aside), queued operational changes, or cash records still to send.
bool hayTrabajoPendiente(SyncManager::Compartido& s);
int contarVentasPendientes(SyncManager::Compartido& s);
// The replay of operational changes; true when at least one was replayed.
bool sincronizarMutacionesOperativas(SyncManager::Compartido& s, SyncManager::ResultadoPase& resultado);

} // namespace korvel::data
