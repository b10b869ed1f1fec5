#pragma once

#include "app/domain/enums/estado_pedido.h"

#include "app/data/services/sync/sync_remotes.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QStringList>

#include <chrono>
#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The backend's orders: creating one under the id the device made for it, reading it with its lines, and
// charging it. Holds no state besides the client and passes backend errors on, except the charge's answers
// that name a sales outcome. Each call finishes within its limit: a sequence of requests shares it. Also
// the replay's view of orders (VentasSyncRemote).
class VentasRemoteDataSource : public VentasSyncRemote {
public:
    static constexpr std::chrono::milliseconds kLimite{12000};
    // A single write that moves money outside the selling flow (a payment on account).
    static constexpr std::chrono::milliseconds kLimiteEscritura{6000};

    explicit VentasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // A first creation from the selling screen, or a repeat of a queued one (the replay).
    enum class Creacion {
        primera,
        repeticion,
    };

    // Creates the order and reads it back; a repeat of the id returns the stored order. A scheduled order
    // books its appointment; a full slot refuses a first creation (the order is cancelled and
    // VentaRechazadaException says why), while a repeat may already be paid, so its appointment is booked
    // over capacity for the staff to settle.
    domain::Venta crearPedido(const domain::VentaDraft& draft, const QString& idVenta, Limite limite,
                              Creacion creacion);
    // The replay's creation: a repeat.
    domain::Venta crearPedido(const domain::VentaDraft& draft, const QString& idVenta, Limite limite) override;
    // The order's header with its table, customer and address joined; "... , detalles_venta(*)" adds the lines.
    static constexpr const char* kSeleccionCabecera =
        "*, mesas(nombre_mesa), clientes(nombre_completo, telefono), direcciones_cliente(calle_numero, colonia, "
        "referencias, latitud, longitud, link_maps, nombre_destinatario, telefono_destinatario)";
    static constexpr const char* kSeleccionCompleta =
        "*, mesas(nombre_mesa), clientes(nombre_completo, telefono), direcciones_cliente(calle_numero, colonia, "
        "referencias, latitud, longitud, link_maps, nombre_destinatario, telefono_destinatario), detalles_venta(*)";

    domain::Venta fetchVenta(const QString& idVenta, Limite limite) override;
    // The order and its lines as the cart loads them back for editing: each line with its product's and
    // variant's names and its amount at catalogue prices with options.
    domain::VentaParaEditar fetchVentaConItemsExpandidos(const QString& idVenta, Limite limite = kLimite);
    // A repeat of the charge's `idOperacion` is success; VentaYaCobradaException for an order another charge
    // paid, VentaNoEncontradaException for an order that does
    // not exist, VentaRechazadaException for a cancelled one; a missing cut is the backend's 23503.
    void cobrarPedido(const QString& idVenta, const CobroEnCola& cobro, Limite limite) override;

    // Charges the listed unpaid lines of an order; a repeat adds nothing.
    void cobrarSeleccionItems(const std::optional<QString>& idCorte, const QString& idVenta,
                              const QStringList& idsDetalle, domain::MetodoPago metodoPago, double cambio,
                              double montoRecibido);
    // The backend's answer on an authorisation PIN ({ok, nombre, id_empleado, motivo}), roles admin, super_admin and
    // cajero; backend and network errors pass on.
    core::json::Json verificarPinAutorizacion(const QString& idNegocio, const QString& pin, Limite limite = kLimite);
    // --- history and lookups (no limit of their own beyond the client's)
    std::vector<domain::Venta> getHistorialPaginado(const QString& idNegocio, const QDate& dia,
                                                    bool incluirPendientesAnteriores,
                                                    const std::optional<QDateTime>& inicioDia, int limite, int offset);
    std::optional<domain::FingerprintVentasDia> getFingerprintVentasDia(const QString& idNegocio, const QDate& dia,
                                                                        bool incluirPendientesAnteriores,
                                                                        const std::optional<QDateTime>& inicioDia);
    std::vector<domain::Venta> getVentasAgendadas(const QString& idNegocio, const QDate& diaDelMes);
    std::vector<domain::Venta> getVentasAgendadasAnteriores(const QString& idNegocio, const QDateTime& fecha,
                                                            int limite = 20);
    std::optional<domain::Venta> getVentaPorId(const QString& idVenta);
    std::vector<domain::Venta> getVentasPorCorte(const QString& idNegocio, const QString& idCorte);
    std::vector<domain::Venta> getPedidosEntrantes(const QString& idNegocio);
    double obtenerTotalPos(const QString& idVenta);
    std::optional<domain::Venta> buscarVentaPendientePorTelefono(const QString& idNegocio, const QString& telefono,
                                                                 Limite limite);
    std::optional<QString> buscarIdVentaPorFolio(const QString& idNegocio, const QString& folio,
                                                 const QDateTime& referencia);
    // All zero on any failure.
    domain::EstadisticaTiempoLavado getEstadisticasTiempoLavado(const QString& idNegocio);

    // --- credit and payments on account
    domain::Venta mandarVentaACredito(const std::optional<QString>& idCliente, const QString& idCorte,
                                      const QString& idVenta, const std::optional<QString>& nombreCliente,
                                      const std::optional<QString>& telefonoCliente);
    void mandarVentasPendientesACredito(const QString& idCorte, const QStringList& idsVentas);
    std::vector<domain::Venta> getVentasPendientesDePago(const QString& idNegocio);
    // Adds `abono` to `pagadoLeido`, the paid amount this terminal read, in one request keyed by `idOperacion`:
    // a repeat of it, however it arrives, is answered as the first and adds nothing. When the order's paid amount
    // is no longer `pagadoLeido` (another terminal took a payment), the order is paid already or the payment
    // goes beyond its total, nothing is applied: core::InvalidStateError with the text for the cashier.
    // VentaNoEncontradaException, VentaRechazadaException (cancelled).
    void registrarAbonoVenta(const QString& idOperacion, const QString& estadoPago, const QString& idCorte,
                             const QString& idVenta, const QString& metodoPago, double abono, double pagadoLeido,
                             Limite limite = kLimiteEscritura);
    // Entries whose concept names "#<folio>" (not a longer folio), oldest first.
    std::vector<domain::MovimientoCaja> getAbonosDeVenta(const QString& idNegocio, const QString& folio,
                                                         const QDateTime& desde);

    // --- field updates
    domain::Venta actualizarPropinaVenta(const QString& idVenta, double nuevoTotal, double propina);
    // Guarded by the method read; throws InvalidStateError when no row had it.
    void actualizarMetodoPagoVenta(const QString& idVenta, domain::MetodoPago metodoPago,
                                   std::optional<domain::MetodoPago> metodoLeido);
    void actualizarEstadoPedido(const QString& idVenta, domain::EstadoPedido estado);
    void actualizarLinksMandado(const QString& idVenta, const std::optional<QString>& linkDestino,
                                const std::optional<QString>& linkOrigen);
    void asignarRepartidorLocal(const QString& idVenta, const QString& nombreRepartidor);
    void reprogramarCita(const QString& idVenta, const QDateTime& nuevaFecha);
    std::optional<core::json::Json> vincularClienteAVenta(const std::optional<QString>& idCliente,
                                                          const QString& idVenta, const std::optional<QString>& nombre,
                                                          const std::optional<QString>& telefono);

    // --- the order's life cycle (ventas_remote_ciclo.cpp)
    struct EdicionPedido {
        double montoDevolver = 0.0;
        bool requiereRecobro = false;
        double totalAnterior = 0.0;
        domain::Venta venta;
    };
    // Replaces the stored order's lines and amounts and reads it back. With `idOperacion`, a repeat of that same
    // edit is answered as the first one was (the same overpayment to give back) and changes nothing more.
    EdicionPedido editarPedido(const domain::VentaDraft& draft, const QString& idVenta, Limite limite = kLimite,
                               const std::optional<QString>& idOperacion = std::nullopt);
    // Sets the order "en preparación", with a transfer payment or a deposit when given, and records the cash
    // movements they bring (each once per order and cut). VentaNoAceptableException for a cancelled order,
    // VentaNoEncontradaException for a missing one: then nothing more is written.
    void aceptarPedido(const domain::AceptacionPedido& aceptacion, Limite limite = kLimite);
    // VentaNoEncontradaException, VentaNoCancelableException (already cancelled, unless by this same
    // `idOperacion`: a repeat is success); other errors pass on.
    void cancelarPedido(const QString& idVenta, const std::optional<QString>& motivo, Limite limite = kLimite,
                        const std::optional<QString>& idOperacion = std::nullopt);
    // VentaNoEncontradaException, VentaNoEntregableException (cancelled); a repeat is harmless.
    void marcarEntregado(const QString& idVenta, const std::optional<QString>& nombreRepartidor,
                         Limite limite) override;
    void marcarEnCamino(const QString& idVenta, Limite limite) override;
    void marcarEnPreparacion(const QString& idVenta, Limite limite = kLimite);
    void marcarPreparado(const QString& idVenta, Limite limite = kLimite);
    void regresarARecibido(const QString& idVenta, Limite limite = kLimite);
    // A kitchen mark's state ("en preparación" or "preparado"): refused by the backend, with the order unchanged,
    // once the order was delivered or cancelled.
    void marcarEstadoCocina(const QString& idVenta, domain::EstadoPedido estado, Limite limite = kLimite);
    // "iniciar_lavado", "terminar_lavado" or "entregar"; a phase out of order is refused by the backend.
    void avanzarFaseLavado(const QString& idVenta, const QString& fase, Limite limite = kLimite);
    void confirmarDevolucionPedido(const QString& idVenta, Limite limite = kLimite);
    // Moves the order to the table (empty: none) and sets the table it left by what still sits there. Also
    // the replay of a queued move.
    void transferirPedidoMesa(const QString& idVenta, const QString& idMesaDestino,
                              const std::optional<QString>& idCliente, const std::optional<QString>& nombreCliente,
                              const std::optional<QString>& telefonoCliente, Limite limite) override;
    // Both merge in one backend transaction and return the main order read again.
    domain::Venta fusionarDosVentas(const QString& idUsuario, const QString& idVentaPrincipal,
                                    const QString& idVentaSecundaria, Limite limite = kLimite);
    domain::Venta fusionarProductosEnVenta(const QString& idVentaPrincipal, const domain::VentaDraft& draft,
                                           Limite limite = kLimite);

private:
    std::vector<domain::Venta> leerVentas(const core::json::Json& filas) const;
    void agendarCita(const domain::VentaDraft& draft, const QString& idVenta, Creacion creacion,
                     std::chrono::steady_clock::time_point fin);

    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
