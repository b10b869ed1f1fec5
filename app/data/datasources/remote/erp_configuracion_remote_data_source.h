#pragma once

#include "app/domain/repositories/erp_configuracion_repository.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The business's `erp_configuracion` row and the payroll-period procedure. Thread-safe, blocking.
class ErpConfiguracionRemoteDataSource {
public:
    explicit ErpConfiguracionRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // None when the business has no row yet.
    std::optional<domain::ErpConfiguracion> getConfiguracion(const QString& idNegocio) const;
    // An upsert of the whole row except the payroll period (only `reiniciarPeriodoNomina` writes it, so one
    // terminal's save cannot undo another's restart); retried without the newer columns only when the
    // backend names them as unknown.
    domain::ConfiguracionGuardada guardarConfiguracion(const domain::ErpConfiguracion& configuracion) const;
    // An upsert of `id_negocio`, `actualizado_en` and the columns of the settings `cambio` holds, nothing else.
    domain::ErpConfiguracion actualizarCampos(const QString& idNegocio,
                                              const domain::CambioConfiguracionErp& cambio) const;
    void reiniciarPeriodoNomina(int diaCorte, const QDateTime& inicioPeriodo, const QString& idNegocio,
                                bool reiniciarSaldos) const;

    // The columns an older backend may lack.
    static QStringList columnasNuevas();

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
