#include "app/domain/usecases/cortes_caja/cerrar_caja_use_case.h"

namespace korvel::domain {

CorteCaja CerrarCajaUseCase::call(const QString& idCorte, const std::optional<double>& efectivoContado,
                                  const std::optional<double>& diferencia) const {
    const TotalesVentasCorte ventas = _repository.getTotalesVentasCorte(idCorte);
    const TotalesCierre totales = totalesDeCierre(ventas, _repository.getMovimientos(idCorte));
    return _repository.cerrarCaja(diferencia, efectivoContado, idCorte, totales.efectivo, totales.tarjeta,
                                  totales.transferencia);
}

} // namespace korvel::domain
