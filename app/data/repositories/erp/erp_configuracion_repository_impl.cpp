/*
 * Passes each settings call straight to the remote data source and keeps no state besides that
 * pointer. The one decision taken here is on reading, where an absent result becomes the defaults
 * for the business. An exception from the source is not caught, so a failed read is never mistaken
 * for a business without settings.
 */
#include "app/data/repositories/erp/erp_configuracion_repository_impl.h"

namespace korvel::data {

ErpConfiguracionRepositoryImpl::ErpConfiguracionRepositoryImpl(std::shared_ptr<ErpConfiguracionRemoteDataSource> remote)
    : _remote(std::move(remote)) {}

domain::ErpConfiguracion ErpConfiguracionRepositoryImpl::getConfiguracion(const QString& idNegocio) {
    // The defaults are built on each call, row or not, because value_or takes them as an argument;
    // they are returned without being written back.
    return _remote->getConfiguracion(idNegocio).value_or(domain::ErpConfiguracion::porDefecto(idNegocio));
}

domain::ConfiguracionGuardada
ErpConfiguracionRepositoryImpl::guardarConfiguracion(const domain::ErpConfiguracion& configuracion) {
    return _remote->guardarConfiguracion(configuracion);
}

domain::ErpConfiguracion
ErpConfiguracionRepositoryImpl::actualizarCampos(const QString& idNegocio,
                                                 const domain::CambioConfiguracionErp& cambio) {
    return _remote->actualizarCampos(idNegocio, cambio);
}

void ErpConfiguracionRepositoryImpl::reiniciarPeriodoNomina(int diaCorte, const QDateTime& inicioPeriodo,
                                                            const QString& idNegocio, bool reiniciarSaldos) {
    _remote->reiniciarPeriodoNomina(diaCorte, inicioPeriodo, idNegocio, reiniciarSaldos);
}

} // namespace korvel::data
