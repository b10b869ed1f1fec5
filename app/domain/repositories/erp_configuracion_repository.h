#pragma once

#include "app/domain/entities/erp/cambio_configuracion_erp.h"
#include "app/domain/entities/erp/erp_configuracion.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace korvel::domain {

// A save as stored, with the newer columns a backend that lacks them did not keep.
struct ConfiguracionGuardada {
    ErpConfiguracion configuracion;
    QStringList columnasOmitidas;
};

class ErpConfiguracionRepository {
public:
    virtual ~ErpConfiguracionRepository() = default;

    // The stored settings, or ErpConfiguracion::porDefecto when none are stored.
    virtual ErpConfiguracion getConfiguracion(const QString& idNegocio) = 0;
    // One row per business, created or merged; returns it as stored. Never writes the payroll period.
    virtual ConfiguracionGuardada guardarConfiguracion(const ErpConfiguracion& configuracion) = 0;
    // Writes only the settings `cambio` holds (a missing row is created with the defaults for the rest);
    // returns the row as stored. This default reads the row first and saves it whole.
    virtual ErpConfiguracion actualizarCampos(const QString& idNegocio, const CambioConfiguracionErp& cambio) {
        ErpConfiguracion configuracion = getConfiguracion(idNegocio);
        cambio.aplicarA(configuracion);
        return guardarConfiguracion(configuracion).configuracion;
    }
    // Starts a new weekly payroll period (the only write of the cut-off day and the start).
    virtual void reiniciarPeriodoNomina(int diaCorte, const QDateTime& inicioPeriodo, const QString& idNegocio,
                                        bool reiniciarSaldos) = 0;
};

} // namespace korvel::domain
