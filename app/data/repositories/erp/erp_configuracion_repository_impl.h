/*
 * Implements the domain's settings interface over a shared remote data source, so callers can work
 * with domain types alone. Reading, saving, changing single fields and restarting the payroll
 * period each take one call to the source, with nothing held between calls.
 */
#pragma once

#include "app/data/datasources/remote/erp_configuracion_remote_data_source.h"
#include "app/domain/repositories/erp_configuracion_repository.h"

#include <memory>

namespace korvel::data {

// The ERP settings straight from the backend; a business without a row reads as the defaults.
class ErpConfiguracionRepositoryImpl : public domain::ErpConfiguracionRepository {
public:
    explicit ErpConfiguracionRepositoryImpl(std::shared_ptr<ErpConfiguracionRemoteDataSource> remote);

    domain::ErpConfiguracion getConfiguracion(const QString& idNegocio) override;
    domain::ConfiguracionGuardada guardarConfiguracion(const domain::ErpConfiguracion& configuracion) override;
    domain::ErpConfiguracion actualizarCampos(const QString& idNegocio,
                                              const domain::CambioConfiguracionErp& cambio) override;
    void reiniciarPeriodoNomina(int diaCorte, const QDateTime& inicioPeriodo, const QString& idNegocio,
                                bool reiniciarSaldos) override;

private:
    // Dereferenced without a check, so the constructor must be given a non-null source.
    std::shared_ptr<ErpConfiguracionRemoteDataSource> _remote;
};

} // namespace korvel::data
