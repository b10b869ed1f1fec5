/*
 * Implements the payroll repository by handing each call to the shared remote data source and
 * returning its answer directly, with no cache, lock or error handling at this level. Exceptions
 * from the source therefore reach the caller unchanged.
 */
#include "app/data/repositories/nominas/nominas_repository_impl.h"

namespace korvel::data {

NominasRepositoryImpl::NominasRepositoryImpl(std::shared_ptr<NominasRemoteDataSource> remote)
    : _remote(std::move(remote)) {}

std::vector<domain::Nomina> NominasRepositoryImpl::getNominas(const QString& idNegocio) {
    return _remote->getNominas(idNegocio);
}

int NominasRepositoryImpl::sincronizarDevengoNomina(const QString& idNegocio) {
    return _remote->sincronizarDevengoNomina(idNegocio);
}

QStringList NominasRepositoryImpl::actualizarConfiguracionSalarial(const QString& idEmpleado, const QString& idNegocio,
                                                                   const domain::ConfiguracionSalarial& configuracion) {
    return _remote->actualizarConfiguracionSalarial(idEmpleado, idNegocio, configuracion);
}

domain::LiquidacionNomina NominasRepositoryImpl::liquidarNomina(const domain::CreditoCliente* cuenta,
                                                                const QString& idNegocio, const domain::Nomina& nomina,
                                                                double deduccionPrestamo, double saldoCreditoPersonal) {
    // The argument order changes here: the payroll goes first and the account third. A null
    // `cuenta` becomes an empty optional, while a non-null one is copied, so the source receives a
    // value and not the caller's pointer.
    return _remote->liquidarNomina(nomina, idNegocio,
                                   cuenta ? std::optional<domain::CreditoCliente>(*cuenta) : std::nullopt,
                                   deduccionPrestamo, saldoCreditoPersonal);
}

} // namespace korvel::data
