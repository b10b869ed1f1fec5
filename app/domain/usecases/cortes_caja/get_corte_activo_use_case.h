/*
 * Looks up a user's active cash cut in a business through the repository; the result is an empty
 * optional when there is none.
 */
#pragma once

#include "app/domain/repositories/cortes_caja_repository.h"

namespace korvel::domain {

class GetCorteActivoUseCase {
public:
    explicit GetCorteActivoUseCase(CortesCajaRepository& repository) : _repository(repository) {}

    std::optional<CorteCaja> call(const QString& idNegocio, const QString& idUsuario) const {
        return _repository.getCorteActivo(idNegocio, idUsuario);
    }

private:
    CortesCajaRepository& _repository;
};

} // namespace korvel::domain
