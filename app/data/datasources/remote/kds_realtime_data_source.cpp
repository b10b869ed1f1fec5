/*
 * Writes and reads a business's kitchen tickets, admin alerts and cancellation requests in the
 * realtime database, and opens live streams of tickets and requests. Outside the streams, a
 * database call takes a Turno, which admits one call at a time and spreads that call's time limit
 * over its waiting and its requests. Publishing a ticket, marking an item ready and marking a
 * delivery are first mirrored to the local network, so they go out there even without a database.
 * Ticket streams for the same business share one KdsFeed, which lives as long as some handle holds
 * it.
 */
#include "app/data/datasources/remote/kds_realtime_data_source.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"
#include "app/data/datasources/remote/kds_red_local.h"
#include "app/data/models/ventas/solicitud_cancelacion_model.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/realtime/realtime_database.h"

#include <QDebug>
#include <QThread>

namespace korvel::data {

using core::json::Json;
using Clock = std::chrono::steady_clock;

namespace {

// Serves the log lines of the two ticket updates that swallow their failures.
QString textoError(const std::exception& error) {
    if (const auto* propio = dynamic_cast<const core::KorvelException*>(&error)) {
        return propio->message();
    }
    return QString::fromUtf8(error.what());
}

} // namespace

// Holds the lane for one call; each request gets what is left of the call's limit as its time-out.
class KdsRealtimeDataSource::Turno {
public:
    // The end time is fixed before waiting for the lane, so the wait counts against the limit: of
    // 5000 ms, a wait of 2000 leaves at most 3000 for the requests. When the lane does not come
    // free in time, this throws before any request is sent. The lock is released when the object
    // goes out of scope, also on an exception.
    Turno(KdsRealtimeDataSource& fuente, Limite limite)
        : _fuente(fuente), _fin(Clock::now() + limite), _lock(fuente._carril, std::defer_lock) {
        if (!_lock.try_lock_until(_fin)) {
            throw platform::NetworkException(platform::NetworkException::Kind::Timeout,
                                             QStringLiteral("tiempo agotado esperando turno en el KDS"));
        }
    }

    // Call this anew for every request instead of keeping the reference, because each call sets
    // the time-out to what is left. The time-out is stored on the shared database object, which is
    // why the lane must be held. A call with two requests can fail here between them, with the
    // read done and the write not sent.
    platform::RealtimeDatabase& db() {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(_fin - Clock::now());
        if (resta.count() <= 0) {
            throw platform::NetworkException(platform::NetworkException::Kind::Timeout,
                                             QStringLiteral("tiempo agotado en el KDS"));
        }
        _fuente._database->setTimeout(resta);
        return *_fuente._database;
    }

private:
    KdsRealtimeDataSource& _fuente;
    Clock::time_point _fin;
    std::unique_lock<std::timed_mutex> _lock;
};

KdsRealtimeDataSource::KdsRealtimeDataSource(std::shared_ptr<platform::RealtimeDatabase> database)
    : KdsRealtimeDataSource(std::move(database), Opciones{}) {}

// A null database is accepted: calls then do their local mirror, if they have one, and return
// without an error.
KdsRealtimeDataSource::KdsRealtimeDataSource(std::shared_ptr<platform::RealtimeDatabase> database, Opciones opciones)
    : _database(std::move(database)), _opciones(std::move(opciones)) {
    if (_database) {
        _database->setRequireIdToken(true);
    }
}

KdsRealtimeDataSource::~KdsRealtimeDataSource() = default;

// The sale's id is the ticket's key, so publishing a sale again writes to the same place. The
// parent node is the one KdsFeed listens to; the two paths must stay equal.
std::string KdsRealtimeDataSource::rutaTicket(const QString& idNegocio, const QString& idVenta) {
    return "negocios/" + idNegocio.toStdString() + "/kds/" + idVenta.toStdString();
}

void KdsRealtimeDataSource::espejo(const QString& idNegocio, const QString& idVenta, const Json& payload,
                                   const QString& tipo) const {
    if (!_opciones.redLocal) {
        return;
    }
    // The local network is asked for at each call, so one that starts or changes later is picked
    // up. Nothing is sent when it serves another business.
    const auto red = _opciones.redLocal();
    if (red && red->sirveNegocio(idNegocio)) {
        red->publishEvent(idVenta, payload, tipo);
    }
}

// Reads one small field instead of the whole ticket. Writing below a missing ticket would create a
// fragment holding just that field, which the kitchen stream would then see as a new child;
// callers therefore ask this first. A ticket without a folio counts as missing.
bool KdsRealtimeDataSource::existe(Turno& turno, const std::string& ruta) {
    return !turno.db().get(ruta + "/folio").is_null();
}

void KdsRealtimeDataSource::publicarTicket(const LineasKds& lineas, const domain::Venta& venta,
                                           const std::optional<MetaItemsKds>& metaItems, Limite limite) {
    publicarTicket(lineas, venta, metaItems, false, limite);
}

void KdsRealtimeDataSource::publicarTicket(const LineasKds& lineas, const domain::Venta& venta,
                                           const std::optional<MetaItemsKds>& metaItems, bool prioridad,
                                           Limite limite) {
    // The same record goes to the local network and to the database. A set replaces the whole
    // node, so marks written since the last publication, such as preparado or entregado, stay only
    // if the new record carries them.
    const Json record =
        KdsTicketPayload::fromDraft(KdsTicketPayload::datosDeVenta(venta, lineas, metaItems, prioridad));
    espejo(venta.idNegocio, venta.idVenta, Json{{"ticket", record}}, QStringLiteral("kdsTicketUpsert"));
    if (!_database) {
        return;
    }
    Turno turno(*this, limite);
    turno.db().set(rutaTicket(venta.idNegocio, venta.idVenta), record);
}

void KdsRealtimeDataSource::marcarItemListo(const QString& claveItem, const QString& idNegocio, const QString& idVenta,
                                            bool preparado, Limite limite) {
    // The mirror goes out before the existence check, so the local network hears of the item even
    // when the database no longer has the ticket.
    espejo(idNegocio, idVenta, Json{{"idDetalle", claveItem.toStdString()}, {"preparado", preparado}},
           QStringLiteral("kdsItemReady"));
    if (!_database) {
        return;
    }
    Turno turno(*this, limite);
    const auto ruta = rutaTicket(idNegocio, idVenta);
    if (!existe(turno, ruta)) {
        return;
    }
    turno.db().set(ruta + "/items/" + claveItem.toStdString() + "/preparado", preparado);
}

// Reads the items and marks them in a single update whose keys are paths, leaving the other fields
// alone. With items a and b, b cancelled, and entregado true, it writes items/a/preparado,
// entregado and entregadoAt. A ticket without items is left untouched, even when entregado is
// asked for.
void KdsRealtimeDataSource::marcarTodosItemsListos(const QString& idNegocio, const QString& idVenta, bool entregado,
                                                   Limite limite) {
    if (!_database) {
        return;
    }
    Turno turno(*this, limite);
    const auto ruta = rutaTicket(idNegocio, idVenta);
    const Json items = turno.db().get(ruta + "/items");
    if (!items.is_object()) {
        return;
    }
    Json cambios = Json::object();
    for (const auto& [clave, item] : items.items()) {
        // Only a boolean true counts as cancelled; a missing field or another type does not.
        const bool cancelado = item.is_object() && item.contains("cancelado") && item["cancelado"] == true;
        if (!cancelado) {
            cambios["items/" + clave + "/preparado"] = true;
        }
    }
    if (entregado) {
        cambios["entregado"] = true;
        cambios["entregadoAt"] = _opciones.ahora().toMSecsSinceEpoch();
    }
    // Reached with nothing to write when all items are cancelled and the ticket is not being
    // delivered.
    if (!cambios.empty()) {
        turno.db().update(ruta, cambios);
    }
}

void KdsRealtimeDataSource::marcarEntregado(const QString& idNegocio, const QString& idVenta, Limite limite) {
    espejo(idNegocio, idVenta, Json{{"entregado", true}}, QStringLiteral("kdsTicketDone"));
    if (!_database) {
        return;
    }
    Turno turno(*this, limite);
    const auto ruta = rutaTicket(idNegocio, idVenta);
    if (!existe(turno, ruta)) {
        return;
    }
    // The flag and its time go in one update, so a reader does not see one without the other. The
    // time is in epoch milliseconds, as in marcarTodosItemsListos.
    turno.db().update(ruta, Json{{"entregado", true}, {"entregadoAt", _opciones.ahora().toMSecsSinceEpoch()}});
}

void KdsRealtimeDataSource::eliminarTicket(const QString& idNegocio, const QString& idVenta, Limite limite) {
    if (!_database) {
        return;
    }
    Turno turno(*this, limite);
    // Needs no existence check, since removing a missing node changes nothing. A running feed
    // notices the missing child and drops its ticket.
    turno.db().remove(rutaTicket(idNegocio, idVenta));
}

void KdsRealtimeDataSource::actualizarMesaTicket(const QString& idNegocio, const QString& idVenta,
                                                 const std::optional<QString>& mesa, Limite limite) {
    if (!_database) {
        return;
    }
    // The try also covers the wait for the lane, so a time-out there ends in the log like a failed
    // request. The caller gets no sign that the table was not updated.
    try {
        Turno turno(*this, limite);
        const auto ruta = rutaTicket(idNegocio, idVenta);
        if (!existe(turno, ruta)) {
            return;
        }
        // Without a table a null is written, which in the realtime database deletes the field.
        turno.db().update(ruta, Json{{"mesa", mesa ? Json(mesa->toStdString()) : Json(nullptr)}});
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[KDS] Error al actualizar mesa en ticket: %1").arg(textoError(error));
    }
}

void KdsRealtimeDataSource::actualizarAgendadoPara(const QDateTime& agendadoPara, const QString& idNegocio,
                                                   const QString& idVenta, Limite limite) {
    if (!_database) {
        return;
    }
    try {
        Turno turno(*this, limite);
        // Stored as UTC ISO text, unlike entregadoAt, which is a number of milliseconds.
        turno.db().update(rutaTicket(idNegocio, idVenta),
                          Json{{"agendadoPara", core::json::utcIso(agendadoPara).toStdString()}});
    } catch (const std::exception& error) {
        qWarning().noquote()
            << QStringLiteral("[KDS] Error al actualizar agendadoPara en ticket: %1").arg(textoError(error));
    }
}

// Answers nothing both without a database and when the ticket is missing or is not an object.
// Time-outs and request errors still reach the caller.
std::optional<Json> KdsRealtimeDataSource::getTicketRaw(const QString& idNegocio, const QString& idVenta,
                                                        Limite limite) {
    if (!_database) {
        return std::nullopt;
    }
    Turno turno(*this, limite);
    Json valor = turno.db().get(rutaTicket(idNegocio, idVenta));
    if (!valor.is_object()) {
        return std::nullopt;
    }
    return valor;
}

void KdsRealtimeDataSource::emitirAlertaAdminInformativa(const QString& idNegocio, const AlertaAdminSync& alerta,
                                                         Limite limite) {
    if (!_database) {
        return;
    }
    // An empty key would make the path point at the whole alertas_admin node, and the set below
    // would replace every alert in it.
    if (alerta.clave.trimmed().isEmpty()) {
        throw core::InvalidArgumentError(QStringLiteral("La alerta necesita una clave"));
    }
    Json mapa = Json::object();
    mapa["tipo"] = alerta.tipo.toStdString();
    mapa["titulo"] = alerta.titulo.toStdString();
    mapa["cajeroNombre"] = alerta.cajeroNombre.toStdString();
    mapa["cajeroId"] = alerta.cajeroId.toStdString();
    mapa["monto"] = alerta.monto;
    // A missing folio or motivo is sent as empty text, so readers find both fields; metadata is
    // left out when absent.
    mapa["folio"] = alerta.folio.value_or(QString()).toStdString();
    mapa["motivo"] = alerta.motivo.value_or(QString()).toStdString();
    mapa["timestamp"] = _opciones.ahora().toMSecsSinceEpoch();
    if (alerta.metadata) {
        mapa["metadata"] = *alerta.metadata;
    }
    mapa["idAlerta"] = alerta.clave.toStdString();
    Turno turno(*this, limite);
    // The alert's key is its place in the node, so sending the same alert again overwrites it,
    // with a new timestamp, instead of adding a second one.
    turno.db().set("negocios/" + idNegocio.toStdString() + "/alertas_admin/" + alerta.clave.toStdString(), mapa);
}

namespace {

// A blank or nested key would reach the whole requests node, or another one.
void validarClaves(const QString& idNegocio, const QString& idSolicitud) {
    // Both ids become path segments: an id such as 12/x would address the child x of request 12.
    // The error message carries the id that failed.
    for (const QString& clave : {idNegocio, idSolicitud}) {
        if (clave.trimmed().isEmpty() || clave.contains(u'/')) {
            throw core::InvalidArgumentError(QStringLiteral("Solicitud no válida: ") + clave);
        }
    }
}

} // namespace

// Joins the ids without checking them, so callers run validarClaves first.
std::string KdsRealtimeDataSource::rutaSolicitud(const QString& idNegocio, const QString& idSolicitud) {
    return "negocios/" + idNegocio.toStdString() + "/solicitudes_cancelacion/" + idSolicitud.toStdString();
}

// Opens a listener of its own at every call, unlike the shared ticket stream, and delivers the
// whole list again for each value. It does not take the lane, so a long-lived stream does not hold
// up other calls. Without a database or with a blank business id the handle is empty and no
// callback runs.
core::Subscription KdsRealtimeDataSource::streamSolicitudesCancelacion(
    const QString& idNegocio, std::function<void(std::vector<domain::SolicitudCancelacion>)> onData,
    std::function<void(const QString&)> onError, QObject* contexto) {
    if (!_database || idNegocio.trimmed().isEmpty()) {
        return {};
    }
    platform::ListenOptions opciones;
    opciones.context = contexto;
    opciones.retryDelays = _opciones.feed.reintentos;
    return _database->listen(
        "negocios/" + idNegocio.toStdString() + "/solicitudes_cancelacion",
        [onData = std::move(onData)](const Json& valor) {
            if (onData) {
                onData(SolicitudCancelacionModel::listFromNode(valor));
            }
        },
        [onError = std::move(onError), idNegocio](const std::string& motivo) {
            qWarning().noquote() << QStringLiteral("[KDS] Error en solicitudes de cancelación (%1): %2")
                                        .arg(idNegocio, QString::fromStdString(motivo));
            if (onError) {
                onError(QString::fromStdString(motivo));
            }
        },
        opciones);
}

// Updates only the resolution's fields, leaving the rest of the request as stored. The ids are
// checked before the lane is taken, so a bad one fails without waiting.
void KdsRealtimeDataSource::actualizarEstadoSolicitudCancelacion(const QString& idNegocio, const QString& idSolicitud,
                                                                 const ResolucionSolicitud& resolucion, Limite limite) {
    if (!_database) {
        return;
    }
    validarClaves(idNegocio, idSolicitud);
    Json cambios = Json::object();
    cambios["estado"] = resolucion.estado.toStdString();
    cambios["autorizadoPor"] = resolucion.autorizadoPor.toStdString();
    cambios["autorizadoPorId"] = resolucion.autorizadoPorId.toStdString();
    // A blank method is recorded as "remoto"; any other text is stored as given.
    cambios["autorizadoMetodo"] =
        (resolucion.metodo.trimmed().isEmpty() ? QStringLiteral("remoto") : resolucion.metodo).toStdString();
    // This is the time carried by the resolution, not the time of writing, so a repeated call
    // stores the same value.
    cambios["autorizadoEn"] = resolucion.resueltaEn.toMSecsSinceEpoch();
    // A blank reason is not written, so one already stored would stay.
    if (resolucion.motivoRechazo && !resolucion.motivoRechazo->trimmed().isEmpty()) {
        cambios["motivoRechazo"] = resolucion.motivoRechazo->toStdString();
    }
    Turno turno(*this, limite);
    turno.db().update(rutaSolicitud(idNegocio, idSolicitud), cambios);
}

void KdsRealtimeDataSource::eliminarSolicitudCancelacion(const QString& idNegocio, const QString& idSolicitud,
                                                         Limite limite) {
    if (!_database) {
        return;
    }
    validarClaves(idNegocio, idSolicitud);
    Turno turno(*this, limite);
    turno.db().remove(rutaSolicitud(idNegocio, idSolicitud));
}

// Must be called on the thread the feeds live on, which is the one that creates them here: their
// lists arrive through its event loop, and nothing locks the map of feeds.
core::Subscription KdsRealtimeDataSource::stream(const QString& idNegocio, KdsFeed::OnData onData,
                                                 KdsFeed::OnError onError) {
    // The local network alone is enough for a stream; the feed then runs without a database
    // listener.
    if (!_database && !_opciones.redLocal) {
        return {};
    }
    std::shared_ptr<KdsFeed> feed;
    // The map holds weak references, so an entry may outlive its feed; it then gives nothing here
    // and is replaced by a new feed.
    if (const auto it = _feeds.find(idNegocio); it != _feeds.end()) {
        feed = it->second.lock();
    }
    if (!feed) {
        std::shared_ptr<KdsRedLocal> red = _opciones.redLocal ? _opciones.redLocal() : nullptr;
        auto* crudo = new KdsFeed(_database, idNegocio, _opciones.feed, std::move(red));
        // The last handle may be dropped on another thread, but a QObject with timers has to be
        // destroyed on its own. In that case the deletion is queued to the feed's thread.
        feed = std::shared_ptr<KdsFeed>(crudo, [](KdsFeed* f) {
            if (f->thread() == QThread::currentThread()) {
                delete f;
            } else {
                f->deleteLater();
            }
        });
        _feeds[idNegocio] = feed;
    }
    auto handle = feed->escuchar(std::move(onData), std::move(onError));
    // The handle keeps the feed; the last one gone stops and frees it.
    return core::Subscription([feed, h = std::make_shared<core::Subscription>(std::move(handle))]() mutable {
        // The listener leaves first, while the feed still exists, and then this handle's share of
        // the feed is given up. With two handles on one business, the first to go leaves the
        // stream running and the second stops it.
        h->reset();
        feed.reset();
    });
}

} // namespace korvel::data
