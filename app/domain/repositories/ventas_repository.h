#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/kds/ticket_kds.h"
#include "app/domain/entities/reportes/estadistica_tiempo_lavado.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/metodo_pago.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::domain {

// The result of editing an order.
struct EditarPedidoResultado {
    Venta venta;
    // The order must be charged again.
    bool requiereRecobro = false;
    // Money to give back; above 0 the screen asks to confirm the refund.
    double montoDevolver = 0.0;
};

// What the sale's charge procedure receives.
struct CobroPedido {
    bool cobroSoloComida = false;
    std::optional<QString> idCorte;
    std::optional<QString> idCupon;
    QString idVenta;
    MetodoPago metodoPago = MetodoPago::efectivo;
    double cambio = 0.0;
    double descuento = 0.0;
    double montoRecibido = 0.0;
    double redondeo = 0.0;
    double total = 0.0;
};

struct CobroSeleccionItems {
    double cambio = 0.0;
    std::optional<QString> idCorte;
    QString idVenta;
    QStringList idsDetalle;
    MetodoPago metodoPago = MetodoPago::efectivo;
    double montoRecibido = 0.0;
    double redondeo = 0.0;
};

struct AceptacionPedido {
    bool esAnticipoReserva = false;
    bool esTransferencia = false;
    std::optional<QString> idCorte;
    QString idNegocio;
    QString idVenta;
    std::optional<double> montoAnticipo;
    std::optional<double> total;
};

// A stored order with its lines as draft lines, keyed by line key in order, for editing.
struct VentaParaEditar {
    std::vector<std::pair<QString, DetalleVentaDraft>> lineas;
    Venta venta;
};

// A cheap summary of a day's orders that tells the board whether to reload.
struct FingerprintVentasDia {
    QString fingerprint;
    int pendientesAnteriores = 0;
};

struct ClienteVinculado {
    std::optional<QString> idCliente;
    std::optional<QString> nombre;
    std::optional<QString> telefono;
};

// The backend's word on an authorisation PIN: authorised (the PIN's owner), refused, or not reachable (only then may
// a device fall back to its stored verifiers).
struct VerificacionPinAutorizacion {
    enum class Estado {
        autorizado,
        rechazado,
        sinConexion,
    };
    Estado estado = Estado::sinConexion;
    QString nombre;
    QString idEmpleado;

    static VerificacionPinAutorizacion autorizado(QString nombre, QString idEmpleado) {
        return {Estado::autorizado, std::move(nombre), std::move(idEmpleado)};
    }
    static VerificacionPinAutorizacion rechazado() { return {Estado::rechazado, {}, {}}; }
    static VerificacionPinAutorizacion sinConexion() { return {Estado::sinConexion, {}, {}}; }
};

struct AlertaAdminInformativa {
    QString idCajero;
    QString nombreCajero;
    QString idNegocio;
    QString motivo;
    QString tipo;
    double monto = 0.0;
    QString titulo;
    std::optional<QString> folio;
    std::optional<core::json::Json> metadata;
};

// The sales (orders) repository: local-first behind this interface. Calls block until answered and throw
// the sales exceptions or backend errors; streams deliver on their callbacks until the returned
// subscription is destroyed.
class VentasRepository {
public:
    template <typename T>
    using OnData = std::function<void(const T&)>;
    using OnError = std::function<void(const QString&)>;

    virtual ~VentasRepository() = default;

    virtual Venta crearPedido(const VentaDraft& draft) = 0;
    virtual EditarPedidoResultado editarPedido(const VentaDraft& draft, const QString& idNegocio,
                                               const QString& idVenta) = 0;
    virtual void cobrarPedido(const CobroPedido& cobro) = 0;
    virtual void cobrarSeleccionItems(const CobroSeleccionItems& cobro) = 0;
    virtual void marcarEntregado(const QString& idNegocio, const QString& idVenta,
                                 const std::optional<QString>& nombreRepartidor) = 0;
    virtual void cancelarPedido(const QString& idNegocio, const QString& idVenta,
                                const std::optional<QString>& motivo) = 0;
    virtual void aceptarPedido(const AceptacionPedido& aceptacion) = 0;

    // Adds the draft's lines to an existing order.
    virtual Venta fusionarProductosEnVenta(const QString& idVenta, const VentaDraft& draft) = 0;
    // Merges a second order into the main one and returns the main order.
    virtual Venta fusionarDosVentas(const QString& idOperador, const QString& idVentaPrincipal,
                                    const QString& idVentaSecundaria) = 0;
    virtual void transferirPedidoMesa(const std::optional<QString>& idCliente, const QString& idMesaDestino,
                                      const QString& idVenta, const std::optional<QString>& nombreCliente,
                                      const std::optional<QString>& telefonoCliente) = 0;
    virtual VentaParaEditar getVentaParaEditar(const QString& idVenta) = 0;
    virtual std::optional<VentaParaEditar> getVentaLocalParaDetalle(const QString& idVenta) = 0;
    virtual std::optional<Venta> getVentaPorId(const QString& idVenta) = 0;
    // One page of a day's orders, newest first.
    virtual std::vector<Venta> getHistorialPaginado(const QString& idNegocio, const QDate& dia,
                                                    bool incluirPendientesAnteriores,
                                                    const std::optional<QDateTime>& inicioDia, int limite,
                                                    int offset) = 0;
    virtual std::vector<Venta> getHistorialDiaLocal(const QString& idNegocio) = 0;
    // nullopt on failure.
    virtual std::optional<FingerprintVentasDia> getFingerprintVentasDia(const QString& idNegocio, const QDate& dia,
                                                                        bool incluirPendientesAnteriores,
                                                                        const std::optional<QDateTime>& inicioDia) = 0;
    // Up to 250 orders of a cut, newest first; empty on failure.
    virtual std::vector<Venta> getVentasPorCorte(const QString& idNegocio, const QString& idCorte) = 0;
    // Unpaid orders not on credit, oldest first.
    virtual std::vector<Venta> getVentasPendientesDePago(const QString& idNegocio) = 0;
    // Consumer-app and kiosk orders of the last 24 hours.
    virtual std::vector<Venta> getPedidosEntrantes(const QString& idNegocio) = 0;
    // Scheduled orders and appointments of the calendar month of `diaDelMes`.
    virtual std::vector<Venta> getVentasAgendadas(const QString& idNegocio, const QDate& diaDelMes) = 0;
    // Up to `limite` scheduled orders due strictly before `antesDe`, sorted by their appointment.
    virtual std::vector<Venta> getVentasAgendadasAnteriores(const QString& idNegocio, const QDateTime& antesDe,
                                                            int limite) = 0;
    virtual std::optional<Venta> buscarVentaPendientePorTelefono(const QString& idNegocio, const QString& telefono) = 0;
    // A leading "#" is ignored; among orders sharing the folio, the one nearest to `referencia`.
    virtual std::optional<QString> buscarIdVentaPorFolio(const QString& idNegocio, const QString& folio,
                                                         const QDateTime& referencia) = 0;
    virtual double obtenerTotalPos(const QString& idVenta) = 0;
    // Cash entries whose concept names "#<folio>", created since `desde`, oldest first.
    virtual std::vector<MovimientoCaja> getAbonosDeVenta(const QString& idNegocio, const QString& folio,
                                                         const QDateTime& desde) = 0;
    // `montoPagado` is the new paid amount, worked out from `montoPagadoLeido`, the amount the caller read. When
    // another payment arrived meanwhile, the order is paid already or `montoPagado` passes the total, nothing is
    // applied and core::InvalidStateError tells the cashier to open the order again. The same call repeated (a
    // retry after a lost answer) is applied once.
    virtual void registrarAbonoVenta(const QString& estadoPago, const QString& idCorte, const QString& idVenta,
                                     const QString& metodoPago, double montoPagado, double montoPagadoLeido) = 0;
    virtual Venta mandarVentaACredito(const std::optional<QString>& idCliente, const QString& idCorte,
                                      const QString& idVenta, const std::optional<QString>& nombreCliente,
                                      const std::optional<QString>& telefonoCliente) = 0;
    virtual void mandarVentasPendientesACredito(const QString& idCorte, const QStringList& idsVentas) = 0;
    // nullopt on failure.
    virtual std::optional<ClienteVinculado> vincularClienteAVenta(const std::optional<QString>& idCliente,
                                                                  const QString& idVenta,
                                                                  const std::optional<QString>& nombre,
                                                                  const std::optional<QString>& telefono) = 0;
    virtual Venta actualizarPropinaVenta(const QString& idVenta, double nuevoTotal, double propina) = 0;
    // Only while the order still has `metodoLeido` (none: no method); else InvalidStateError "El pedido cambió en
    // otra terminal; vuelve a abrirlo." and nothing changes.
    virtual void actualizarMetodoPagoVenta(const QString& idVenta, MetodoPago metodoPago,
                                           std::optional<MetodoPago> metodoLeido) = 0;
    virtual void actualizarLinksMandado(const QString& idVenta, const std::optional<QString>& linkDestino,
                                        const std::optional<QString>& linkOrigen) = 0;
    virtual void asignarRepartidorLocal(const QString& idVenta, const QString& nombreRepartidor) = 0;
    // `fase`: "iniciar_lavado", "terminar_lavado" or "entregar".
    virtual void avanzarFaseLavado(const QString& idVenta, const QString& fase) = 0;
    virtual void reprogramarCita(const QString& idNegocio, const QString& idVenta, const QDateTime& nuevaFecha) = 0;
    virtual void confirmarDevolucionPedido(const QString& idNegocio, const QString& idVenta) = 0;
    // All zero on failure.
    virtual EstadisticaTiempoLavado getEstadisticasTiempoLavado(const QString& idNegocio) = 0;

    virtual core::Subscription streamKds(const QString& idNegocio, OnData<std::vector<TicketKds>> onData,
                                         OnError onError = {}) = 0;
    virtual void marcarTicketListo(const QString& idNegocio, const QString& idVenta) = 0;
    virtual void marcarItemListo(const QString& claveItem, const QString& idNegocio, const QString& idVenta,
                                 bool preparado = true) = 0;
    // The kitchen displays' form: a failed kitchen-feed write reaches the caller (the order state stays best
    // effort), so a mark that did not land comes back on screen.
    virtual void marcarItemListoInformando(const QString& claveItem, const QString& idNegocio, const QString& idVenta,
                                           bool preparado) {
        marcarItemListo(claveItem, idNegocio, idVenta, preparado);
    }
    virtual void regresarPedidoAKds(const QString& idNegocio, const QString& idVenta) = 0;
    // The ids of the order's lines its kitchen ticket shows finished; none when the kitchen feed has no ticket for
    // the order or cannot be read. Never throws.
    virtual std::optional<QStringList> lineasTerminadasEnCocina(const QString& idNegocio, const QString& idVenta) {
        Q_UNUSED(idNegocio);
        Q_UNUSED(idVenta);
        return std::nullopt;
    }
    virtual void despacharAutoservicioAKds(const QString& idNegocio, const QString& idVenta) = 0;

    // Newest first on every change of the node.
    virtual core::Subscription streamSolicitudesCancelacion(const QString& idNegocio,
                                                            OnData<std::vector<SolicitudCancelacion>> onData,
                                                            OnError onError = {}) = 0;
    virtual void actualizarEstadoSolicitudCancelacion(const QDateTime& resueltaEn, const QString& metodo,
                                                      const QString& autorizadoPor, const QString& autorizadoPorId,
                                                      const QString& nuevoEstado, const QString& idNegocio,
                                                      const QString& idSolicitud,
                                                      const std::optional<QString>& motivoRechazo) = 0;
    virtual void eliminarSolicitudCancelacion(const QString& idNegocio, const QString& idSolicitud) = 0;
    // Throws EmpleadoFueraDeTurnoException when the PIN's owner is disabled or out of shift.
    virtual VerificacionPinAutorizacion verificarPinAutorizacion(const QString& idNegocio, const QString& pin) = 0;
    // Queued for later when offline.
    virtual void emitirAlertaAdminInformativa(const AlertaAdminInformativa& alerta) = 0;
};

} // namespace korvel::domain
