/*
 * Returns the coupons the marketing repository gives for one business id, in the order received
 * and without filtering them.
 */
#pragma once

#include "app/domain/repositories/marketing_repository.h"

namespace korvel::domain {

class GetCuponesUseCase {
public:
    explicit GetCuponesUseCase(MarketingRepository& repository) : _repository(repository) {}

    std::vector<Cupon> call(const QString& idNegocio) const { return _repository.getCupones(idNegocio); }

private:
    MarketingRepository& _repository;
};

} // namespace korvel::domain
