/*
 * Connects the recurring-payment interfaces to the remote data source. Writes pass straight
 * through, while reads convert the source's models into domain values. Nothing is caught, so a
 * failing source call ends the method with the same exception.
 */
#include "app/data/repositories/pagos_habituales/pagos_habituales_repository_impl.h"

#include "app/data/datasources/remote/pagos_habituales_remote_data_source.h"

namespace korvel::data {

PagosHabitualesRepositoryImpl::PagosHabitualesRepositoryImpl(std::shared_ptr<PagosHabitualesRemoteDataSource> remote)
    : _remote(std::move(remote)) {}

std::vector<domain::PagoHabitual> PagosHabitualesRepositoryImpl::getPagosHabituales(const QString& idNegocio) {
    // The result is held in a local because both iterators below must come from the same
    // container; two separate calls would give an invalid range. Each element is converted to
    // `domain::PagoHabitual` in the source's order, and an empty result gives an empty vector.
    const auto modelos = _remote->getPagosHabituales(idNegocio);
    return {modelos.begin(), modelos.end()};
}

domain::PagoHabitual
PagosHabitualesRepositoryImpl::guardarPagoHabitual(const domain::PagoHabitual& pago,
                                                   const std::optional<QDate>& vencimientoCargado) {
    return _remote->guardarPagoHabitual(pago, vencimientoCargado);
}

void PagosHabitualesRepositoryImpl::cambiarEstadoActivo(const QString& idPagoHabitual, bool activo,
                                                        const QString& idNegocio) {
    _remote->cambiarEstadoActivo(idPagoHabitual, activo, idNegocio);
}

void PagosHabitualesRepositoryImpl::eliminarPagoHabitual(const QString& idPagoHabitual, const QString& idNegocio) {
    _remote->eliminarPagoHabitual(idPagoHabitual, idNegocio);
}

void PagosHabitualesRepositoryImpl::registrarPagoRealizado(
    const domain::PagoHabitual& pago, const domain::pagos_habituales::SolicitudAsiento& solicitud) {
    _remote->registrarPagoRealizado(pago, solicitud);
}

} // namespace korvel::data
