#pragma once

#include "app/domain/repositories/marketing_repository.h"

namespace korvel::domain {

class EditarCuponUseCase {
public:
    explicit EditarCuponUseCase(MarketingRepository& repository) : _repository(repository) {}

    // Throws InvalidArgumentError before the repository is reached when a check fails; the maximum stock
    // may not fall below the uses already made.
    void call(const Cupon& cupon) const;
    void toggleActivo(const QString& idCupon, bool activo) const;

private:
    MarketingRepository& _repository;
};

} // namespace korvel::domain
