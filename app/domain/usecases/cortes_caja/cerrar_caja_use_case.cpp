#include "app/domain/usecases/cortes_caja/cerrar_caja_use_case.h"

namespace korvel::domain {

namespace {

void restarSalida(AjustesPorMetodo& ajustes, const MovimientoCaja& movimiento) {
    if (movimiento.metodoPago == u"transferencia") {
        ajustes.transferencia -= movimiento.monto;
    } else if (movimiento.metodoPago == u"tarjeta") {
        ajustes.tarjeta -= movimiento.monto;
    } else {
        ajustes.efectivo -= movimiento.monto;
    }
}

} // namespace

AjustesPorMetodo CerrarCajaUseCase::ajustesDeMovimientos(const std::vector<MovimientoCaja>& movimientos) {
    AjustesPorMetodo ajustes;
    for (const MovimientoCaja& movimiento : movimientos) {
        switch (movimiento.tipo) {
        case TipoMovimientoCaja::entrada:
            if (movimiento.metodoPago == u"efectivo") {
                ajustes.efectivo += movimiento.monto;
            } else if (movimiento.metodoPago == u"tarjeta") {
                ajustes.tarjeta += movimiento.monto;
            } else {
                ajustes.transferencia += movimiento.monto;
            }
            break;
        case TipoMovimientoCaja::reembolso:
            if (movimiento.subtipoSalida == u"ajuste_venta") {
                break;
            }
            restarSalida(ajustes, movimiento);
            break;
        case TipoMovimientoCaja::salida:
            restarSalida(ajustes, movimiento);
            break;
        }
    }
    return ajustes;
}

CorteCaja CerrarCajaUseCase::call(const QString& idCorte, const std::optional<double>& efectivoContado,
                                  const std::optional<double>& diferencia) const {
    const auto ventas = _repository.getTotalesVentasCorte(idCorte);
    const AjustesPorMetodo ajustes = ajustesDeMovimientos(_repository.getMovimientos(idCorte));
    return _repository.cerrarCaja(diferencia, efectivoContado, idCorte, ventas.efectivo + ajustes.efectivo,
                                  ventas.tarjeta + ajustes.tarjeta, ventas.transferencia + ajustes.transferencia);
}

} // namespace korvel::domain
