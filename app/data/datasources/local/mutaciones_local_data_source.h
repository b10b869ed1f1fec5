#pragma once

#include "app/core/json/json.h"
#include "app/data/models/local/mutacion_operativa_cache.h"
#include "app/platform/local_store/local_collection.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::data {

// The queue of operational changes that could not reach the backend. Several instances over one store
// behave as one queue. Failures of the store, and a payload that cannot be encoded, reach the caller.
class MutacionesLocalDataSource {
public:
    explicit MutacionesLocalDataSource(platform::LocalStore& db) : _mutaciones(db) {}

    // Stores a new pending change under a fresh version-4 UUID, durably, and returns it.
    MutacionOperativaCache encolar(const QString& tipo, const QString& idNegocio, const core::json::Json& payload,
                                   const std::optional<QString>& idEntidad = std::nullopt);
    // Pending changes, oldest first.
    std::vector<MutacionOperativaCache> getPendientes() const;
    bool hasPendientes() const;
    // Nothing happens for an id that is not queued.
    void marcarSincronizada(const QString& idMutacion);
    // Deletes synchronised changes created more than 48 hours ago; returns how many.
    int purgarSincronizadasAntiguas();

private:
    platform::LocalCollection<MutacionOperativaCache> _mutaciones;
};

} // namespace korvel::data
