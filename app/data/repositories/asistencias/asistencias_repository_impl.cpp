/*
 * Forwards each attendance call to the remote data source with its arguments unchanged and hands
 * back its answer. Nothing is cached, queued or caught here, so an exception from the data source
 * reaches the caller, and a punch made while the backend is out of reach is not kept by this class
 * for later.
 */
#include "app/data/repositories/asistencias/asistencias_repository_impl.h"

namespace korvel::data {

using core::json::Json;
using domain::AsistenciaEmpleado;

AsistenciasRepositoryImpl::AsistenciasRepositoryImpl(std::shared_ptr<AsistenciasRemoteDataSource> remote)
    : _remote(std::move(remote)) {}

// Both dates and the optional employee go on as given; neither their order nor a blank id is
// checked at this level.
std::vector<AsistenciaEmpleado>
AsistenciasRepositoryImpl::getAsistenciasPorRango(const QString& idNegocio, const QDate& desde, const QDate& hasta,
                                                  const std::optional<QString>& idEmpleado) {
    return _remote->getAsistencias(idNegocio, desde, hasta, idEmpleado);
}

Json AsistenciasRepositoryImpl::registrarChecado(const QString& idEmpleado, const QString& idNegocio,
                                                 const QString& metodo) {
    return _remote->registrarChecado(idEmpleado, idNegocio, metodo);
}

Json AsistenciasRepositoryImpl::registrarChecadoPorPinOQr(const QString& idNegocio, const QString& metodo,
                                                          const QString& valor) {
    return _remote->registrarChecadoPorPinOQr(idNegocio, metodo, valor);
}

void AsistenciasRepositoryImpl::vincularIdChecadorExterno(const QString& idChecadorExterno, const QString& idEmpleado,
                                                          const QString& idNegocio) {
    _remote->vincularIdChecadorExterno(idChecadorExterno, idEmpleado, idNegocio);
}

void AsistenciasRepositoryImpl::enrolarHuella(const QString& huellaTemplate, const QString& idEmpleado,
                                              const QString& idNegocio) {
    _remote->enrolarHuella(huellaTemplate, idEmpleado, idNegocio);
}

AsistenciaEmpleado AsistenciasRepositoryImpl::guardarAsistenciaManual(const AsistenciaEmpleado& asistencia) {
    return _remote->guardarAsistenciaManual(asistencia);
}

// The count returned is the data source's own, and an empty batch is forwarded like any other.
int AsistenciasRepositoryImpl::guardarAsistenciasLote(const std::vector<AsistenciaEmpleado>& asistencias) {
    return _remote->guardarAsistenciasLote(asistencias);
}

} // namespace korvel::data
