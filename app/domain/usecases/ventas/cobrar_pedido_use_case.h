#pragma once

#include "app/domain/repositories/ventas_repository.h"

namespace korvel::domain {

// Charges a whole order: computes the amount due and the change, refuses short cash, and hands the charge
// to the repository.
class CobrarPedidoUseCase {
public:
    struct Params {
        QString idVenta;
        MetodoPago metodoPago = MetodoPago::efectivo;
        double total = 0.0;
        double montoRecibido = 0.0;
        double redondeo = 0.0;
        std::optional<QString> idCorte;
        std::optional<QString> idCupon;
        double descuento = 0.0;
        double montoPagadoPrevio = 0.0;
        // Delivery fee the driver collected in cash; not due at the counter.
        std::optional<double> costoEnvioEfectivo;
        bool cobroSoloComida = false;
    };

    explicit CobrarPedidoUseCase(VentasRepository& repository) : _repository(repository) {}

    // Returns the change to give. Throws MontoInsuficienteException, before any side effect, when cash
    // received is below the amount due.
    double call(const Params& params) const;

private:
    VentasRepository& _repository;
};

} // namespace korvel::domain
