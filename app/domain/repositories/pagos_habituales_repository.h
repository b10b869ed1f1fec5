#pragma once

#include "app/domain/entities/erp/pago_habitual.h"

#include <QString>

#include <vector>

namespace korvel::domain {

class PagosHabitualesRepository {
public:
    virtual ~PagosHabitualesRepository() = default;

    // With category, group and supplier names; earliest proximaFecha first.
    virtual std::vector<PagoHabitual> getPagosHabituales(const QString& idNegocio) = 0;
    // Creates it when idPagoHabitual is empty, else updates it; returns it as stored.
    virtual PagoHabitual guardarPagoHabitual(const PagoHabitual& pago) = 0;
    // Pauses or resumes it.
    virtual void cambiarEstadoActivo(const QString& idPagoHabitual, bool activo, const QString& idNegocio) = 0;
    // Entries it booked stay in the ledger.
    virtual void eliminarPagoHabitual(const QString& idPagoHabitual, const QString& idNegocio) = 0;
};

} // namespace korvel::domain
