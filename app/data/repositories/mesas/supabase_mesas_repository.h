#pragma once

#include "app/data/repositories/mesas/plano_cache_negocio.h"
#include "app/data/services/sync/sync_remotes.h"
#include "app/domain/repositories/mesas_repository.h"

#include <QDateTime>
#include <QHash>

#include <chrono>
#include <memory>
#include <mutex>

namespace korvel::platform {
class BackendClient;
class LocalStore;
} // namespace korvel::platform

namespace korvel::data {

class MutacionesLocalDataSource;
struct MesaCache;

// Tables of the floor plan: the backend first, the local copy when it cannot be reached. A state change is
// written locally first and queued as "mesa_estatus" when the backend does not take it in time; orders
// still waiting in the offline sales queue show their tables occupied or waiting to be cleaned.
class SupabaseMesasRepository : public domain::MesasRepository, public MesasSyncRemote {
public:
    static constexpr std::chrono::milliseconds kLimiteEstatus{5000};

    SupabaseMesasRepository(std::shared_ptr<platform::BackendClient> backend, platform::LocalStore& store,
                            std::shared_ptr<MutacionesLocalDataSource> mutaciones = nullptr,
                            std::shared_ptr<platform::Preferences> preferences = nullptr,
                            std::chrono::milliseconds limiteEstatus = kLimiteEstatus);

    std::vector<domain::Mesa> getMesasByNegocio(const QString& idNegocio) override;
    void createMesa(const domain::Mesa& mesa, const QString& idNegocio) override;
    void renameMesa(const QString& idMesa, const QString& nombre) override;
    void updateLayoutMesa(const domain::Mesa& mesa) override;
    // Never fails for network reasons: what the backend does not take is queued.
    void updateEstatus(const QString& idMesa, domain::MesaEstatus estatus) override;
    void deactivateMesa(const QString& idMesa) override;

    // Replay of a queued change: throws instead of queuing again (the queued row stays where it is), and
    // skips a change older than the last state set on this device for that table.
    void updateEstatus(const QString& idMesa, domain::MesaEstatus estatus, const QDateTime& cambiadoEn,
                       Limite limite) override;

    // The open and paid-undelivered orders of the offline queue, laid over `mesas`.
    std::vector<domain::Mesa> aplicarOverlayVentasOffline(std::vector<domain::Mesa> mesas) const;

private:
    std::vector<domain::Mesa> desdeCache() const;
    void guardarEstatusLocal(const QString& idMesa, domain::MesaEstatus estatus);
    void desvincularVentasRemotas(const QString& idMesa, std::chrono::milliseconds limite);
    void recordarCambio(const QString& idMesa, const QDateTime& cuando);
    std::optional<QDateTime> ultimoCambio(const QString& idMesa) const;

    std::shared_ptr<platform::BackendClient> _backend;
    platform::LocalStore& _store;
    std::shared_ptr<MutacionesLocalDataSource> _mutaciones;
    std::shared_ptr<platform::Preferences> _preferences;
    std::chrono::milliseconds _limiteEstatus;
    PlanoCacheNegocio _negocio;
    mutable std::mutex _cambiosMutex;
    QHash<QString, qint64> _cambios;
};

} // namespace korvel::data
