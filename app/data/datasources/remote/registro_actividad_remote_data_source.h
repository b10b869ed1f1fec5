#pragma once

#include "app/data/models/actividad/registro_actividad_model.h"
#include "app/data/services/sync/sync_remotes.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The backend's activity log (`registro_actividad`). Also the replay's way in for queued entries.
class RegistroActividadRemoteDataSource : public ActividadSyncRemote {
public:
    explicit RegistroActividadRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // Newest first, at most `limit`, `creado_en` within the given bounds (sent as UTC instants).
    std::vector<RegistroActividadModel> getRegistros(const QString& idNegocio, const std::optional<QDateTime>& desde,
                                                     const std::optional<QDateTime>& hasta, int limit) const;
    // An entry whose `id_registro` is already stored counts as written: a resend after a lost answer must
    // not leave it twice.
    void registrarActividad(const RegistroActividadModel& registro, Limite limite) const;
    void registrarActividad(const core::json::Json& payload, Limite limite) override;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
