/*
 * Works out what is still due on an order and the change to give, then records the charge in one
 * repository call. Sums are done in whole cents, so binary fractions do not build up.
 */
#include "app/domain/usecases/ventas/cobrar_pedido_use_case.h"

#include "app/core/utils/montos.h"
#include "app/domain/errors/ventas_errors.h"

#include <algorithm>

namespace korvel::domain {

double CobrarPedidoUseCase::call(const Params& params) const {
    using core::aCentavos;
    const std::int64_t envioEfectivo = aCentavos(params.costoEnvioEfectivo.value_or(0.0));
    // Total 100.00 less 20.00 delivery and 30.00 prepaid leaves 5000 cents; a rounding of -0.50
    // makes 49.50 due, and 60.00 in cash gives 10.50 change.
    const std::int64_t pendiente =
        std::max<std::int64_t>(0, aCentavos(params.total) - envioEfectivo - aCentavos(params.montoPagadoPrevio));
    // A negative rounding must not make a settled order pay change: the amount due never goes below 0.
    const double montoDebido = core::desdeCentavos(std::max<std::int64_t>(0, pendiente + aCentavos(params.redondeo)));
    // A card pays exactly the amount due: montoRecibido is ignored and the change is 0.
    const double recibido =
        params.metodoPago == MetodoPago::tarjeta ? montoDebido : core::alCentavo(params.montoRecibido);
    if (params.metodoPago == MetodoPago::efectivo && core::compararMontos(recibido, montoDebido) < 0) {
        throw MontoInsuficienteException(ventas_mensajes::montoInsuficiente());
    }
    const double cambio = core::desdeCentavos(std::max<std::int64_t>(0, aCentavos(recibido) - aCentavos(montoDebido)));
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
        .total = core::alCentavo(params.total),
    });
    return cambio;
}

} // namespace korvel::domain
