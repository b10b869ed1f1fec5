/*
 * Forwards the delivery of an order to the sales repository; the name argument is optional and
 * arrives as nullopt when the caller gives none.
 */
#pragma once

#include "app/domain/repositories/ventas_repository.h"

namespace korvel::domain {

class MarcarEntregadoUseCase {
public:
    explicit MarcarEntregadoUseCase(VentasRepository& repository) : _repository(repository) {}

    void call(const QString& idNegocio, const QString& idVenta,
              const std::optional<QString>& nombreRepartidor = std::nullopt) const {
        _repository.marcarEntregado(idNegocio, idVenta, nombreRepartidor);
    }

private:
    VentasRepository& _repository;
};

} // namespace korvel::domain
