/*
 * Adapts the remote waste data source to the domain's repository interface, so callers can depend
 * on that interface alone.
 */
#pragma once

#include "app/domain/repositories/erp_mermas_repository.h"

#include <memory>

namespace korvel::data {

// A forward declaration is enough for the shared_ptr member; the .cpp includes the full type
// before calling it.
class ErpMermasRemoteDataSource;

// Forwards each call to the data source unchanged: no local copy, no cache.
class ErpMermasRepositoryImpl : public domain::ErpMermasRepository {
public:
    explicit ErpMermasRepositoryImpl(std::shared_ptr<ErpMermasRemoteDataSource> remote);

    std::vector<domain::ErpMerma> getMermas(const QString& idNegocio, const std::optional<QString>& idGrupo,
                                            const std::optional<domain::ErpMotivoMerma>& motivo) override;
    domain::ErpMerma registrarMerma(const domain::ErpMerma& merma, bool descontarStock) override;
    void eliminarMerma(const QString& idMerma, bool devolverStock) override;

private:
    std::shared_ptr<ErpMermasRemoteDataSource> _remote;
};

} // namespace korvel::data
