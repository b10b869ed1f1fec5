#pragma once

#include "app/core/json/json.h"
#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QDateTime>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace korvel::platform {
class Preferences;
}

namespace korvel::data {

class KdsRealtimeDataSource;
class KdsSyncFeed;
class LanEventPublisher;
class LanSyncEventStream;
struct LanSyncEvent;
class MutacionesLocalDataSource;
class RedOperativaVentas;
class VentasLocalDataSource;
class VentasRemoteDataSource;
struct CobroEnCola;

// The sales repository: orders written local-first. A new order or a charge goes to the backend only while
// the operative-network gate is open (online, no local-network group, realtime connection live); otherwise,
// and when the backend cannot be reached, it is queued on the device under the order's own id and the sync
// manager replays it. A rejection by the backend is never queued: it reaches the caller. Writes run one at a
// time (one lane for the whole repository), so a doubled confirm finds the first order on the device and a
// retried charge meets the first one. Calls block; run them off the GUI thread.
class VentasRepositoryImpl : public domain::VentasRepository {
public:
    struct Colaboradores {
        std::shared_ptr<VentasRemoteDataSource> remoto;
        // The kitchen display feed; none: nothing is published.
        std::shared_ptr<KdsSyncFeed> kds;
        std::shared_ptr<VentasLocalDataSource> local;
        std::shared_ptr<RedOperativaVentas> red;
        std::shared_ptr<platform::Preferences> preferences;
        std::shared_ptr<MutacionesLocalDataSource> mutaciones;
        // The local-network events; none: nothing is published.
        std::shared_ptr<LanEventPublisher> lan;
        // The events other terminals publish on the local network; the repository applies them to the device's
        // copies of the orders. None: nothing is applied.
        std::shared_ptr<LanSyncEventStream> lanEventos;
        // Provisional folio number, 1000 to 9999; uniform random when not given.
        std::function<int()> folioAleatorio;
        // Whether a record the backend does not know yet (`tabla` "cortes_caja", "clientes",
        // "direcciones_cliente" or "mesas") is itself still queued on this device; then a foreign-key refusal
        // of a new order waits for it in the queue. Not given: provisional customer and address ids only.
        std::function<bool(const QString& tabla, const QString& id)> referenciaEnCola;
        // The kitchen feed's marks; none: the kitchen marks are not available.
        std::shared_ptr<KdsRealtimeDataSource> kdsFeed;
        // The live kitchen tickets of a business (the kitchen feed's stream); none: streamKds is not available.
        std::function<core::Subscription(const QString& idNegocio, OnData<std::vector<domain::TicketKds>> onData,
                                         OnError onError)>
            streamKds;
        // Moves the scheduled time of the order's kitchen ticket (kitchen feed); failures are ignored.
        std::function<void(const QString& idNegocio, const QString& idVenta, const QDateTime& agendadoPara)> agendaKds;
    };

    struct Tiempos {
        std::chrono::milliseconds crear{5000};
        std::chrono::milliseconds cobrar{6000};
        std::chrono::milliseconds kds{3000};
        // An admin alert not handed over within this is queued for the sync manager's digest.
        std::chrono::milliseconds alerta{3000};
        // Delivering and moving to another table wait this long for the backend before queueing the change.
        std::chrono::milliseconds entregar{5000};
        std::chrono::milliseconds transferir{5000};
    };

    explicit VentasRepositoryImpl(Colaboradores colaboradores);
    VentasRepositoryImpl(Colaboradores colaboradores, Tiempos tiempos);
    ~VentasRepositoryImpl() override;

    // The operative-network gate, read afresh at every call.
    bool tieneRedOperativa() const;
    bool esModoKdsImpresora(const QString& idNegocio) const;

    // --- creating and charging
    domain::Venta crearPedido(const domain::VentaDraft& draft) override;
    void cobrarPedido(const domain::CobroPedido& cobro) override;
    void cobrarSeleccionItems(const domain::CobroSeleccionItems& cobro) override;

    // --- the order's life cycle (ventas_repository_ciclo.cpp). Kitchen-feed steps are best effort, each
    // waiting at most `Tiempos::kds`, and never fail an operation.
    // An order still queued on this device is refused with its text; a failure to cache the edited order is
    // only logged, so the refund question always reaches the caller.
    domain::EditarPedidoResultado editarPedido(const domain::VentaDraft& draft, const QString& idNegocio,
                                               const QString& idVenta) override;
    // Delivered on this device at once (and announced on the local network); the backend's write is queued
    // when it times out or cannot be reached. A missing or cancelled order (VentaNoEncontradaException,
    // VentaNoEntregableException) and other refusals reach the caller, and the device's copy is put back.
    void marcarEntregado(const QString& idNegocio, const QString& idVenta,
                         const std::optional<QString>& nombreRepartidor) override;
    // An order only this device has is dropped here. One the backend has (synchronised, carrying only a queued
    // charge, or a queued creation the backend turns out to hold) is cancelled there first; a queued charge
    // is dropped only after that.
    void cancelarPedido(const QString& idNegocio, const QString& idVenta,
                        const std::optional<QString>& motivo) override;
    // VentaNoAceptableException when the order was cancelled meanwhile: nothing follows.
    void aceptarPedido(const domain::AceptacionPedido& aceptacion) override;
    domain::Venta fusionarProductosEnVenta(const QString& idVenta, const domain::VentaDraft& draft) override;
    domain::Venta fusionarDosVentas(const QString& idOperador, const QString& idVentaPrincipal,
                                    const QString& idVentaSecundaria) override;
    // Never fails for the network: the move is kept locally, queued and announced on the local network.
    void transferirPedidoMesa(const std::optional<QString>& idCliente, const QString& idMesaDestino,
                              const QString& idVenta, const std::optional<QString>& nombreCliente,
                              const std::optional<QString>& telefonoCliente) override;
    domain::VentaParaEditar getVentaParaEditar(const QString& idVenta) override;
    std::optional<domain::VentaParaEditar> getVentaLocalParaDetalle(const QString& idVenta) override;
    std::optional<domain::Venta> getVentaPorId(const QString& idVenta) override;
    std::vector<domain::Venta> getHistorialPaginado(const QString& idNegocio, const QDate& dia,
                                                    bool incluirPendientesAnteriores,
                                                    const std::optional<QDateTime>& inicioDia, int limite,
                                                    int offset) override;
    std::vector<domain::Venta> getHistorialDiaLocal(const QString& idNegocio) override;
    std::optional<domain::FingerprintVentasDia>
    getFingerprintVentasDia(const QString& idNegocio, const QDate& dia, bool incluirPendientesAnteriores,
                            const std::optional<QDateTime>& inicioDia) override;
    std::vector<domain::Venta> getVentasPorCorte(const QString& idNegocio, const QString& idCorte) override;
    std::vector<domain::Venta> getVentasPendientesDePago(const QString& idNegocio) override;
    std::vector<domain::Venta> getPedidosEntrantes(const QString& idNegocio) override;
    std::vector<domain::Venta> getVentasAgendadas(const QString& idNegocio, const QDate& diaDelMes) override;
    std::vector<domain::Venta> getVentasAgendadasAnteriores(const QString& idNegocio, const QDateTime& antesDe,
                                                            int limite) override;
    std::optional<domain::Venta> buscarVentaPendientePorTelefono(const QString& idNegocio,
                                                                 const QString& telefono) override;
    std::optional<QString> buscarIdVentaPorFolio(const QString& idNegocio, const QString& folio,
                                                 const QDateTime& referencia) override;
    double obtenerTotalPos(const QString& idVenta) override;
    std::vector<domain::MovimientoCaja> getAbonosDeVenta(const QString& idNegocio, const QString& folio,
                                                         const QDateTime& desde) override;
    void registrarAbonoVenta(const QString& estadoPago, const QString& idCorte, const QString& idVenta,
                             const QString& metodoPago, double montoPagado, double montoPagadoLeido) override;
    domain::Venta mandarVentaACredito(const std::optional<QString>& idCliente, const QString& idCorte,
                                      const QString& idVenta, const std::optional<QString>& nombreCliente,
                                      const std::optional<QString>& telefonoCliente) override;
    void mandarVentasPendientesACredito(const QString& idCorte, const QStringList& idsVentas) override;
    std::optional<domain::ClienteVinculado> vincularClienteAVenta(const std::optional<QString>& idCliente,
                                                                  const QString& idVenta,
                                                                  const std::optional<QString>& nombre,
                                                                  const std::optional<QString>& telefono) override;
    domain::Venta actualizarPropinaVenta(const QString& idVenta, double nuevoTotal, double propina) override;
    void actualizarMetodoPagoVenta(const QString& idVenta, domain::MetodoPago metodoPago,
                                   std::optional<domain::MetodoPago> metodoLeido) override;
    void actualizarLinksMandado(const QString& idVenta, const std::optional<QString>& linkDestino,
                                const std::optional<QString>& linkOrigen) override;
    void asignarRepartidorLocal(const QString& idVenta, const QString& nombreRepartidor) override;
    void avanzarFaseLavado(const QString& idVenta, const QString& fase) override;
    void reprogramarCita(const QString& idNegocio, const QString& idVenta, const QDateTime& nuevaFecha) override;
    void confirmarDevolucionPedido(const QString& idNegocio, const QString& idVenta) override;
    domain::EstadisticaTiempoLavado getEstadisticasTiempoLavado(const QString& idNegocio) override;
    core::Subscription streamKds(const QString& idNegocio, OnData<std::vector<domain::TicketKds>> onData,
                                 OnError onError = {}) override;
    void marcarTicketListo(const QString& idNegocio, const QString& idVenta) override;
    std::optional<QStringList> lineasTerminadasEnCocina(const QString& idNegocio, const QString& idVenta) override;
    void marcarItemListo(const QString& claveItem, const QString& idNegocio, const QString& idVenta,
                         bool preparado = true) override;
    void marcarItemListoInformando(const QString& claveItem, const QString& idNegocio, const QString& idVenta,
                                   bool preparado) override;
    void regresarPedidoAKds(const QString& idNegocio, const QString& idVenta) override;
    void despacharAutoservicioAKds(const QString& idNegocio, const QString& idVenta) override;
    core::Subscription streamSolicitudesCancelacion(const QString& idNegocio,
                                                    OnData<std::vector<domain::SolicitudCancelacion>> onData,
                                                    OnError onError = {}) override;
    void actualizarEstadoSolicitudCancelacion(const QDateTime& resueltaEn, const QString& metodo,
                                              const QString& autorizadoPor, const QString& autorizadoPorId,
                                              const QString& nuevoEstado, const QString& idNegocio,
                                              const QString& idSolicitud,
                                              const std::optional<QString>& motivoRechazo) override;
    void eliminarSolicitudCancelacion(const QString& idNegocio, const QString& idSolicitud) override;
    // Authorised (name and the owner's id), refused (no match, a role that may not authorise, any backend
    // refusal), or not reachable (network); EmpleadoFueraDeTurnoException for an owner off shift or disabled.
    domain::VerificacionPinAutorizacion verificarPinAutorizacion(const QString& idNegocio, const QString& pin) override;
    // Published while the device is online and the feed takes it in time; otherwise queued as "alerta_admin"
    // for the sync manager's digest. Fails only when the queue fails.
    void emitirAlertaAdminInformativa(const domain::AlertaAdminInformativa& alerta) override;

    // --- local-network events (ventas_repository_lan.cpp)
    // Applies one received event to the device's copies of the orders. Never throws: a failure is logged and
    // the event dropped. Received events run this on the repository's own sequential worker, which touches
    // only the local store, so a slow backend call never holds them up.
    void aplicarEventoLanEntrante(const LanSyncEvent& evento);
    // Waits until every received event so far has been applied; false when `limite` passed first.
    bool esperarEventosLan(std::chrono::milliseconds limite);

private:
    // The draft as sent: every line with an id of the device's making (the kitchen ticket and the backend
    // name it alike, and a repeat meets it), and the operator on duty as its user.
    domain::VentaDraft conIdsYOperador(const domain::VentaDraft& draft) const;
    domain::Venta encolarPedidoOffline(const QString& idVenta, const domain::VentaDraft& draft);
    void encolarCobroOffline(const domain::CobroPedido& cobro, const QString& idOperacion);
    // The key of a money write made here (`tipo`, the order, what it sends): the same write asked again of this
    // running app is the same operation, which the backend answers as done; another terminal's is another.
    QString idOperacion(const QString& tipo, const QString& idVenta, const core::json::Json& contenido) const;
    void publicarEnKds(const domain::VentaDraft& draft, const domain::Venta& venta);
    void publicarLan(const QString& idVenta, const core::json::Json& venta, const QString& tipo);
    void publicarLanPayload(const QString& idVenta, const core::json::Json& payload, const QString& tipo);
    // The ticket to the kitchen feed within `Tiempos::kds`; a failure is logged with `contexto`.
    void publicarTicketKds(const LineasKds& lineas, const domain::Venta& venta, const std::optional<MetaItemsKds>& meta,
                           bool prioridad, const QString& contexto);
    // After a merge: the kitchen ticket shows what the other order or ticket brought.
    void republicarFusion(const domain::VentaParaEditar& antes, const domain::VentaParaEditar& despues,
                          const std::optional<core::json::Json>& ticketAnterior, const QString& contexto);
    std::optional<core::json::Json> ticketKdsPrevio(const QString& idNegocio, const QString& idVenta);
    void eliminarTicketKds(const QString& idNegocio, const QString& idVenta, const QString& contexto);
    void recontarPendientes();
    // The state a kitchen mark gives the order; an order this device knows delivered or cancelled is refused
    // before the backend, which refuses it too.
    void marcarEstadoCocina(const QString& idVenta, domain::EstadoPedido estado);
    // A refusal of a new order that no retry can mend (invalid input, a missing record) rather than one the
    // queue waits out.
    bool esRechazoDefinitivo(const QString& codigo, const QString& texto, const domain::VentaDraft& draft) const;
    bool enCola(const QString& tabla, const std::optional<QString>& id) const;
    // The device's copy of an order; a failure to write it never fails the caller.
    void guardarEnCache(const domain::Venta& venta);
    std::vector<domain::Venta> enriquecerFoliosOffline(std::vector<domain::Venta> ventas,
                                                       const QString& idNegocio) const;

    Colaboradores _c;
    Tiempos _t;
    // The one lane of writes.
    std::mutex _escrituras;
    // Charges this device saw applied by the backend (sale id -> charge sent), so a doubled confirm is done.
    std::map<QString, core::json::Json> _cobrosAplicados;
    // Made once per run: keeps this terminal's operation keys apart from another's.
    const QString _semillaOperaciones;
    // The purge of old synchronised rows runs once per run, on the first load of today.
    std::atomic<bool> _purgaIniciada{false};
    // The device-copy writes that follow a call (the purge, the copy after a charge): waited for when the
    // repository goes, since the store under them may close right after.
    std::unique_ptr<QThreadPool> _copias = std::make_unique<QThreadPool>();
    // One live read of a business's authorisation requests, shared by every listener (GUI thread).
    struct CanalSolicitudes;
    std::map<QString, std::weak_ptr<CanalSolicitudes>> _canalesSolicitudes;
    // The worker that applies received local-network events, and the subscription feeding it.
    class TrabajadorLan;
    std::unique_ptr<TrabajadorLan> _trabajadorLan;
    core::Subscription _eventosLan;
};

} // namespace korvel::data
