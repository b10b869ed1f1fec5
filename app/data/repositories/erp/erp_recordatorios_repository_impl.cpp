/*
 * Forwards reminder reads and changes to the remote data source, with no copy kept on the device.
 * Only the list read does work of its own, turning the source's models into domain reminders.
 * Exceptions pass through to the caller, so a change that returns normally is one the source
 * accepted.
 */
#include "app/data/repositories/erp/erp_recordatorios_repository_impl.h"

#include "app/data/datasources/remote/erp_recordatorios_remote_data_source.h"

namespace korvel::data {

ErpRecordatoriosRepositoryImpl::ErpRecordatoriosRepositoryImpl(std::shared_ptr<ErpRecordatoriosRemoteDataSource> remote)
    : _remote(std::move(remote)) {}

std::vector<domain::ErpRecordatorio> ErpRecordatoriosRepositoryImpl::getRecordatorios(const QString& idNegocio) {
    const std::vector<ErpRecordatorioModel> modelos = _remote->getRecordatorios(idNegocio);
    // The iterator pair builds one domain reminder from each model, in the same order; no models
    // give an empty list.
    return {modelos.begin(), modelos.end()};
}

domain::ErpRecordatorio
ErpRecordatoriosRepositoryImpl::guardarRecordatorio(const domain::ErpRecordatorio& recordatorio) {
    return _remote->guardarRecordatorio(recordatorio);
}

void ErpRecordatoriosRepositoryImpl::posponerRecordatorio(const QString& idRecordatorio, const QDateTime& nuevaFecha,
                                                          const QString& idNegocio) {
    _remote->posponerRecordatorio(idRecordatorio, nuevaFecha, idNegocio);
}

void ErpRecordatoriosRepositoryImpl::marcarCompletado(const QString& idRecordatorio, const QString& idNegocio) {
    _remote->marcarCompletado(idRecordatorio, idNegocio);
}

void ErpRecordatoriosRepositoryImpl::eliminarRecordatorio(const QString& idRecordatorio, const QString& idNegocio) {
    _remote->eliminarRecordatorio(idRecordatorio, idNegocio);
}

} // namespace korvel::data
