/*
 * Hands each coupon operation to the remote data source unchanged, with no cache and no catch, so
 * results and exceptions reach the caller just as the source produced them.
 */
#pragma once

#include "app/data/datasources/remote/marketing_remote_data_source.h"
#include "app/domain/repositories/marketing_repository.h"

#include <memory>

namespace korvel::data {

// The coupons, straight from the backend.
class MarketingRepositoryImpl : public domain::MarketingRepository {
public:
    // `remoto` must not be null: the methods dereference it without a test.
    explicit MarketingRepositoryImpl(std::shared_ptr<MarketingRemoteDataSource> remoto) : _remoto(std::move(remoto)) {}

    std::vector<domain::Cupon> getCupones(const QString& idNegocio) override { return _remoto->getCupones(idNegocio); }
    // The code is passed on exactly as typed, neither trimmed nor changed in case, and an empty
    // optional comes back untouched.
    std::optional<domain::Cupon> getCuponPorCodigo(const QString& codigo, const QString& idNegocio) override {
        return _remoto->getCuponPorCodigo(codigo, idNegocio);
    }
    void crearCupon(const domain::Cupon& cupon) override { _remoto->crearCupon(cupon); }
    void editarCupon(const domain::Cupon& cupon) override { _remoto->editarCupon(cupon); }
    void eliminarCupon(const QString& idCupon) override { _remoto->eliminarCupon(idCupon); }
    void toggleActivoCupon(const QString& idCupon, bool activo) override {
        _remoto->toggleActivoCupon(idCupon, activo);
    }

private:
    std::shared_ptr<MarketingRemoteDataSource> _remoto;
};

} // namespace korvel::data
