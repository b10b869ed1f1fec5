#pragma once

#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/domain/services/cortes_caja/totales_corte.h"

#include <vector>

namespace korvel::domain {

// Closes a cash cut with its totals by payment method: what its sales took under each method, in centavos.
class CerrarCajaUseCase {
public:
    explicit CerrarCajaUseCase(CortesCajaRepository& repository) : _repository(repository) {}

    // An absent count and difference leave the stored ones untouched.
    CorteCaja call(const QString& idCorte, const std::optional<double>& efectivoContado = std::nullopt,
                   const std::optional<double>& diferencia = std::nullopt) const;

private:
    CortesCajaRepository& _repository;
};

} // namespace korvel::domain
