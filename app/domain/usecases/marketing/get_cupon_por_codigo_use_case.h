/*
 * Passes a coupon code and a business id unchanged to the marketing repository and returns its
 * optional answer; nothing is trimmed here.
 */
#pragma once

#include "app/domain/repositories/marketing_repository.h"

namespace korvel::domain {

class GetCuponPorCodigoUseCase {
public:
    explicit GetCuponPorCodigoUseCase(MarketingRepository& repository) : _repository(repository) {}

    std::optional<Cupon> call(const QString& codigo, const QString& idNegocio) const {
        return _repository.getCuponPorCodigo(codigo, idNegocio);
    }

private:
    MarketingRepository& _repository;
};

} // namespace korvel::domain
