/*
 * Turns cash movements and cash cuts into queue payloads, and books them from those payloads
 * later. ErpRepositoryImpl queues a payload when its direct booking throws; registrarPendiente
 * then picks the remote call by the type queued with it. Writer and reader share key names by
 * hand, so a key changed on one side must change on the other, and payloads already queued still
 * carry the old one.
 */
#include "app/data/repositories/erp/erp_pendientes.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_repository_impl.h"

namespace korvel::data {

namespace json = core::json;
using json::Json;

// Absent optionals go through textOrNull, so each key is present in the payload even when the
// movement has no value for it.
Json movimientoPendiente(const domain::MovimientoCajaErp& m) {
    Json payload = Json::object();
    payload["concepto"] = json::text(m.concepto);
    payload["id_corte"] = json::text(m.idCorte);
    payload["id_grupo"] = json::textOrNull(m.idGrupo);
    payload["id_negocio"] = json::text(m.idNegocio);
    payload["id_proveedor"] = json::textOrNull(m.idProveedor);
    payload["monto"] = json::real(m.monto);
    payload["id_usuario"] = json::textOrNull(m.idUsuario);
    payload["metodo_pago"] = json::textOrNull(m.metodoPago);
    payload["subtipo"] = json::textOrNull(m.subtipo);
    payload["tipo"] = json::text(m.tipo);
    payload["id_movimiento"] = json::textOrNull(m.idMovimiento);
    return payload;
}

// The business, amount and type are read as required, since a booking makes no sense without them;
// the concept and the cut id are read leniently.
domain::MovimientoCajaErp movimientoDePendiente(const Json& payload) {
    domain::MovimientoCajaErp m;
    m.concepto = json::textOr(payload, "concepto");
    m.idCorte = json::textOr(payload, "id_corte");
    m.idGrupo = json::optText(payload, "id_grupo");
    m.idNegocio = json::requiredText(payload, "id_negocio");
    m.idProveedor = json::optText(payload, "id_proveedor");
    m.monto = json::requiredNumber(payload, "monto");
    m.idUsuario = json::optText(payload, "id_usuario");
    m.metodoPago = json::optText(payload, "metodo_pago");
    m.subtipo = json::optText(payload, "subtipo");
    m.tipo = json::requiredText(payload, "tipo");
    m.idMovimiento = json::optText(payload, "id_movimiento");
    return m;
}

Json cortePendiente(const QString& idCorte, const QString& idNegocio, const QString& idUsuario) {
    return {{"id_corte", idCorte.toStdString()},
            {"id_negocio", idNegocio.toStdString()},
            {"id_usuario", idUsuario.toStdString()}};
}

ErpPendientesSync::ErpPendientesSync(std::shared_ptr<ErpRemoteDataSource> remoto) : _remoto(std::move(remoto)) {}

// The backend's own time-out bounds each call of the booking.
void ErpPendientesSync::registrarPendiente(const QString& tipo, const Json& payload, Limite) {
    if (tipo == ErpRepositoryImpl::kPendienteMovimiento) {
        const auto m = movimientoDePendiente(payload);
        // The id is what ties a replay to an earlier attempt that may have reached the backend, so
        // an entry without one is refused before the remote call.
        if (!m.idMovimiento) {
            throw core::InvalidArgumentError(QStringLiteral("Movimiento de caja en cola sin su id"));
        }
        _remoto->registrarMovimientoCajaEnErp(m);
        return;
    }
    if (tipo == ErpRepositoryImpl::kPendienteCorte) {
        // The entries this creates are not used here, and the device's copy is not touched.
        _remoto->procesarCorteCajaAvanzado(json::requiredText(payload, "id_corte"),
                                           json::requiredText(payload, "id_negocio"),
                                           json::textOr(payload, "id_usuario"));
        return;
    }
    // Throwing matters because a normal return means the entry was booked.
    throw core::InvalidArgumentError(QStringLiteral("Tipo de asiento en cola desconocido: ") + tipo);
}

} // namespace korvel::data
