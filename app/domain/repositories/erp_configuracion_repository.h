#pragma once

#include "app/domain/entities/erp/erp_configuracion.h"

#include <QDateTime>
#include <QString>

namespace korvel::domain {

class ErpConfiguracionRepository {
public:
    virtual ~ErpConfiguracionRepository() = default;

    // The stored settings, or ErpConfiguracion::porDefecto when none are stored.
    virtual ErpConfiguracion getConfiguracion(const QString& idNegocio) = 0;
    // One row per business, created or replaced; returns it as stored.
    virtual ErpConfiguracion guardarConfiguracion(const ErpConfiguracion& configuracion) = 0;
    // Starts a new weekly payroll period.
    virtual void reiniciarPeriodoNomina(int diaCorte, const QDateTime& inicioPeriodo, const QString& idNegocio,
                                        bool reiniciarSaldos) = 0;
};

} // namespace korvel::domain
