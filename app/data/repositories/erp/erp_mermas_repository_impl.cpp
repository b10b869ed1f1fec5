/*
 * Hands reads, bookings and removals of waste records to the remote data source and returns its
 * answers as they come. Errors are not caught, so a failure there reaches the caller.
 */
#include "app/data/repositories/erp/erp_mermas_repository_impl.h"

#include "app/data/datasources/remote/erp_mermas_remote_data_source.h"

namespace korvel::data {

ErpMermasRepositoryImpl::ErpMermasRepositoryImpl(std::shared_ptr<ErpMermasRemoteDataSource> remote)
    : _remote(std::move(remote)) {}

std::vector<domain::ErpMerma> ErpMermasRepositoryImpl::getMermas(const QString& idNegocio,
                                                                 const std::optional<QString>& idGrupo,
                                                                 const std::optional<domain::ErpMotivoMerma>& motivo) {
    return _remote->getMermas(idNegocio, idGrupo, motivo);
}

// The stock flag travels in the same call as the record; no separate stock step follows here.
domain::ErpMerma ErpMermasRepositoryImpl::registrarMerma(const domain::ErpMerma& merma, bool descontarStock) {
    return _remote->registrarMerma(merma, descontarStock);
}

void ErpMermasRepositoryImpl::eliminarMerma(const QString& idMerma, bool devolverStock) {
    _remote->eliminarMerma(idMerma, devolverStock);
}

} // namespace korvel::data
