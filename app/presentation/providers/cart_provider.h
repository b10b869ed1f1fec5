#pragma once

#include "app/presentation/providers/cart/cart_state.h"

#include <QObject>

namespace korvel::ui {

// The point of sale's one cart. Holds a CartState and tells its views when it changed: every operation
// that changes the cart emits changed() once, at its end; the no-op cases emit nothing.
class CartProvider : public QObject {
    Q_OBJECT

public:
    explicit CartProvider(QObject* parent = nullptr);

    // Everything there is to read: lines, context, adjustments and the money figures.
    const CartState& state() const { return _state; }

    bool addConfiguracion(const ConfiguracionLinea& configuracion);
    void editConfiguracion(const QString& id, const EdicionLinea& edicion);
    bool incrByKey(const QString& id);
    void decByKey(const QString& id);
    void clear();
    void clearItemsOnly();
    void entrarEdicion(const QString& idVenta, const std::optional<QString>& folio,
                       std::vector<domain::CartItem> lineas);
    void cargarDesdeVenta(const VentaParaEdicion& venta);
    void actualizarSaldoPuntosDisponible(std::int64_t saldo);
    // True when a line changed (then listeners heard it once).
    bool recalcularPreciosDinamicosAlCobrar(const ReglaAlCobrar& regla);
    void applyRemoteState(const EstadoRemotoCarrito& estado);
    void restaurarTicket(const EstadoRemotoCarrito& estado, std::vector<domain::CartItem> originales,
                         const std::optional<domain::Cupon>& cupon);

    // The service container's feed when the business or the device settings change: the business id is
    // written at once and silently, each fee on the next turn of the event loop and only when it differs.
    void actualizarDesdeNegocio(const std::optional<QString>& idNegocio, std::optional<double> deliveryFee,
                                double deliveryTakeawayFee);
    void setDeliveryFee(double fee);
    void setDeliveryTakeawayFee(double fee);
    void setPrecioAlOrdenar(CartState::PrecioAlOrdenar precio);

    void setModality(std::optional<domain::OrderModality> modality);
    void setSubModalityLlevar(const std::optional<QString>& subModality);
    void setMesa(const std::optional<QString>& mesa, const std::optional<QString>& id);
    void setScheduled(const std::optional<QString>& scheduled);
    void setClienteYDireccion(const std::optional<QString>& id, const std::optional<QString>& nombre,
                              const std::optional<QString>& telefono, const std::optional<QString>& direccionId,
                              const std::optional<QString>& direccionResumen);
    void setClienteNombreManual(const QString& nombre);
    void clearCliente();
    void setDeudaCliente(const std::optional<domain::ResumenDeudaCliente>& deuda);
    void setPuntosFidelidadCliente(std::int64_t minimo, std::int64_t disponibles, double valor);
    void setVehiculo(const std::optional<domain::ClienteVehiculo>& vehiculo,
                     const std::optional<QString>& idNegocio = std::nullopt,
                     std::optional<std::int64_t> tapetes = std::nullopt);
    void setClienteVehiculoManual(const VehiculoManual& manual);
    void actualizarTipoVehiculo(const QString& tipoTamano, const std::optional<QString>& idNegocio = std::nullopt);
    void setNumeroTapetes(std::int64_t tapetes);
    void setObservacionesRecepcion(const std::optional<QString>& observaciones);

    void setTarifaEnvioTipo(domain::TipoTarifaEnvio tarifa, std::optional<double> costoEspecial = std::nullopt);
    void setDescuentoManual(double monto, double porcentaje);
    void setCupon(const std::optional<domain::Cupon>& cupon);
    void setPropinaManual(double monto, double porcentaje, const std::optional<QString>& idCajita = std::nullopt);
    void setCargosExtra(const std::vector<domain::CargoExtraItem>& cargos);
    void setAplicarIva(bool aplicar);
    void setCanjePuntos(bool aplicar, bool esRedondeo, std::int64_t puntos);
    void limpiarAjustes();
    // Run before the sale is built from the cart.
    void reconciliarCuponYPuntos();

signals:
    void changed();

private:
    bool _avisar(bool cambio);

    CartState _state;
};

} // namespace korvel::ui
