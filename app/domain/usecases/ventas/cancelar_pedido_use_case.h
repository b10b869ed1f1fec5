/*
 * Hands the cancellation of an order to the sales repository; a reason left out travels on as
 * nullopt, not as empty text.
 */
#pragma once

#include "app/domain/repositories/ventas_repository.h"

namespace korvel::domain {

class CancelarPedidoUseCase {
public:
    explicit CancelarPedidoUseCase(VentasRepository& repository) : _repository(repository) {}

    void call(const QString& idNegocio, const QString& idVenta,
              const std::optional<QString>& motivo = std::nullopt) const {
        _repository.cancelarPedido(idNegocio, idVenta, motivo);
    }

private:
    VentasRepository& _repository;
};

} // namespace korvel::domain
