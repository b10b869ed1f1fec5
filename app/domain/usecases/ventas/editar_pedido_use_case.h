#pragma once

#include "app/domain/repositories/ventas_repository.h"

namespace korvel::domain {

// Replaces the lines and amounts of a stored order from a validated draft.
class EditarPedidoUseCase {
public:
    explicit EditarPedidoUseCase(VentasRepository& repository) : _repository(repository) {}

    EditarPedidoResultado call(const VentaDraft& draft, const QString& idNegocio, const QString& idVenta) const;

private:
    VentasRepository& _repository;
};

} // namespace korvel::domain
