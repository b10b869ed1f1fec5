#pragma once

#include "app/domain/entities/erp/pago_habitual.h"
#include "app/domain/services/erp/pagos_habituales.h"

namespace korvel::domain {

// Books one due date of a recurring payment: its ledger entry, the group balances it moves and the template's
// advance to its next due date, as one unit.
class AsientoPagosHabituales {
public:
    virtual ~AsientoPagosHabituales() = default;

    // `pago` as the caller last saw it: its proximaFecha is the due date being booked. Throws on failure, with
    // nothing booked; a due date another terminal booked first throws with
    // pagos_habituales::kVencimientoYaAsentado. A repeat of the same idTransaccion is the same booking.
    virtual void registrarPagoRealizado(const PagoHabitual& pago,
                                        const pagos_habituales::SolicitudAsiento& solicitud) = 0;
};

} // namespace korvel::domain
