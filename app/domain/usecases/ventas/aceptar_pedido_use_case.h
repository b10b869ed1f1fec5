#pragma once

#include "app/domain/repositories/ventas_repository.h"

namespace korvel::domain {

// Accepts an incoming consumer-app or kiosk order.
class AceptarPedidoUseCase {
public:
    explicit AceptarPedidoUseCase(VentasRepository& repository) : _repository(repository) {}

    void call(const AceptacionPedido& aceptacion) const { _repository.aceptarPedido(aceptacion); }

private:
    VentasRepository& _repository;
};

} // namespace korvel::domain
