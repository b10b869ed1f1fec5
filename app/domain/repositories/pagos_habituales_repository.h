#pragma once

#include "app/domain/entities/erp/pago_habitual.h"

#include <QDate>
#include <QString>

#include <optional>

#include <vector>

namespace korvel::domain {

class PagosHabitualesRepository {
public:
    virtual ~PagosHabitualesRepository() = default;

    // With category, group and supplier names; earliest proximaFecha first.
    virtual std::vector<PagoHabitual> getPagosHabituales(const QString& idNegocio) = 0;
    // Creates it when idPagoHabitual is empty, else updates it; returns it as stored. `vencimientoCargado` is the
    // due date the edit started from: an edit that left it alone keeps the stored one, which a booking on another
    // terminal may have moved on meanwhile.
    virtual PagoHabitual guardarPagoHabitual(const PagoHabitual& pago,
                                             const std::optional<QDate>& vencimientoCargado) = 0;
    // Pauses or resumes it.
    virtual void cambiarEstadoActivo(const QString& idPagoHabitual, bool activo, const QString& idNegocio) = 0;
    // Entries it booked stay in the ledger.
    virtual void eliminarPagoHabitual(const QString& idPagoHabitual, const QString& idNegocio) = 0;
};

} // namespace korvel::domain
