#pragma once

#include "app/domain/repositories/marketing_repository.h"

namespace korvel::domain {

class EliminarCuponUseCase {
public:
    explicit EliminarCuponUseCase(MarketingRepository& repository) : _repository(repository) {}

    // A coupon already used cannot be deleted (InvalidStateError): it is switched off instead.
    void call(const Cupon& cupon) const;

private:
    MarketingRepository& _repository;
};

} // namespace korvel::domain
