/*
 * Creates and charges restaurant orders against the backend, and stores them in the device's local
 * queue when the backend cannot be reached or cannot answer. Creating and charging take one mutex,
 * so two writes do not interleave; both keep the identifiers of the online attempt when they fall
 * back, which lets a later replay be matched to it. A queued write also updates the cached copy of
 * the order and goes out to the local network, while an order created online is published to the
 * kitchen display instead. Cancellation requests are shared through one channel per business, and
 * admin alerts are queued when they cannot be sent.
 */
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/data/datasources/remote/ventas_consultas.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/clientes_local_data_source.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/data/models/local/venta_draft_map.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/services/sync/sync_remotes.h"
#include "app/data/services/sync/ticket_kds_venta.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/preferences/preferences.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>

namespace korvel::data {

namespace {

using core::json::Json;

void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[VentasRepository] ") + linea;
}

// Raised when an operation depends on a collaborator that was not supplied at construction, so the
// caller gets a named operation instead of a null call.
class NoDisponible : public core::InvalidStateError {
public:
    explicit NoDisponible(const char* operacion)
        : core::InvalidStateError(QStringLiteral("La operación de pedidos \"%1\" aún no está disponible.")
                                      .arg(QString::fromLatin1(operacion))) {}
};

// An absent value is written as an explicit null, so the key stays in the map. The serialised text
// feeds idOperacion, where a missing key and a null key would give different ids.
Json opcional(const std::optional<QString>& valor) {
    return valor ? Json(valor->toStdString()) : Json(nullptr);
}

// The queued charge, in the key order the queue keeps.
Json mapaCobro(const domain::CobroPedido& cobro) {
    // The content of this map doubles as the identity of the charge: it is hashed into the
    // operation id and compared with the last applied charge. Adding or changing a field here
    // changes both.
    Json mapa = Json::object();
    mapa["metodoPago"] = domain::toWire(cobro.metodoPago).toStdString();
    mapa["montoRecibido"] = cobro.montoRecibido;
    mapa["redondeo"] = 0.0;
    mapa["cambio"] = cobro.cambio;
    mapa["idCorte"] = opcional(cobro.idCorte);
    mapa["idCupon"] = opcional(cobro.idCupon);
    mapa["descuento"] = cobro.descuento;
    mapa["cobroSoloComida"] = cobro.cobroSoloComida;
    mapa["total"] = cobro.total;
    return mapa;
}

CobroEnCola cobroEnCola(const domain::CobroPedido& cobro) {
    // Typed form of the same charge for the remote call. The operation id is left unset here;
    // cobrarPedido fills it in before sending.
    CobroEnCola c;
    c.metodoPago = cobro.metodoPago;
    c.montoRecibido = cobro.montoRecibido;
    c.redondeo = 0.0;
    c.cambio = cobro.cambio;
    c.idCorte = cobro.idCorte;
    c.idCupon = cobro.idCupon;
    c.descuento = cobro.descuento;
    c.total = cobro.total;
    c.cobroSoloComida = cobro.cobroSoloComida;
    return c;
}

// The cached order as paid by a charge the queue holds.
domain::Venta copiaPagada(const domain::Venta& cacheada, const domain::CobroPedido& cobro) {
    // Starting from the cached order keeps what the charge does not know, such as its lines and
    // its business.
    domain::Venta v = cacheada;
    v.estadoVenta = domain::EstadoVenta::pagada;
    v.total = cobro.total;
    // The paid amount is the total, not the cash handed over: for a total of 180 with 200 received
    // and 20 of change, montoPagado is 180 and montoRecibido is 200.
    v.montoPagado = cobro.total;
    v.metodoPago = cobro.metodoPago;
    v.montoRecibido = cobro.montoRecibido;
    v.cambio = cobro.cambio;
    v.idCorte = cobro.idCorte;
    v.cobroSoloComida = cobro.cobroSoloComida;
    // A coupon or discount already on the cached order survives a charge that brings none; a null
    // coupon or a discount of 0 does not erase it.
    if (cobro.idCupon) {
        v.idCupon = cobro.idCupon;
    }
    if (cobro.descuento > 0) {
        v.descuento = cobro.descuento;
    }
    // From here on the fields do not come from the charge and return to neutral values, whatever
    // the cached order held in them.
    v.redondeo = 0.0;
    v.gananciaMarkup = 0.0;
    v.montoBilletera = 0.0;
    v.montoOperacion = 0.0;
    v.esCuentaDividida = false;
    v.ticketImpreso = false;
    v.itemsMandado.clear();
    v.folioOffline.reset();
    v.totalPos.reset();
    v.nombreDestinatario.reset();
    v.telefonoDestinatario.reset();
    v.reporteRepartidor.reset();
    v.idRepartidor.reset();
    v.linkOrigen.reset();
    v.linkDestino.reset();
    v.nombreOrigen.reset();
    v.nombreDestino.reset();
    v.instruccionesMandado.reset();
    v.idFlotilla.reset();
    v.idOperador.reset();
    v.nombreRepartidor.reset();
    v.telefonoRepartidor.reset();
    v.nombreOperador.reset();
    v.latitudEntrega.reset();
    v.longitudEntrega.reset();
    v.motivoCancelacion.reset();
    v.inicioLavadoEn.reset();
    v.finLavadoEn.reset();
    v.entregadoEn.reset();
    return v;
}

} // namespace

// Construction and the local-network events: ventas_repository_lan.cpp.

bool VentasRepositoryImpl::tieneRedOperativa() const {
    // Without a network monitor the backend is assumed reachable. With one, being online is not
    // enough: the live connection must be up and local-network mode must be off, so in that mode
    // orders and charges take the queue path even with internet.
    if (!_c.red) {
        return true;
    }
    return _c.red->enLinea() && !_c.red->lanActiva() && _c.red->conexionEnVivo();
}

bool VentasRepositoryImpl::esModoKdsImpresora(const QString& idNegocio) const {
    return data::esModoKdsImpresora(_c.preferences.get(), idNegocio);
}

// --- creating

domain::Venta VentasRepositoryImpl::crearPedido(const domain::VentaDraft& draft) {
    // Held for the whole operation, the remote call included, so a charge cannot start while an
    // order is still being created. The private helpers take no lock themselves and rely on this
    // one.
    std::lock_guard lane(_escrituras);
    const QString idDraft = draft.id ? draft.id->trimmed() : QString();
    const QString idVenta = idDraft.isEmpty() ? core::nuevoId() : idDraft;
    // A draft that brings its own id may be a repeat. If that id already has a local copy, the
    // stored order is returned and nothing is sent or queued again. An id made only of spaces
    // counts as absent and gets a fresh one.
    if (!idDraft.isEmpty()) {
        if (auto local = _c.local->getVentaDetalleLocal(idVenta)) {
            return local->venta;
        }
    }

    // Line ids are fixed before the path is chosen, so the remote attempt and the queued draft
    // carry the same ones.
    domain::VentaDraft d = conIdsYOperador(draft);
    d.id = idVenta;

    if (!tieneRedOperativa()) {
        return encolarPedidoOffline(idVenta, d);
    }

    domain::Venta venta;
    try {
        // The id is chosen on the device and reused by each fallback below. If the request reached
        // the backend but its answer was lost, the queued order still refers to the same sale.
        venta = _c.remoto->crearPedido(d, idVenta, _t.crear, VentasRemoteDataSource::Creacion::primera);
        _c.local->saveHistorialDiaCache(d.idNegocio, {venta});
    } catch (const domain::VentaRechazadaException&) {
        // Rethrown here because the last handler would otherwise treat the refusal as a network
        // failure and queue the order.
        throw;
    } catch (const platform::BackendException& error) {
        // P0001 is the PostgreSQL code for an exception raised by a database function. Repeating
        // the order would meet the same rule, so it becomes a refusal with the backend's message.
        if (error.code() == u"P0001") {
            log(QStringLiteral("Pedido rechazado por regla de negocio: %1").arg(error.message()));
            throw domain::VentaRechazadaException(error.message());
        }
        if (esRechazoDefinitivo(error.code(), error.text(), d)) {
            log(QStringLiteral("Pedido rechazado por el servidor (%1): %2").arg(error.code(), error.message()));
            throw domain::VentaRechazadaException(error.message());
        }
        log(QStringLiteral("Fallo remoto (Postgrest) en crearPedido, guardando localmente (Offline): %1")
                .arg(error.text()));
        // Errors that are not a final refusal are taken as temporary, and the caller receives a
        // provisional order instead of an exception.
        return encolarPedidoOffline(idVenta, d);
    } catch (const std::exception& error) {
        log(QStringLiteral("Fallo remoto en crearPedido, guardando localmente (Offline): %1")
                .arg(ventas_consultas::textoDeFallo(error)));
        return encolarPedidoOffline(idVenta, d);
    }
    // Reached only after the backend accepted the order. A queued order has already returned and
    // is announced through publicarLan.
    publicarEnKds(d, venta);
    return venta;
}

domain::VentaDraft VentasRepositoryImpl::conIdsYOperador(const domain::VentaDraft& draft) const {
    domain::VentaDraft d = draft;
    for (auto& linea : d.detalles) {
        // Existing line ids are kept, since replacing them would make a repeated draft look like
        // different lines.
        if (!linea.idDetalle || linea.idDetalle->isEmpty()) {
            linea.idDetalle = core::nuevoId();
        }
    }
    // The employee active on this device replaces the user named in the draft; with no stored
    // value, or an empty one, the draft's user stays.
    if (_c.preferences) {
        const auto operador = _c.preferences->getString(QStringLiteral("active_empleado_id"));
        if (operador && !operador->isEmpty()) {
            d.idUsuario = *operador;
        }
    }
    return d;
}

bool VentasRepositoryImpl::esRechazoDefinitivo(const QString& codigo, const QString& texto,
                                               const domain::VentaDraft& draft) const {
    // SQLSTATE class 22 is invalid data and class 23 is a broken constraint; both would fail again
    // with the same order. Codes of other classes return false, so the order is queued: 23505 is
    // final, 08006 is not.
    if (!codigo.startsWith(u"22") && !codigo.startsWith(u"23")) {
        return false;
    }
    // 23503 is a foreign key violation, the one constraint failure that can cure itself. An order
    // naming a client that is still queued gives false and waits; if that client is not queued,
    // the result is true and the order is refused.
    if (codigo != u"23503") {
        return true;
    }
    // A record created on this device and still queued reaches the backend before the order replays.
    if (texto.contains(u"id_cliente")) {
        return !enCola(QStringLiteral("clientes"), draft.idCliente);
    }
    if (texto.contains(u"id_direccion")) {
        return !enCola(QStringLiteral("direcciones_cliente"), draft.idDireccion);
    }
    if (texto.contains(u"id_mesa")) {
        return !enCola(QStringLiteral("mesas"), draft.idMesa);
    }
    // A missing reference to something other than a client, address or table is not looked up in
    // the queue, so it counts as final.
    return true;
}

bool VentasRepositoryImpl::enCola(const QString& tabla, const std::optional<QString>& id) const {
    // An empty reference cannot be waiting in the queue, so the violation that led here remains a
    // final refusal.
    if (!id || id->trimmed().isEmpty()) {
        return false;
    }
    // Provisional ids are recognised by the id itself, which answers without consulting the queue.
    if (tabla == u"clientes" && ClientesLocalDataSource::esIdProvisional(id)) {
        return true;
    }
    if (tabla == u"direcciones_cliente" && ClientesLocalDataSource::esDireccionProvisional(id)) {
        return true;
    }
    if (!_c.referenciaEnCola) {
        return false;
    }
    try {
        return _c.referenciaEnCola(tabla, *id);
    } catch (const std::exception& error) {
        log(QStringLiteral("Error consultando la cola local de %1: %2")
                .arg(tabla, ventas_consultas::textoDeFallo(error)));
        // When the queue cannot be read the answer is no, so the order is refused to the caller
        // instead of waiting on a record nobody could confirm.
        return false;
    }
}

domain::Venta VentasRepositoryImpl::encolarPedidoOffline(const QString& idVenta, const domain::VentaDraft& draft) {
    // The provisional folio is visibly different from a backend one: a generated 4821 gives
    // OFF-4821.
    const QString folio = QStringLiteral("OFF-") + QString::number(_c.folioAleatorio());
    std::optional<QString> nombreMesa;
    if (draft.idMesa && !draft.idMesa->isEmpty()) {
        // The table name is only for display, so a failed lookup leaves it empty and the order is
        // still queued.
        try {
            if (const auto mesa = _c.local->getMesaCacheById(*draft.idMesa)) {
                nombreMesa = mesa->nombre;
            }
        } catch (const std::exception& error) {
            log(QStringLiteral("Error buscando mesa local: %1").arg(ventas_consultas::textoDeFallo(error)));
        }
    }
    domain::Venta venta = ventaProvisional(idVenta, core::Clock::now(), draft);
    venta.folio = folio;
    venta.nombreMesa = nombreMesa;
    venta.origenVenta = draft.origenVenta;
    const Json cache = VentaModel::toCacheJson(venta);
    // The queue entry is written before the cached copy. If this write throws, the exception
    // reaches the caller and no order is shown or announced that the queue does not hold.
    _c.local->queueVentaNueva(QString::fromStdString(core::json::dump(draftToMap(draft))), draft.idNegocio, idVenta);
    // The same row is the day cache's copy: one more write would only repeat it.
    _c.local->saveVentaReconstituida(idVenta, QString::fromStdString(core::json::dump(cache)));
    if (_c.red) {
        // Called after both writes, so the new order is already stored when the pending count is
        // refreshed.
        _c.red->actualizarPendientes();
        _c.red->avisarCaidaDeRed(draft.idNegocio);
    }
    publicarLan(idVenta, cache, QStringLiteral("orderUpsert"));
    return venta;
}

void VentasRepositoryImpl::publicarEnKds(const domain::VentaDraft& draft, const domain::Venta& venta) {
    // Orders that originate in autoservicio are not published from here.
    if (!_c.kds || draft.origenVenta == u"autoservicio") {
        return;
    }
    const bool impresora = esModoKdsImpresora(draft.idNegocio);
    // In printer mode, orders of the local delivery type produce no ticket on the display; other
    // delivery types still do, with lines built for that mode.
    if (impresora && draft.tipoEntrega == domain::TipoEntrega::local) {
        return;
    }
    try {
        const auto ticket = ticketKdsDeLineas(draft.detalles, impresora);
        _c.kds->publicarTicket(ticket.lineas, venta, ticket.metaItems, _t.kds);
    } catch (const std::exception& error) {
        // The order already exists in the backend, so a kitchen failure is logged and not thrown.
        // An exception here would make the caller believe the sale had failed.
        qWarning().noquote() << QStringLiteral("[KDS] fallo best-effort al publicar ticket %1: %2")
                                    .arg(venta.idVenta, ventas_consultas::textoDeFallo(error));
    }
}

void VentasRepositoryImpl::publicarLan(const QString& idVenta, const Json& venta, const QString& tipo) {
    publicarLanPayload(idVenta, Json{{"venta", venta}}, tipo);
}

void VentasRepositoryImpl::publicarLanPayload(const QString& idVenta, const Json& payload, const QString& tipo) {
    // Events are sent only while local-network mode is active, which is also a state in which
    // tieneRedOperativa sends writes to the queue.
    if (!_c.lan || !_c.red || !_c.red->lanActiva()) {
        return;
    }
    try {
        // The data is stored before it is announced, so a failed broadcast must not undo or fail
        // the write.
        _c.lan->publishEvent(idVenta, payload, tipo);
    } catch (const std::exception& error) {
        log(QStringLiteral("Error publicando %1 de %2 en la red local: %3")
                .arg(tipo, idVenta, ventas_consultas::textoDeFallo(error)));
    }
}

// --- charging

QString VentasRepositoryImpl::idOperacion(const QString& tipo, const QString& idVenta, const Json& contenido) const {
    // The id is derived, not random: the same seed, type, order and content give the same id
    // again. Changing the received amount from 200 to 500 yields a different id, and so a
    // different operation.
    return core::idDerivado({_semillaOperaciones, tipo, idVenta, QString::fromStdString(core::json::dump(contenido))});
}

void VentasRepositoryImpl::cobrarPedido(const domain::CobroPedido& cobro) {
    std::lock_guard lane(_escrituras);
    const auto fila = _c.local->getVentaCacheById(cobro.idVenta);
    // A local row not yet synced means the order itself may still be in the queue. Charging it
    // directly could reach the backend before the order does. An order with no local row is not
    // considered pending.
    const bool pendienteSync = fila && !fila->isSynced;
    const Json enviado = mapaCobro(cobro);
    // Sent with every attempt, queued with the charge: a resend or a replay of a charge that went through is
    // answered by the backend as that charge.
    const QString operacion = idOperacion(QStringLiteral("cobro"), cobro.idVenta, enviado);
    if (tieneRedOperativa() && !pendienteSync) {
        CobroEnCola envio = cobroEnCola(cobro);
        envio.idOperacion = operacion;
        try {
            _c.remoto->cobrarPedido(cobro.idVenta, envio, _t.cobrar);
        } catch (const domain::VentaYaCobradaException&) {
            // The same charge confirmed twice on this device: the backend holds the first one.
            const auto previo = _cobrosAplicados.find(cobro.idVenta);
            // Compares the whole content, not just the order. An identical second confirmation
            // ends as a success, while a charge with another method or amount for the same order
            // is still reported as already paid.
            if (previo != _cobrosAplicados.end() && previo->second == enviado) {
                return;
            }
            throw;
        } catch (const domain::VentaException&) {
            // Domain errors are answers from the backend, not lost connections; queuing the charge
            // would only repeat the refusal.
            throw;
        } catch (const platform::BackendException& error) {
            // The backend understood the request and refused it, so the cashier must see the
            // error.
            if (!error.isServerFailure()) {
                log(QStringLiteral("Rechazo del servidor (Postgrest) en cobrarPedido (%1): %2")
                        .arg(error.code(), error.message()));
                throw;
            }
            // The backend could not answer: nothing was refused, the charge waits in the queue.
            log(QStringLiteral("Servidor no disponible en cobrarPedido (HTTP %1), encolando pago offline: %2")
                    .arg(error.httpStatus())
                    .arg(error.message()));
            // The operation id of the failed attempt goes into the queue. The backend may have
            // applied the charge before failing, and a new id would present the replay as a second
            // charge.
            encolarCobroOffline(cobro, operacion);
            return;
        } catch (const std::exception& error) {
            log(QStringLiteral("Fallo de red/infraestructura en cobrarPedido, encolando pago offline: %1")
                    .arg(ventas_consultas::textoDeFallo(error)));
            encolarCobroOffline(cobro, operacion);
            return;
        }
        // Recorded only once the backend has accepted the charge, because the duplicate check
        // above treats an entry here as proof of success.
        _cobrosAplicados[cobro.idVenta] = enviado;
        // The device's copy catches up in the background; the charge is done already.
        auto remoto = _c.remoto;
        auto local = _c.local;
        const QString idVenta = cobro.idVenta;
        // The task captures copies of the two data sources and the id, not this object, and runs
        // outside the write lock. If it fails, the cached copy stays as it was and the charge is
        // unaffected.
        _copias->start([remoto, local, idVenta] {
            try {
                local->saveVentaEnCache(remoto->fetchVenta(idVenta, VentasRemoteDataSource::kLimite));
            } catch (const std::exception& error) {
                log(QStringLiteral("error actualizando cache post-cobro: %1")
                        .arg(ventas_consultas::textoDeFallo(error)));
            }
        });
        return;
    }
    encolarCobroOffline(cobro, operacion);
    // The backend is reachable and the charge waited only for its order, so a retry is requested
    // in one second instead of leaving both to the ordinary schedule.
    if (pendienteSync && tieneRedOperativa() && _c.red) {
        _c.red->reintentoRapido(std::chrono::seconds(1));
    }
}

void VentasRepositoryImpl::encolarCobroOffline(const domain::CobroPedido& cobro, const QString& idOperacion) {
    Json mapa = mapaCobro(cobro);
    // Added after the id was computed from the plain map, so the id does not take part in its own
    // calculation.
    mapa["idOperacion"] = idOperacion.toStdString();
    // The charge is queued before anything else. The steps on the cached copy below catch their
    // own errors, because a stale screen must not lose or repeat a payment that is already stored.
    _c.local->queueCobro(QString::fromStdString(core::json::dump(mapa)), cobro.idVenta);
    QString idNegocio;
    std::optional<VentaCache> fila;
    try {
        fila = _c.local->getVentaCacheById(cobro.idVenta);
        // With no cached row the business id stays empty, the paid copy is skipped, and the queue
        // counters are still refreshed.
        if (fila) {
            idNegocio = fila->idNegocio;
        }
    } catch (const std::exception& error) {
        log(QStringLiteral("Error al obtener negocio de venta cacheada: %1")
                .arg(ventas_consultas::textoDeFallo(error)));
    }
    // The row holds the order's cached copy: no need to decode the whole day to find it.
    if (fila && fila->ventaJson) {
        try {
            // The same paid copy goes to the day cache and to the other devices, in that order, so
            // a failed save announces nothing.
            const auto pagada = copiaPagada(ventaDeFila(*fila), cobro);
            _c.local->saveHistorialDiaCache(idNegocio, {pagada});
            publicarLan(cobro.idVenta, VentaModel::toCacheJson(pagada), QStringLiteral("orderPaid"));
        } catch (const std::exception& error) {
            log(QStringLiteral("Error marcando pagada la copia local de %1: %2")
                    .arg(cobro.idVenta, ventas_consultas::textoDeFallo(error)));
        }
    }
    if (_c.red) {
        _c.red->actualizarPendientes();
        _c.red->avisarCaidaDeRed(idNegocio);
    }
}

void VentasRepositoryImpl::cobrarSeleccionItems(const domain::CobroSeleccionItems& cobro) {
    std::lock_guard lane(_escrituras);
    // This charge has no queued form: it goes straight to the backend, and a failure reaches the
    // caller with nothing stored locally.
    _c.remoto->cobrarSeleccionItems(cobro.idCorte, cobro.idVenta, cobro.idsDetalle, cobro.metodoPago, cobro.cambio,
                                    cobro.montoRecibido);
}

core::Subscription VentasRepositoryImpl::streamKds(const QString& idNegocio,
                                                   OnData<std::vector<domain::TicketKds>> onData, OnError onError) {
    // The feed is an injected function, and this method only forwards to it.
    if (!_c.streamKds) {
        throw NoDisponible("streamKds");
    }
    return _c.streamKds(idNegocio, std::move(onData), std::move(onError));
}
// State shared by the listeners of one business. The repository's map holds it weakly and each
// returned subscription holds it strongly, so its life is that of its listeners.
struct VentasRepositoryImpl::CanalSolicitudes {
    using Lista = std::vector<domain::SolicitudCancelacion>;
    core::Subscription fuente;
    std::map<int, std::pair<OnData<Lista>, OnError>> oyentes;
    // Empty until the first list arrives, which differs from having received a list with no
    // requests.
    std::optional<Lista> ultima;
    // Ids only grow within a channel, so a late callback cannot reach a newer listener that took
    // over an old number.
    int siguiente = 0;

    // A listener may leave from its own callback: walk the ids, not the map.
    template <typename F>
    void aCada(F&& f) {
        std::vector<int> ids;
        for (const auto& [id, o] : oyentes) {
            ids.push_back(id);
        }
        for (const int id : ids) {
            // Looked up again for each id, because an earlier callback may have removed this
            // listener. Listeners added during the walk wait for the next delivery.
            if (const auto it = oyentes.find(id); it != oyentes.end()) {
                // A copy, since the callback may erase its own map entry while it is still
                // running.
                const auto oyente = it->second;
                f(oyente);
            }
        }
    }
};

// The requests of the kitchen feed's database: one read per business whatever the number of listeners; lists
// arrive on the GUI thread, and a listener that joins late gets the current list at once.
core::Subscription VentasRepositoryImpl::streamSolicitudesCancelacion(
    const QString& idNegocio, OnData<std::vector<domain::SolicitudCancelacion>> onData, OnError onError) {
    if (!_c.kdsFeed) {
        throw NoDisponible("streamSolicitudesCancelacion");
    }
    std::shared_ptr<CanalSolicitudes> canal;
    // An entry whose listeners have all gone no longer locks; it is handled like a missing one and
    // overwritten with a new channel.
    if (const auto it = _canalesSolicitudes.find(idNegocio); it != _canalesSolicitudes.end()) {
        canal = it->second.lock();
    }
    const bool nuevo = !canal;
    if (nuevo) {
        canal = std::make_shared<CanalSolicitudes>();
        _canalesSolicitudes[idNegocio] = canal;
    }
    const int id = ++canal->siguiente;
    // Registered before the read starts, so a list delivered during the start already finds its
    // listener.
    canal->oyentes[id] = {std::move(onData), std::move(onError)};
    // The channel owns the read and the read owns these callbacks. A strong pointer inside them
    // would form a cycle and the read would not close.
    std::weak_ptr<CanalSolicitudes> debil = canal;
    if (nuevo) {
        canal->fuente = _c.kdsFeed->streamSolicitudesCancelacion(
            idNegocio,
            [debil](const std::vector<domain::SolicitudCancelacion>& lista) {
                if (const auto c = debil.lock()) {
                    // Stored before the delivery, so a listener that joins from inside a callback
                    // already finds the current list.
                    c->ultima = lista;
                    c->aCada([&](const auto& o) {
                        if (o.first) {
                            o.first(lista);
                        }
                    });
                }
            },
            [debil](const QString& error) {
                if (const auto c = debil.lock()) {
                    c->aCada([&](const auto& o) {
                        if (o.second) {
                            o.second(error);
                        }
                    });
                }
            },
            QCoreApplication::instance());
    } else if (canal->ultima) {
        // Delivered from the event loop so the callback does not run before the caller has its
        // subscription. The listener is looked up again because it may have left meanwhile, and it
        // receives the list held at that moment.
        QTimer::singleShot(0, QCoreApplication::instance(), [debil, id] {
            const auto c = debil.lock();
            if (!c || !c->ultima) {
                return;
            }
            if (const auto it = c->oyentes.find(id); it != c->oyentes.end() && it->second.first) {
                const auto onData = it->second.first;
                onData(*c->ultima);
            }
        });
    }
    // The handle keeps the read; the last one gone closes it.
    return core::Subscription([canal, id]() mutable {
        // Removing the listener stops its deliveries, and releasing the pointer gives up its share
        // of the channel. With two listeners, ending the first leaves the read open; ending the
        // second destroys the channel and its read.
        canal->oyentes.erase(id);
        canal.reset();
    });
}
void VentasRepositoryImpl::actualizarEstadoSolicitudCancelacion(const QDateTime& resueltaEn, const QString& metodo,
                                                                const QString& autorizadoPor,
                                                                const QString& autorizadoPorId,
                                                                const QString& nuevoEstado, const QString& idNegocio,
                                                                const QString& idSolicitud,
                                                                const std::optional<QString>& motivoRechazo) {
    if (!_c.kdsFeed) {
        throw NoDisponible("actualizarEstadoSolicitudCancelacion");
    }
    // Most arguments of this method are plain strings in a row, so the compiler would not notice
    // two of them swapped. Match each by name when changing the signature or a call.
    KdsRealtimeDataSource::ResolucionSolicitud r;
    r.resueltaEn = resueltaEn;
    r.metodo = metodo;
    r.autorizadoPor = autorizadoPor;
    r.autorizadoPorId = autorizadoPorId;
    r.estado = nuevoEstado;
    r.motivoRechazo = motivoRechazo;
    _c.kdsFeed->actualizarEstadoSolicitudCancelacion(idNegocio, idSolicitud, r, _t.kds);
}
void VentasRepositoryImpl::eliminarSolicitudCancelacion(const QString& idNegocio, const QString& idSolicitud) {
    if (!_c.kdsFeed) {
        throw NoDisponible("eliminarSolicitudCancelacion");
    }
    _c.kdsFeed->eliminarSolicitudCancelacion(idNegocio, idSolicitud, _t.kds);
}
domain::VerificacionPinAutorizacion VentasRepositoryImpl::verificarPinAutorizacion(const QString& idNegocio,
                                                                                   const QString& pin) {
    using domain::VerificacionPinAutorizacion;
    Json respuesta;
    try {
        respuesta = _c.remoto->verificarPinAutorizacion(idNegocio, pin);
    } catch (const platform::NetworkException& e) {
        // Only an unreachable backend lets the device's stored verifiers decide.
        qWarning().noquote() << "[VentasRepository] Error en verificarPinAutorizacion:" << e.message();
        return VerificacionPinAutorizacion::sinConexion();
    } catch (const core::KorvelException& e) {
        qWarning().noquote() << "[VentasRepository] Error en verificarPinAutorizacion:" << e.message();
        // The backend was reached but gave an error, so the PIN is rejected and the offline check
        // does not come into play.
        return VerificacionPinAutorizacion::rechazado();
    }
    // An answer of an unexpected shape cannot authorise anything.
    if (!respuesta.is_object()) {
        return VerificacionPinAutorizacion::rechazado();
    }
    if (core::json::trueOnly(respuesta, "ok")) {
        return VerificacionPinAutorizacion::autorizado(core::json::textOr(respuesta, "nombre"),
                                                       core::json::textOr(respuesta, "id_empleado"));
    }
    const QString motivo = core::json::textOr(respuesta, "motivo");
    // These two reasons concern the employee and not the PIN, so they leave as an exception the
    // caller can tell apart from a plain rejection.
    if (motivo == QStringLiteral("acceso_desactivado") || motivo == QStringLiteral("fuera_de_horario")) {
        throw domain::EmpleadoFueraDeTurnoException(QStringLiteral("No está en turno"));
    }
    return VerificacionPinAutorizacion::rechazado();
}
void VentasRepositoryImpl::emitirAlertaAdminInformativa(const domain::AlertaAdminInformativa& alerta) {
    QString error;
    // Each failed route fills in a reason and falls through to the queue below; a successful send
    // returns at once. Without a network monitor, sending is attempted.
    if (_c.red && !_c.red->enLinea()) {
        error = QStringLiteral("offline");
    } else if (!_c.kds) {
        error = QStringLiteral("sin canal de alertas");
    } else {
        AlertaAdminSync envio;
        // A new random key for each call, so two alerts with the same content remain two alerts.
        envio.clave = QUuid::createUuid().toString(QUuid::WithoutBraces);
        envio.cajeroId = alerta.idCajero;
        envio.cajeroNombre = alerta.nombreCajero;
        envio.metadata = alerta.metadata;
        envio.motivo = alerta.motivo;
        envio.monto = alerta.monto;
        envio.tipo = alerta.tipo;
        envio.titulo = alerta.titulo;
        envio.folio = alerta.folio;
        try {
            _c.kds->emitirAlertaAdminInformativa(alerta.idNegocio, envio, _t.alerta);
            return;
        } catch (const core::KorvelException& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    log(QStringLiteral("Alerta admin diferida para digest offline: ") + error);
    // With neither a channel nor a queue the alert would vanish silently, so the caller is told.
    if (!_c.mutaciones) {
        throw core::InvalidStateError(QStringLiteral("No hay cola local para la alerta"));
    }
    Json payload = Json::object();
    payload["tipo"] = alerta.tipo.toStdString();
    payload["titulo"] = alerta.titulo.toStdString();
    payload["cajeroNombre"] = alerta.nombreCajero.toStdString();
    payload["cajeroId"] = alerta.idCajero.toStdString();
    payload["monto"] = alerta.monto;
    // The payload keeps the folio key even when there is none, as empty text. Metadata, in
    // contrast, is left out entirely when absent.
    payload["folio"] = alerta.folio.value_or(QString()).toStdString();
    payload["motivo"] = alerta.motivo.toStdString();
    if (alerta.metadata) {
        payload["metadata"] = *alerta.metadata;
    }
    // For the queue's own argument, a missing folio and an empty one both become no value, while a
    // folio such as A-12 is passed unchanged.
    const auto folio = alerta.folio && !alerta.folio->isEmpty() ? alerta.folio : std::nullopt;
    _c.mutaciones->encolar(QStringLiteral("alerta_admin"), alerta.idNegocio, payload, folio);
}

} // namespace korvel::data
