#pragma once

#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/ventas/cargo_extra_item.h"
#include "app/domain/enums/order_modality.h"
#include "app/domain/enums/tipo_tarifa_envio.h"
#include "app/presentation/providers/cart/cart_carga.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace korvel::domain {
struct Categoria;
} // namespace korvel::domain

namespace korvel::ui {

// What one new cart line is made of.
struct ConfiguracionLinea {
    domain::Producto producto;
    std::optional<domain::ProductoVariante> variante;
    std::vector<domain::OpcionPersonalizacion> opciones;
    int qty = 1;
    std::optional<domain::ProductoPaquete> paquete;
    std::optional<double> pesoGramos;
    std::optional<QString> nota;
    // The unit price of the scheduled rule in force when ordering, computed for `variante`.
    std::optional<double> precioUnitarioAjustado;
};

// A new configuration for an existing line. Absent `qty` and `paquete` keep the line's; absent weight,
// note and adjusted price mean none.
struct EdicionLinea {
    domain::Producto producto;
    std::optional<domain::ProductoVariante> variante;
    std::vector<domain::OpcionPersonalizacion> opciones;
    std::optional<int> qty;
    std::optional<domain::ProductoPaquete> paquete;
    bool clearPaquete = false;
    std::optional<double> pesoGramos;
    std::optional<QString> nota;
    std::optional<double> precioUnitarioAjustado;
};

// A vehicle typed in at the counter for a walk-in customer.
struct VehiculoManual {
    QString color;
    std::optional<QString> fotoUrl;
    std::optional<QString> idNegocio;
    QString marcaModelo;
    QString nombreCliente;
    int tapetes = 4;
    QString placa;
    QString tipoTamano;
};

// Every money figure of the cart, each computed from the ones before it.
struct CartTotales {
    double subtotal = 0.0;
    double descuentoTotal = 0.0;
    double baseIva = 0.0;
    double propina = 0.0;
    double delivery = 0.0;
    double cargoExtraTotal = 0.0;
    double ivaMonto = 0.0;
    double totalPrevioPuntos = 0.0;
    double descuentoPuntos = 0.0;
    double total = 0.0;
};

// How many points would bring a total down to a rounder figure.
struct PropuestaRedondeo {
    double monto = 0.0;
    std::int64_t puntos = 0;
    double totalRestante = 0.0;
};

// The ticket being built at the point of sale: lines, order context and adjustments, with all of the
// pricing. A plain value, so it can be copied, compared before and after, and priced without an event
// loop. Every mutator returns whether the cart changed (whether listeners must hear of it).
class CartState {
public:
    // The unit price that the scheduled rule in force when ordering gives a product with a variant, or none
    // when no rule applies.
    using PrecioAlOrdenar =
        std::function<std::optional<double>(const domain::Producto&, const std::optional<domain::ProductoVariante>&)>;

    // Stands for "no stock control" in getAvailableStock.
    static constexpr int kSinControlStock = 9999;
    // The cart's stepper stops here.
    static constexpr int kMaxQtyPorLinea = 99;
    static constexpr double kTasaIva = 0.16;

    CartState();

    // Lines, in the order they were added.
    const std::vector<domain::CartItem>& items() const { return _lineas; }
    const std::vector<domain::CartItem>& originalItems() const { return _snapshot; }
    const domain::CartItem* linea(const QString& id) const;
    bool isEmpty() const { return _lineas.empty(); }
    int count() const;
    int qtyOf(const QString& idProducto) const;
    int getAvailableStock(const domain::Producto& producto,
                          const std::optional<domain::ProductoVariante>& variante) const;

    bool addConfiguracion(const ConfiguracionLinea& configuracion);
    bool editConfiguracion(const QString& id, const EdicionLinea& edicion);
    bool canIncrement(const QString& id) const;
    bool incrByKey(const QString& id);
    bool decByKey(const QString& id);
    bool clear();
    bool clearItemsOnly();
    // Loads a stored order for editing: its lines become the lines and the snapshot they are compared with.
    bool entrarEdicion(const QString& idVenta, const std::optional<QString>& folio,
                       std::vector<domain::CartItem> lineas);
    // While editing, what was added to / removed from the snapshot, counted per line signature (product,
    // variant, options, note), each as "<n>× <product>" with " (<variant>)"; empty when not editing.
    QStringList itemsAgregadosResumen() const;
    QStringList itemsEliminadosResumen() const;
    // Loads a stored order for editing with its context and adjustments, so the totals reproduce it.
    bool cargarDesdeVenta(const VentaParaEdicion& venta);
    // The customer's points balance read after a load: the points the order already took count again.
    bool actualizarSaldoPuntosDisponible(std::int64_t saldo);
    // Re-prices every line by the charging rule in force (looked up through `regla`); true when a line
    // changed. Coupon and points are left to the caller.
    bool recalcularPreciosDinamicosAlCobrar(const ReglaAlCobrar& regla);

    // The picture of the ticket the paired device shows and edits.
    core::json::Json toSyncMap() const;
    // Takes the paired device's picture; local-only fields (coupon, tip box, vehicle, mats, notes, debt)
    // stay. Always a change: the ticket gets a new draft id.
    bool applyRemoteState(const EstadoRemotoCarrito& estado);
    // The lines of the order as loaded for editing, in the picture's form (an empty object when not editing).
    core::json::Json originalesEspejo() const;
    // Brings back a ticket the device kept: its picture, the order's lines as loaded when it was an edit (so
    // the kitchen gets only the changes) and its coupon.
    bool restaurarTicket(const EstadoRemotoCarrito& estado, std::vector<domain::CartItem> originales,
                         const std::optional<domain::Cupon>& cupon);

    // Fed by the service container.
    void setIdNegocio(const std::optional<QString>& idNegocio) { _idNegocio = idNegocio; }
    bool setDeliveryFee(double fee);
    bool setDeliveryTakeawayFee(double fee);
    // Where the cart asks for a rule's price when a car-wash line changes variant; without it such a line
    // loses its adjusted price.
    void setPrecioAlOrdenar(PrecioAlOrdenar precio) { _precioAlOrdenar = std::move(precio); }

    // Order context.
    bool setModality(std::optional<domain::OrderModality> modality);
    bool setSubModalityLlevar(const std::optional<QString>& subModality);
    bool setMesa(const std::optional<QString>& mesa, const std::optional<QString>& id);
    bool setScheduled(const std::optional<QString>& scheduled);
    bool tieneAgendaValida() const;
    bool setClienteYDireccion(const std::optional<QString>& id, const std::optional<QString>& nombre,
                              const std::optional<QString>& telefono, const std::optional<QString>& direccionId,
                              const std::optional<QString>& direccionResumen);
    bool setClienteNombreManual(const QString& nombre);
    bool clearCliente();
    bool tieneClienteIdentificado() const;
    bool setDeudaCliente(const std::optional<domain::ResumenDeudaCliente>& deuda);
    bool setPuntosFidelidadCliente(std::int64_t minimo, std::int64_t disponibles, double valor);
    bool setVehiculo(const std::optional<domain::ClienteVehiculo>& vehiculo,
                     const std::optional<QString>& idNegocio = std::nullopt,
                     std::optional<std::int64_t> tapetes = std::nullopt);
    bool setClienteVehiculoManual(const VehiculoManual& manual);
    bool actualizarTipoVehiculo(const QString& tipoTamano, const std::optional<QString>& idNegocio = std::nullopt);
    bool setNumeroTapetes(std::int64_t tapetes);
    bool setObservacionesRecepcion(const std::optional<QString>& observaciones);
    bool hasAutolavado() const;
    bool requiereVehiculo(const std::vector<domain::Categoria>& categorias) const;

    // Ticket adjustments.
    bool setTarifaEnvioTipo(domain::TipoTarifaEnvio tarifa, std::optional<double> costoEspecial = std::nullopt);
    bool setDescuentoManual(double monto, double porcentaje);
    bool setCupon(const std::optional<domain::Cupon>& cupon);
    bool setPropinaManual(double monto, double porcentaje, const std::optional<QString>& idCajita = std::nullopt);
    bool setCargosExtra(const std::vector<domain::CargoExtraItem>& cargos);
    bool setAplicarIva(bool aplicar);
    bool setCanjePuntos(bool aplicar, bool esRedondeo, std::int64_t puntos);
    bool limpiarAjustes();
    // Drops a coupon the subtotal no longer reaches and trims a point redemption to what the total can
    // take. Every mutator already ends with it; whoever changes lines from outside (re-pricing) or builds
    // the sale from the cart calls it once more first. True when something changed.
    bool reconciliarCuponYPuntos();

    // Money.
    CartTotales totales() const;
    double subtotal() const;
    double descuentoTotal() const { return totales().descuentoTotal; }
    double baseIva() const { return totales().baseIva; }
    double propina() const { return totales().propina; }
    double delivery() const;
    double cargoExtraTotal() const;
    double ivaMonto() const { return totales().ivaMonto; }
    double totalPrevioPuntos() const { return totales().totalPrevioPuntos; }
    double descuentoPuntos() const { return totales().descuentoPuntos; }
    double total() const { return totales().total; }
    double cargoExtraMonto() const;
    double cargoExtraPorcentaje() const;
    std::optional<QString> cargoExtraConcepto() const;
    bool tieneAjustes() const;
    bool permiteAjusteEnvio() const;
    // The most points a redemption may take now (0 when nothing can be redeemed).
    std::int64_t topePuntos() const;
    PropuestaRedondeo calcularPuntosParaRedondeo(double total) const;

    // Read access to the context and adjustments.
    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    std::optional<domain::OrderModality> modality() const { return _modality; }
    const std::optional<QString>& scheduled() const { return _scheduled; }
    const std::optional<QString>& mesa() const { return _mesa; }
    const std::optional<QString>& mesaId() const { return _mesaId; }
    const std::optional<QString>& clienteId() const { return _clienteId; }
    const std::optional<QString>& clienteNombre() const { return _clienteNombre; }
    const std::optional<QString>& clienteTelefono() const { return _clienteTelefono; }
    const std::optional<QString>& direccionId() const { return _direccionId; }
    const std::optional<QString>& direccionResumen() const { return _direccionResumen; }
    const std::optional<QString>& subModalityLlevar() const { return _subModalityLlevar; }
    const std::optional<domain::ResumenDeudaCliente>& deudaCliente() const { return _deudaCliente; }
    const std::optional<domain::ClienteVehiculo>& vehiculo() const { return _vehiculo; }
    std::int64_t numeroTapetes() const { return _numeroTapetes; }
    const std::optional<QString>& observacionesRecepcion() const { return _observacionesRecepcion; }
    domain::TipoTarifaEnvio tipoTarifaEnvio() const { return _tipoTarifaEnvio; }
    std::optional<double> costoEnvioEspecial() const { return _costoEnvioEspecial; }
    double descuentoMonto() const { return _descuentoMonto; }
    double descuentoPorcentaje() const { return _descuentoPorcentaje; }
    const std::optional<domain::Cupon>& cupon() const { return _cupon; }
    double propinaMonto() const { return _propinaMonto; }
    double propinaPorcentaje() const { return _propinaPorcentaje; }
    const std::optional<QString>& idCajita() const { return _idCajita; }
    const std::vector<domain::CargoExtraItem>& cargosExtra() const { return _cargosExtra; }
    bool aplicarIva() const { return _aplicarIva; }
    std::int64_t puntosDisponibles() const { return _puntosDisponibles; }
    double valorPunto() const { return _valorPunto; }
    std::int64_t minimoPuntosCanje() const { return _minimoPuntosCanje; }
    bool aplicarCanjePuntos() const { return _aplicarCanjePuntos; }
    std::int64_t puntosACanjear() const { return _puntosACanjear; }
    bool esRedondeoConPuntos() const { return _esRedondeoConPuntos; }
    const std::optional<QString>& editingVentaId() const { return _editingVentaId; }
    const std::optional<QString>& editingFolio() const { return _editingFolio; }
    const QString& draftId() const { return _draftId; }
    double deliveryFee() const { return _deliveryFee; }
    double deliveryTakeawayFee() const { return _deliveryTakeawayFee; }

private:
    std::vector<domain::CartItem>::iterator _buscar(const QString& id);
    std::vector<domain::CartItem>::const_iterator _buscar(const QString& id) const;
    int _enCarrito(const QString& idProducto, const std::optional<domain::ProductoVariante>& variante) const;
    // The variant a line gets: the one fitting the cart's vehicle for a car-wash product, else the given one.
    std::optional<domain::ProductoVariante>
    _varianteParaVehiculo(const domain::Producto& producto, const std::optional<domain::ProductoVariante>& dada) const;
    // The adjusted price for `nueva` when a line moves away from the variant its price was computed for.
    std::optional<double> _precioParaVariante(const domain::Producto& producto,
                                              const std::optional<domain::ProductoVariante>& anterior,
                                              const std::optional<domain::ProductoVariante>& nueva,
                                              std::optional<double> precioAnterior) const;
    void _adaptarLineasAutolavado(const QString& clasificacion);
    bool _esPristino() const;
    void _quitarCanje();
    // Keeps a point redemption within what the total before points can take; true when it changed.
    bool _ajustarCanje();
    // Stores a figure that feeds the total; false (nothing to tell) when it is unchanged.
    template <typename T>
    bool _cambiarAjustandoCanje(T& campo, const T& valor) {
        if (campo == valor) {
            return false;
        }
        campo = valor;
        _ajustarCanje();
        return true;
    }
    bool _esLlevarRecogido() const;
    void _renovarDraft();
    // The delivery tariff of a stored order, from its fee and the modality, sub-modality and address held.
    void _restaurarTarifaEnvio(double costo);
    bool _seEnvia() const;
    std::optional<double> _topeCanje(double totalPrevioPuntos) const;

    std::vector<domain::CartItem> _lineas;
    std::vector<domain::CartItem> _snapshot;
    std::optional<QString> _idNegocio;
    std::optional<domain::OrderModality> _modality = domain::OrderModality::local;
    std::optional<QString> _scheduled;
    std::optional<QString> _mesa;
    std::optional<QString> _mesaId;
    std::optional<QString> _clienteId;
    std::optional<QString> _clienteNombre;
    std::optional<QString> _clienteTelefono;
    std::optional<QString> _direccionId;
    std::optional<QString> _direccionResumen;
    std::optional<QString> _subModalityLlevar;
    std::optional<domain::ResumenDeudaCliente> _deudaCliente;
    std::optional<domain::ClienteVehiculo> _vehiculo;
    std::int64_t _numeroTapetes = 4;
    std::optional<QString> _observacionesRecepcion;
    domain::TipoTarifaEnvio _tipoTarifaEnvio = domain::TipoTarifaEnvio::estandar;
    std::optional<double> _costoEnvioEspecial;
    double _descuentoMonto = 0.0;
    double _descuentoPorcentaje = 0.0;
    std::optional<domain::Cupon> _cupon;
    double _propinaMonto = 0.0;
    double _propinaPorcentaje = 0.0;
    std::optional<QString> _idCajita;
    std::vector<domain::CargoExtraItem> _cargosExtra;
    bool _aplicarIva = false;
    std::int64_t _puntosDisponibles = 0;
    double _valorPunto = 1.0;
    std::int64_t _minimoPuntosCanje = 0;
    bool _aplicarCanjePuntos = false;
    std::int64_t _puntosACanjear = 0;
    bool _esRedondeoConPuntos = false;
    std::optional<QString> _editingVentaId;
    std::optional<QString> _editingFolio;
    QString _draftId;
    double _deliveryFee = 30.0;
    double _deliveryTakeawayFee = 0.0;
    PrecioAlOrdenar _precioAlOrdenar;
};

} // namespace korvel::ui
