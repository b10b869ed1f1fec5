/*
 * Puts the remote reminder source behind the domain's repository interface; the model type it
 * reads stays out of this header and appears only in the implementation.
 */
#pragma once

#include "app/domain/repositories/erp_recordatorios_repository.h"

#include <memory>

namespace korvel::data {

// Declared only, so that users of this header need not include the data source.
class ErpRecordatoriosRemoteDataSource;

// Forwards each call to the data source unchanged: no local copy, no cache.
class ErpRecordatoriosRepositoryImpl : public domain::ErpRecordatoriosRepository {
public:
    explicit ErpRecordatoriosRepositoryImpl(std::shared_ptr<ErpRecordatoriosRemoteDataSource> remote);

    std::vector<domain::ErpRecordatorio> getRecordatorios(const QString& idNegocio) override;
    domain::ErpRecordatorio guardarRecordatorio(const domain::ErpRecordatorio& recordatorio) override;
    void posponerRecordatorio(const QString& idRecordatorio, const QDateTime& nuevaFecha,
                              const QString& idNegocio) override;
    void marcarCompletado(const QString& idRecordatorio, const QString& idNegocio) override;
    void eliminarRecordatorio(const QString& idRecordatorio, const QString& idNegocio) override;

private:
    // Must not be null: the methods call through it without a check.
    std::shared_ptr<ErpRecordatoriosRemoteDataSource> _remote;
};

} // namespace korvel::data
