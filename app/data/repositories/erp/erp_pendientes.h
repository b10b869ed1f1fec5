#pragma once

#include "app/core/json/json.h"
#include "app/data/services/sync/sync_remotes.h"
#include "app/domain/entities/erp/movimiento_caja_erp.h"

#include <memory>

namespace korvel::data {

class ErpRemoteDataSource;

// The queued form of a ledger booking that waits for the backend.
core::json::Json movimientoPendiente(const domain::MovimientoCajaErp& movimiento);
domain::MovimientoCajaErp movimientoDePendiente(const core::json::Json& payload);
core::json::Json cortePendiente(const QString& idCorte, const QString& idNegocio, const QString& idUsuario);

// Books the queued ones through the data source (movements under their movement id, cuts by their derived rows).
class ErpPendientesSync : public ErpSyncRemote {
public:
    explicit ErpPendientesSync(std::shared_ptr<ErpRemoteDataSource> remoto);

    void registrarPendiente(const QString& tipo, const core::json::Json& payload, Limite limite) override;

private:
    std::shared_ptr<ErpRemoteDataSource> _remoto;
};

} // namespace korvel::data
