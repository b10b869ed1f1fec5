#include "app/domain/usecases/cortes_caja/cerrar_caja_use_case.h"

namespace korvel::domain {

CorteCaja CerrarCajaUseCase::call(const QString& idCorte, const std::optional<double>& efectivoContado,
                                  const std::optional<double>& diferencia) const {
    // The stored totals are the cut's sales by method, as its ticket and detail show them; cash entries and
    // exits stay their own lines (they are in the count and the difference, not in the sales).
    const TotalesVentasCorte ventas = _repository.getTotalesVentasCorte(idCorte);
    return _repository.cerrarCaja(diferencia, efectivoContado, idCorte, redondearCentavos(ventas.efectivo),
                                  redondearCentavos(ventas.tarjeta), redondearCentavos(ventas.transferencia));
}

} // namespace korvel::domain
