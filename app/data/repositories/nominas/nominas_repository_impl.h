/*
 * Puts a remote data source behind the domain's payroll interface, so callers depend on the domain
 * types alone; the only state is the shared pointer to that source.
 */
#pragma once

#include "app/data/datasources/remote/nominas_remote_data_source.h"
#include "app/domain/repositories/nominas_repository.h"

#include <memory>

namespace korvel::data {

// Payrolls straight from the backend: every call goes to the data source as it is.
class NominasRepositoryImpl : public domain::NominasRepository {
public:
    explicit NominasRepositoryImpl(std::shared_ptr<NominasRemoteDataSource> remote);

    std::vector<domain::Nomina> getNominas(const QString& idNegocio) override;
    int sincronizarDevengoNomina(const QString& idNegocio) override;
    QStringList actualizarConfiguracionSalarial(const QString& idEmpleado, const QString& idNegocio,
                                                const domain::ConfiguracionSalarial& configuracion) override;
    // `cuenta` may be null, meaning that no credit account goes with the settlement. It is read
    // only during the call, so the caller keeps ownership and may release it afterwards.
    domain::LiquidacionNomina liquidarNomina(const domain::CreditoCliente* cuenta, const QString& idNegocio,
                                             const domain::Nomina& nomina, double deduccionPrestamo,
                                             double saldoCreditoPersonal) override;

private:
    std::shared_ptr<NominasRemoteDataSource> _remote;
};

} // namespace korvel::data
