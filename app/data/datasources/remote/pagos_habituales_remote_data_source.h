#pragma once

#include "app/data/models/erp/pago_habitual_model.h"
#include "app/domain/services/erp/pagos_habituales.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

class ErpRemoteDataSource;

// The business's recurring payments (`erp_pagos_habituales`, with their category, group and supplier names) and
// the booking of one due date. A booking goes through `fn_erp_registrar_pago_habitual`: the ledger entry under
// the device's id, the balances it moves and the template's advance, in one transaction, the advance only while
// the template is still due on the date being booked. A backend without it gets the same steps from here: the
// advance guarded by that due date first, then the entry under the same id with its balance steps keyed by it.
// Thread-safe, blocking.
class PagosHabitualesRemoteDataSource {
public:
    PagosHabitualesRemoteDataSource(std::shared_ptr<platform::BackendClient> backend,
                                    std::shared_ptr<ErpRemoteDataSource> erp);

    // Earliest proxima_fecha first.
    std::vector<PagoHabitualModel> getPagosHabituales(const QString& idNegocio) const;
    // Updates the stored row (non-empty id) or inserts a new one; answers the stored row with its names.
    // An update that kept `vencimientoCargado` (the due date the edit started from) leaves the stored due date
    // alone: a booking on another terminal may have moved it on.
    PagoHabitualModel guardarPagoHabitual(const domain::PagoHabitual& pago,
                                          const std::optional<QDate>& vencimientoCargado = std::nullopt) const;
    void cambiarEstadoActivo(const QString& idPagoHabitual, bool activo, const QString& idNegocio) const;
    void eliminarPagoHabitual(const QString& idPagoHabitual, const QString& idNegocio) const;
    // Books `pago`'s due date (its proximaFecha). Throws with nothing booked; another terminal's booking of the
    // same due date throws InvalidStateError(kVencimientoYaAsentado). A repeat of the same idTransaccion is the
    // same booking: it books nothing more.
    void registrarPagoRealizado(const domain::PagoHabitual& pago,
                                const domain::pagos_habituales::SolicitudAsiento& solicitud) const;

private:
    void registrarSinProcedimiento(const domain::PagoHabitual& pago,
                                   const domain::pagos_habituales::SolicitudAsiento& solicitud,
                                   const domain::ErpTransaccion& transaccion, const QDateTime& siguiente) const;

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<ErpRemoteDataSource> _erp;
};

} // namespace korvel::data
