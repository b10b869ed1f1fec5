#pragma once

#include "app/core/json/json.h"
#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/domain/entities/clientes/cliente.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"
#include "app/domain/entities/clientes/direccion_cliente.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/mesa_enums.h"
#include "app/domain/enums/metodo_pago.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <chrono>
#include <optional>

// What the replay of offline work needs of the features that own each kind of record: only the calls it
// makes. Each call blocks until answered or until `limite` has passed (the call then throws a network
// failure: it may or may not have taken effect, so every write carries the key its queued record holds).
// A feature whose seam is not given leaves its records queued.
namespace korvel::data {

using Limite = std::chrono::milliseconds;

// A charge queued offline, as the queue stores it.
struct CobroEnCola {
    domain::MetodoPago metodoPago = domain::MetodoPago::efectivo;
    double montoRecibido = 0.0;
    double redondeo = 0.0;
    double cambio = 0.0;
    std::optional<QString> idCorte;
    std::optional<QString> idCupon;
    double descuento = 0.0;
    std::optional<double> total;
    bool cobroSoloComida = false;
    // The charge's own key, made on the device before its first attempt: the backend answers a repeat of it
    // as the charge it applied. Absent in charges queued before it existed.
    std::optional<QString> idOperacion;

    // Reads the queue's map; the four amounts and the method are required (TypeError otherwise).
    static CobroEnCola fromJson(const core::json::Json& map);
};

// Orders on the backend, as the replay creates, reads and charges them.
class VentasSyncRemote {
public:
    virtual ~VentasSyncRemote() = default;

    // Creates the order under the queued id; an order already stored under it is returned as it is.
    virtual domain::Venta crearPedido(const domain::VentaDraft& draft, const QString& idVenta, Limite limite) = 0;
    // A missing order fails with the backend code "PGRST116".
    virtual domain::Venta fetchVenta(const QString& idVenta, Limite limite) = 0;
    // An order already paid fails with VentaYaCobradaException; a missing cut with "23503" on the cut's key.
    virtual void cobrarPedido(const QString& idVenta, const CobroEnCola& cobro, Limite limite) = 0;
    virtual void transferirPedidoMesa(const QString& idVenta, const QString& idMesaDestino,
                                      const std::optional<QString>& idCliente,
                                      const std::optional<QString>& nombreCliente,
                                      const std::optional<QString>& telefonoCliente, Limite limite) = 0;
    virtual void marcarEntregado(const QString& idVenta, const std::optional<QString>& nombreRepartidor,
                                 Limite limite) = 0;
    virtual void marcarEnCamino(const QString& idVenta, Limite limite) = 0;
};

// One admin notice, sent once under `clave` (a repeat with the same key is the same notice).
struct AlertaAdminSync {
    QString clave;
    QString cajeroId;
    QString cajeroNombre;
    std::optional<core::json::Json> metadata;
    std::optional<QString> motivo;
    double monto = 0.0;
    QString tipo;
    QString titulo;
    std::optional<QString> folio;
};

// The kitchen display feed.
class KdsSyncFeed {
public:
    virtual ~KdsSyncFeed() = default;

    // `lineas` in ticket order; `metaItems`, by item key, carries flags and quantities (printer mode: prepared).
    virtual void publicarTicket(const LineasKds& lineas, const domain::Venta& venta,
                                const std::optional<MetaItemsKds>& metaItems, Limite limite) = 0;
    virtual void marcarEntregado(const QString& idNegocio, const QString& idVenta, Limite limite) = 0;
    virtual void emitirAlertaAdminInformativa(const QString& idNegocio, const AlertaAdminSync& alerta,
                                              Limite limite) = 0;
};

// Customers, addresses and vehicles on the backend, for the ones made offline under provisional ids.
class ClientesSyncRemote {
public:
    virtual ~ClientesSyncRemote() = default;

    virtual std::optional<domain::Cliente> buscarPorTelefono(const QString& telefono, const QString& idNegocio,
                                                             Limite limite) = 0;
    virtual domain::Cliente obtenerOCrearCliente(const QString& nombre, const QString& telefono, Limite limite) = 0;
    // Returns the backend's id of the new record.
    virtual QString crearDireccion(const domain::DireccionCliente& direccion, Limite limite) = 0;
    virtual QString crearVehiculo(const domain::ClienteVehiculo& vehiculo, Limite limite) = 0;
};

// Table status on the backend. Throws when the backend refuses or cannot be reached; a change older than
// the table's current state is skipped without failing. `cambiadoEn` is when the change was queued.
class MesasSyncRemote {
public:
    virtual ~MesasSyncRemote() = default;

    virtual void updateEstatus(const QString& idMesa, domain::MesaEstatus estatus, const QDateTime& cambiadoEn,
                               Limite limite) = 0;
};

// The activity log: the payload carries its `id_registro`, and a repeat of it counts as written.
class ActividadSyncRemote {
public:
    virtual ~ActividadSyncRemote() = default;

    virtual void registrarActividad(const core::json::Json& payload, Limite limite) = 0;
};

// The ledger's automatic bookings (a drawer movement, a closed cut's income) that failed while the register went
// on: each is queued with its id, so booking it again here books it once. `tipo` is the queue's kind, one
// starting "erp_".
class ErpSyncRemote {
public:
    virtual ~ErpSyncRemote() = default;

    virtual void registrarPendiente(const QString& tipo, const core::json::Json& payload, Limite limite) = 0;
};

// The local-network sync, as far as the sync manager moves it between online and offline work.
class LanSyncControl {
public:
    virtual ~LanSyncControl() = default;

    // Not dormant: serving as hub or working through one.
    virtual bool isActive() const = 0;
    virtual void configureNegocio(const QString& idNegocio) = 0;
    // Both start the change and return at once.
    virtual void activateOfflineMode() = 0;
    // A hub first hands its clients the backend's folios of the sales it replayed (sale id -> folio).
    virtual void deactivateToOnlineMode(const QMap<QString, QString>& foliosOficiales) = 0;
};

// The events this device sends to the other terminals of its business over the local network.
class LanEventPublisher {
public:
    virtual ~LanEventPublisher() = default;

    // `tipo` is the event type's wire name ("orderUpsert", "orderPaid", "orderStatusChanged", "mesaUpdated").
    // Sent only while the device works through the local network and a business is set; starts the send and
    // returns at once.
    virtual void publishEvent(const QString& entityId, const core::json::Json& payload, const QString& tipo) = 0;
};

} // namespace korvel::data
