#pragma once

#include "app/domain/repositories/ventas_repository.h"

namespace korvel::domain {

// Charges only the listed lines of an order; the caller computes the change.
class CobrarSeleccionItemsUseCase {
public:
    explicit CobrarSeleccionItemsUseCase(VentasRepository& repository) : _repository(repository) {}

    void call(const CobroSeleccionItems& cobro) const { _repository.cobrarSeleccionItems(cobro); }

private:
    VentasRepository& _repository;
};

} // namespace korvel::domain
