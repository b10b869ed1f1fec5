#pragma once

#include "app/domain/repositories/cortes_caja_repository.h"

#include <vector>

namespace korvel::domain {

// What the movements of a cut add to (or take from) each method's sales total.
struct AjustesPorMetodo {
    double efectivo = 0.0;
    double tarjeta = 0.0;
    double transferencia = 0.0;
};

// Closes a cash cut with its totals by payment method: the sales of the cut plus its movements.
class CerrarCajaUseCase {
public:
    explicit CerrarCajaUseCase(CortesCajaRepository& repository) : _repository(repository) {}

    // An absent count and difference leave the stored ones untouched.
    CorteCaja call(const QString& idCorte, const std::optional<double>& efectivoContado = std::nullopt,
                   const std::optional<double>& diferencia = std::nullopt) const;

    // Entries add to their method (anything but cash or card counts as transfer); exits and refunds
    // subtract (anything but transfer or card counts as cash); a refund settled on the sale itself
    // ("ajuste_venta") moves no money. Methods compare exactly.
    static AjustesPorMetodo ajustesDeMovimientos(const std::vector<MovimientoCaja>& movimientos);

private:
    CortesCajaRepository& _repository;
};

} // namespace korvel::domain
