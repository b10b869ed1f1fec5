#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"
#include "app/data/datasources/remote/kds_feed.h"
#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/data/services/sync/sync_remotes.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::platform {
class RealtimeDatabase;
}

namespace korvel::data {

class KdsRedLocal;

// The one gateway to a business's kitchen feed ("negocios/<id>/kds"), its authorisation requests and its admin
// alerts in the realtime database. Writes run one at a time; each call blocks at most its `limite` (waiting
// for its turn included) and then fails with a network time-out. A refused write (any non-2xx, or no ID token:
// the calls are never sent unsigned) fails too, so callers decide what a failure means. Without a database (no
// realtime URL configured) nothing is written, reads give nothing and the stream stays silent.
class KdsRealtimeDataSource : public KdsSyncFeed {
public:
    struct Opciones {
        KdsFeed::Opciones feed;
        // The local-network sync while it runs; none: no mirror, no held tickets.
        std::function<std::shared_ptr<KdsRedLocal>()> redLocal;
        // "now" for delivery times.
        std::function<QDateTime()> ahora = [] { return QDateTime::currentDateTime(); };
    };

    // `database` is this source's own client: the per-call limits are set on it.
    explicit KdsRealtimeDataSource(std::shared_ptr<platform::RealtimeDatabase> database);
    KdsRealtimeDataSource(std::shared_ptr<platform::RealtimeDatabase> database, Opciones opciones);
    ~KdsRealtimeDataSource() override;

    bool configurado() const { return static_cast<bool>(_database); }

    // --- tickets (the path is "negocios/" + business + "/kds/" + sale id)
    void publicarTicket(const LineasKds& lineas, const domain::Venta& venta,
                        const std::optional<MetaItemsKds>& metaItems, Limite limite) override;
    void publicarTicket(const LineasKds& lineas, const domain::Venta& venta,
                        const std::optional<MetaItemsKds>& metaItems, bool prioridad, Limite limite);
    // Only while the ticket exists, so a late mark never recreates a removed ticket.
    void marcarItemListo(const QString& claveItem, const QString& idNegocio, const QString& idVenta, bool preparado,
                         Limite limite);
    // Every item that is not cancelled prepared, and with `entregado` the ticket delivered, in one update.
    void marcarTodosItemsListos(const QString& idNegocio, const QString& idVenta, bool entregado, Limite limite);
    void marcarEntregado(const QString& idNegocio, const QString& idVenta, Limite limite) override;
    void eliminarTicket(const QString& idNegocio, const QString& idVenta, Limite limite);
    // Both log a failure ("[KDS] Error al actualizar ...") and never throw.
    void actualizarMesaTicket(const QString& idNegocio, const QString& idVenta, const std::optional<QString>& mesa,
                              Limite limite);
    void actualizarAgendadoPara(const QDateTime& agendadoPara, const QString& idNegocio, const QString& idVenta,
                                Limite limite);
    // The stored record, or nothing when absent or not a map.
    std::optional<core::json::Json> getTicketRaw(const QString& idNegocio, const QString& idVenta, Limite limite);

    // --- admin alerts: written under the key made on the device, so "idAlerta" is the node key and a
    // repeat is the same alert. Failures reach the caller (the caller queues the alert).
    void emitirAlertaAdminInformativa(const QString& idNegocio, const AlertaAdminSync& alerta, Limite limite) override;

    // --- authorisation requests ("negocios/" + business + "/solicitudes_cancelacion"), written by others.
    // Newest first after every change of the node; a request that does not read is left out (logged) and the
    // rest still arrive. With `contexto` the lists arrive on its thread.
    core::Subscription
    streamSolicitudesCancelacion(const QString& idNegocio,
                                 std::function<void(std::vector<domain::SolicitudCancelacion>)> onData,
                                 std::function<void(const QString&)> onError = {}, QObject* contexto = nullptr);
    struct ResolucionSolicitud {
        QDateTime resueltaEn;
        QString autorizadoPor;
        QString autorizadoPorId;
        // "aprobada" or "rechazada".
        QString estado;
        // Kept only when not blank.
        std::optional<QString> motivoRechazo;
        QString metodo = QStringLiteral("remoto");
    };
    // A partial update of the request's node: the rest of the request stays as its author wrote it.
    void actualizarEstadoSolicitudCancelacion(const QString& idNegocio, const QString& idSolicitud,
                                              const ResolucionSolicitud& resolucion, Limite limite);
    void eliminarSolicitudCancelacion(const QString& idNegocio, const QString& idSolicitud, Limite limite);
    static std::string rutaSolicitud(const QString& idNegocio, const QString& idSolicitud);

    // --- live tickets of a business (one stream per business shared by every handle). GUI thread: the lists
    // arrive there.
    core::Subscription stream(const QString& idNegocio, KdsFeed::OnData onData, KdsFeed::OnError onError = {});

    static std::string rutaTicket(const QString& idNegocio, const QString& idVenta);

private:
    class Turno;
    void espejo(const QString& idNegocio, const QString& idVenta, const core::json::Json& payload,
                const QString& tipo) const;
    bool existe(Turno& turno, const std::string& ruta);

    std::shared_ptr<platform::RealtimeDatabase> _database;
    Opciones _opciones;
    // The one lane of calls; its holder sets the client's time limit for its own calls.
    std::timed_mutex _carril;
    std::map<QString, std::weak_ptr<KdsFeed>> _feeds;
};

} // namespace korvel::data
