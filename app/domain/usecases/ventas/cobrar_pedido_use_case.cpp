#include "app/domain/usecases/ventas/cobrar_pedido_use_case.h"

#include "app/domain/errors/ventas_errors.h"

#include <algorithm>

namespace korvel::domain {

double CobrarPedidoUseCase::call(const Params& params) const {
    const double envioEfectivo = params.costoEnvioEfectivo.value_or(0.0);
    const double pendiente = std::max(0.0, params.total - envioEfectivo - params.montoPagadoPrevio);
    // A negative rounding must not make a settled order pay change: the amount due never goes below 0.
    const double montoDebido = std::max(0.0, pendiente + params.redondeo);
    const double recibido = params.metodoPago == MetodoPago::tarjeta ? montoDebido : params.montoRecibido;
    if (params.metodoPago == MetodoPago::efectivo && recibido < montoDebido) {
        throw MontoInsuficienteException(ventas_mensajes::montoInsuficiente());
    }
    const double cambio = std::max(0.0, recibido - montoDebido);
    _repository.cobrarPedido(CobroPedido{
        .cobroSoloComida = params.cobroSoloComida,
        .idCorte = params.idCorte,
        .idCupon = params.idCupon,
        .idVenta = params.idVenta,
        .metodoPago = params.metodoPago,
        .cambio = cambio,
        .descuento = params.descuento,
        .montoRecibido = recibido,
        .redondeo = params.redondeo,
        .total = params.total,
    });
    return cambio;
}

} // namespace korvel::domain
