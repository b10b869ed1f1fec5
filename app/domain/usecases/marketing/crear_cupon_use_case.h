#pragma once

#include "app/domain/repositories/marketing_repository.h"
#include "app/domain/usecases/marketing/validar_cupon.h"

namespace korvel::domain {

class CrearCuponUseCase {
public:
    explicit CrearCuponUseCase(MarketingRepository& repository) : _repository(repository) {}

    // Throws InvalidArgumentError before the repository is reached when a check fails.
    void call(const Cupon& cupon) const {
        validarCamposCupon(cupon);
        _repository.crearCupon(cupon);
    }

private:
    MarketingRepository& _repository;
};

} // namespace korvel::domain
