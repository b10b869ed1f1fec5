/*
 * Passes each cart operation on to the one CartState and turns its "did it change" result into a
 * changed() signal. Control runs from a caller through a thin method into the state, and back
 * through _avisar, which is where the signal is emitted. Views then read the new figures through
 * state(). The business id and the price-at-order setting are written without a signal, and fees
 * fed from the business go through the event loop first.
 */
#include "app/presentation/providers/cart_provider.h"

#include <QMetaObject>

namespace korvel::ui {

CartProvider::CartProvider(QObject* parent) : QObject(parent) {}

// The argument is evaluated before this body runs, so the state is already complete when listeners
// are called and they can read it at once. Passing the flag back lets a method notify and return
// its result in one expression.
bool CartProvider::_avisar(bool cambio) {
    if (cambio) {
        emit changed();
    }
    return cambio;
}

bool CartProvider::addConfiguracion(const ConfiguracionLinea& configuracion) {
    return _avisar(_state.addConfiguracion(configuracion));
}

void CartProvider::editConfiguracion(const QString& id, const EdicionLinea& edicion) {
    _avisar(_state.editConfiguracion(id, edicion));
}

bool CartProvider::incrByKey(const QString& id) {
    return _avisar(_state.incrByKey(id));
}

void CartProvider::decByKey(const QString& id) {
    _avisar(_state.decByKey(id));
}

void CartProvider::clear() {
    _avisar(_state.clear());
}

void CartProvider::clearItemsOnly() {
    _avisar(_state.clearItemsOnly());
}

// A missing business id or delivery fee means "leave what is there", not "clear it". When both
// fees differ, two calls are queued and views may hear changed() twice.
void CartProvider::actualizarDesdeNegocio(const std::optional<QString>& idNegocio, std::optional<double> deliveryFee,
                                          double deliveryTakeawayFee) {
    if (idNegocio) {
        _state.setIdNegocio(idNegocio);
    }
    if (deliveryFee && *deliveryFee != _state.deliveryFee()) {
        // The fee is captured by value because the parameters are gone when the lambda runs. With
        // this object as context, Qt drops the pending call if the provider is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, fee = *deliveryFee] { setDeliveryFee(fee); }, Qt::QueuedConnection);
    }
    if (deliveryTakeawayFee != _state.deliveryTakeawayFee()) {
        QMetaObject::invokeMethod(
            this, [this, fee = deliveryTakeawayFee] { setDeliveryTakeawayFee(fee); }, Qt::QueuedConnection);
    }
}

void CartProvider::setDeliveryFee(double fee) {
    _avisar(_state.setDeliveryFee(fee));
}

void CartProvider::setDeliveryTakeawayFee(double fee) {
    _avisar(_state.setDeliveryTakeawayFee(fee));
}

// Does not go through _avisar, so views are not told; code that needs a refresh after it must get
// one from another change.
void CartProvider::setPrecioAlOrdenar(CartState::PrecioAlOrdenar precio) {
    _state.setPrecioAlOrdenar(std::move(precio));
}

void CartProvider::setModality(std::optional<domain::OrderModality> modality) {
    _avisar(_state.setModality(modality));
}

void CartProvider::setSubModalityLlevar(const std::optional<QString>& subModality) {
    _avisar(_state.setSubModalityLlevar(subModality));
}

void CartProvider::setMesa(const std::optional<QString>& mesa, const std::optional<QString>& id) {
    _avisar(_state.setMesa(mesa, id));
}

void CartProvider::setScheduled(const std::optional<QString>& scheduled) {
    _avisar(_state.setScheduled(scheduled));
}

// Customer and address travel in one call, so listeners get a single signal and do not see the new
// customer beside the old address.
void CartProvider::setClienteYDireccion(const std::optional<QString>& id, const std::optional<QString>& nombre,
                                        const std::optional<QString>& telefono,
                                        const std::optional<QString>& direccionId,
                                        const std::optional<QString>& direccionResumen) {
    _avisar(_state.setClienteYDireccion(id, nombre, telefono, direccionId, direccionResumen));
}

void CartProvider::setClienteNombreManual(const QString& nombre) {
    _avisar(_state.setClienteNombreManual(nombre));
}

void CartProvider::clearCliente() {
    _avisar(_state.clearCliente());
}

void CartProvider::setDeudaCliente(const std::optional<domain::ResumenDeudaCliente>& deuda) {
    _avisar(_state.setDeudaCliente(deuda));
}

void CartProvider::setPuntosFidelidadCliente(std::int64_t minimo, std::int64_t disponibles, double valor) {
    _avisar(_state.setPuntosFidelidadCliente(minimo, disponibles, valor));
}

void CartProvider::setVehiculo(const std::optional<domain::ClienteVehiculo>& vehiculo,
                               const std::optional<QString>& idNegocio, std::optional<std::int64_t> tapetes) {
    _avisar(_state.setVehiculo(vehiculo, idNegocio, tapetes));
}

void CartProvider::setClienteVehiculoManual(const VehiculoManual& manual) {
    _avisar(_state.setClienteVehiculoManual(manual));
}

void CartProvider::actualizarTipoVehiculo(const QString& tipoTamano, const std::optional<QString>& idNegocio) {
    _avisar(_state.actualizarTipoVehiculo(tipoTamano, idNegocio));
}

void CartProvider::setNumeroTapetes(std::int64_t tapetes) {
    _avisar(_state.setNumeroTapetes(tapetes));
}

void CartProvider::setObservacionesRecepcion(const std::optional<QString>& observaciones) {
    _avisar(_state.setObservacionesRecepcion(observaciones));
}

// While the especial tariff is in force, delivery() charges 0 if no special cost is stored.
void CartProvider::setTarifaEnvioTipo(domain::TipoTarifaEnvio tarifa, std::optional<double> costoEspecial) {
    _avisar(_state.setTarifaEnvioTipo(tarifa, costoEspecial));
}

// totales() adds the amount and the percentage when both stored values are above zero, and limits
// the sum to the subtotal.
void CartProvider::setDescuentoManual(double monto, double porcentaje) {
    _avisar(_state.setDescuentoManual(monto, porcentaje));
}

void CartProvider::setCupon(const std::optional<domain::Cupon>& cupon) {
    _avisar(_state.setCupon(cupon));
}

// When the stored percentage is above zero, totales() works from it and ignores the amount.
void CartProvider::setPropinaManual(double monto, double porcentaje, const std::optional<QString>& idCajita) {
    _avisar(_state.setPropinaManual(monto, porcentaje, idCajita));
}

void CartProvider::setCargosExtra(const std::vector<domain::CargoExtraItem>& cargos) {
    _avisar(_state.setCargosExtra(cargos));
}

void CartProvider::setAplicarIva(bool aplicar) {
    _avisar(_state.setAplicarIva(aplicar));
}

// Points reduce the total only while the redemption is on and their number is above zero;
// totales() also limits their value to what is due.
void CartProvider::setCanjePuntos(bool aplicar, bool esRedondeo, std::int64_t puntos) {
    _avisar(_state.setCanjePuntos(aplicar, esRedondeo, puntos));
}

void CartProvider::limpiarAjustes() {
    _avisar(_state.limpiarAjustes());
}

// Views hear one signal even when both the coupon and the points were adjusted, since the state
// reports them as one result.
void CartProvider::reconciliarCuponYPuntos() {
    _avisar(_state.reconciliarCuponYPuntos());
}

// The lines are taken by value and moved on, so a caller that moves its vector in hands it over
// without copying.
void CartProvider::entrarEdicion(const QString& idVenta, const std::optional<QString>& folio,
                                 std::vector<domain::CartItem> lineas) {
    _avisar(_state.entrarEdicion(idVenta, folio, std::move(lineas)));
}

void CartProvider::cargarDesdeVenta(const VentaParaEdicion& venta) {
    _avisar(_state.cargarDesdeVenta(venta));
}

void CartProvider::actualizarSaldoPuntosDisponible(std::int64_t saldo) {
    _avisar(_state.actualizarSaldoPuntosDisponible(saldo));
}

bool CartProvider::recalcularPreciosDinamicosAlCobrar(const ReglaAlCobrar& regla) {
    return _avisar(_state.recalcularPreciosDinamicosAlCobrar(regla));
}

// The signal is emitted inside this call. CartSyncProvider relies on that: it raises a flag around
// the call to tell a received cart from a local change.
void CartProvider::applyRemoteState(const EstadoRemotoCarrito& estado) {
    _avisar(_state.applyRemoteState(estado));
}

void CartProvider::restaurarTicket(const EstadoRemotoCarrito& estado, std::vector<domain::CartItem> originales,
                                   const std::optional<domain::Cupon>& cupon) {
    _avisar(_state.restaurarTicket(estado, std::move(originales), cupon));
}

} // namespace korvel::ui
