// An order's life after creation: edit, accept, cancel, deliver, kitchen marks, car-wash phases, return,
// table transfer and merges. The backend write is the operation; the kitchen feed follows as best effort.

#include "app/core/json/json_read.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/models/kds/kds_diff_helper.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/data/services/sync/ticket_kds_venta.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/preferences/preferences.h"

#include <QDebug>

#include <algorithm>

namespace korvel::data {

namespace {

using core::json::Json;
using ventas_consultas::textoDeFallo;

void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[VentasRepository] ") + linea;
}

void logKds(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[KDS] ") + linea;
}

// Drops the keys and keeps the order, for the helpers that take plain lines.
std::vector<domain::DetalleVentaDraft> soloLineas(const LineasKds& lineas) {
    std::vector<domain::DetalleVentaDraft> drafts;
    drafts.reserve(lineas.size());
    for (const auto& [clave, linea] : lineas) {
        drafts.push_back(linea);
    }
    return drafts;
}

// A time-out or a connection that could not be made: the write may wait in the queue.
bool esFalloDeRed(const std::exception& error) {
    return dynamic_cast<const platform::NetworkException*>(&error) != nullptr;
}

// An absent type compares unequal to both texts, so a ticket without one is not treated as served
// at the table.
bool esEntregaEnMesa(const std::optional<QString>& tipo) {
    return tipo == u"local" || tipo == u"agendar";
}

} // namespace

// --- kitchen-feed helpers

void VentasRepositoryImpl::publicarTicketKds(const LineasKds& lineas, const domain::Venta& venta,
                                             const std::optional<MetaItemsKds>& meta, bool prioridad,
                                             const QString& contexto) {
    try {
        // The feed is preferred and the plain source is used only when there is no feed; that
        // second path has no way to pass the priority. With neither configured nothing happens.
        // Errors end here because the backend already holds the change the ticket reports.
        if (_c.kdsFeed) {
            _c.kdsFeed->publicarTicket(lineas, venta, meta, prioridad, _t.kds);
        } else if (_c.kds) {
            _c.kds->publicarTicket(lineas, venta, meta, _t.kds);
        }
    } catch (const std::exception& error) {
        logKds(QStringLiteral("fallo best-effort al %1 %2: %3").arg(contexto, venta.idVenta, textoDeFallo(error)));
    }
}

std::optional<Json> VentasRepositoryImpl::ticketKdsPrevio(const QString& idNegocio, const QString& idVenta) {
    // Nullopt may mean that there is no feed, no ticket, or that the read failed; callers treat
    // all three as having no earlier ticket to compare with.
    if (!_c.kdsFeed) {
        return std::nullopt;
    }
    try {
        return _c.kdsFeed->getTicketRaw(idNegocio, idVenta, _t.kds);
    } catch (const std::exception& error) {
        logKds(QStringLiteral("fallo best-effort al obtener ticket previo %1: %2").arg(idVenta, textoDeFallo(error)));
        return std::nullopt;
    }
}

std::optional<QStringList> VentasRepositoryImpl::lineasTerminadasEnCocina(const QString& idNegocio,
                                                                          const QString& idVenta) {
    // A kitchen working from paper reports nothing: its feed marks every line prepared only so the display
    // leaves them alone, which must not keep a cancellation from reaching the kitchen.
    if (esModoKdsImpresora(idNegocio)) {
        return std::nullopt;
    }
    const auto raw = ticketKdsPrevio(idNegocio, idVenta);
    const Json* items = raw ? core::json::find(*raw, "items") : nullptr;
    // Nullopt says the kitchen's progress is unknown, which differs from the empty list returned
    // when the ticket was read and no line is finished.
    if (items == nullptr || !items->is_object()) {
        return std::nullopt;
    }
    // A line counts finished when every entry of it on the ticket (the line, and what was added to it later)
    // is prepared.
    QStringList terminadas;
    QStringList pendientes;
    for (const auto& [clave, item] : items->items()) {
        QString id = QString::fromStdString(clave);
        // Entries whose key starts with "canc_" are left out, so that they neither finish a line
        // nor hold one back.
        if (!item.is_object() || id.startsWith(QStringLiteral("canc_"))) {
            continue;
        }
        // The suffix has six characters, so "a1_extra" is counted under "a1". If "a1" is prepared
        // and "a1_extra" is not, the id lands in both lists and the loop below removes it from the
        // finished ones.
        if (id.endsWith(QStringLiteral("_extra"))) {
            id.chop(6);
        }
        (core::json::trueOnly(item, "preparado") ? terminadas : pendientes) << id;
    }
    // A line and its addition, both prepared, leave the same id twice.
    terminadas.removeDuplicates();
    for (const QString& id : pendientes) {
        terminadas.removeAll(id);
    }
    return terminadas;
}

void VentasRepositoryImpl::eliminarTicketKds(const QString& idNegocio, const QString& idVenta,
                                             const QString& contexto) {
    // Only the feed can delete a ticket; with just the plain source this does nothing.
    if (!_c.kdsFeed) {
        return;
    }
    try {
        _c.kdsFeed->eliminarTicket(idNegocio, idVenta, _t.kds);
    } catch (const std::exception& error) {
        // An empty context marks a removal whose failure is not worth a log line, as when a queued
        // order is dropped.
        if (!contexto.isEmpty()) {
            logKds(QStringLiteral("fallo best-effort al %1 %2: %3").arg(contexto, idVenta, textoDeFallo(error)));
        }
    }
}

void VentasRepositoryImpl::recontarPendientes() {
    if (_c.red) {
        _c.red->actualizarPendientes();
    }
}

void VentasRepositoryImpl::republicarFusion(const domain::VentaParaEditar& antes,
                                            const domain::VentaParaEditar& despues,
                                            const std::optional<Json>& ticketAnterior, const QString& contexto) {
    try {
        const bool impresora = esModoKdsImpresora(despues.venta.idNegocio);
        // A printer kitchen gets no feed ticket for orders of type local, neither here nor after
        // an edit or an acceptance.
        if (impresora && despues.venta.tipoEntrega == domain::TipoEntrega::local) {
            return;
        }
        // The merge is treated as an edit of the main order: the lines before it against the lines
        // after it. The earlier ticket must have been read before the merge.
        const auto diff = KdsDiffHelper::computeEditDiff(antes.lineas, soloLineas(despues.lineas), impresora,
                                                         antes.venta.estadoPedido, ticketAnterior, despues.venta);
        if (_c.kdsFeed) {
            _c.kdsFeed->publicarTicket(diff.items, despues.venta, diff.estados, diff.prioridad, _t.kds);
        } else if (_c.kds) {
            _c.kds->publicarTicket(diff.items, despues.venta, diff.estados, _t.kds);
        }
    } catch (const std::exception& error) {
        logKds(
            QStringLiteral("fallo best-effort al %1 %2: %3").arg(contexto, despues.venta.idVenta, textoDeFallo(error)));
    }
}

// --- editing

domain::EditarPedidoResultado VentasRepositoryImpl::editarPedido(const domain::VentaDraft& draft,
                                                                 const QString& idNegocio, const QString& idVenta) {
    const auto fila = _c.local->getVentaCacheById(idVenta);
    // Only a row known to be waiting in the queue blocks the edit. With no local row the order is
    // taken to be in the backend, and the reads below decide.
    if (fila && !fila->isSynced) {
        // The message shows the first four characters of the id, so "a1b2c3" appears as "a1b2"; a
        // shorter id is shown as "OFF".
        const QString corto = idVenta.size() < 4 ? QStringLiteral("OFF") : idVenta.left(4);
        throw core::InvalidStateError(
            QStringLiteral("Este pedido (#") + corto +
            QStringLiteral(") fue creado offline y aún no se ha sincronizado con el servidor. Sincroniza los "
                           "pedidos pendientes antes de editarlo."));
    }
    // The ticket and the lines are both read before the write. Read afterwards, the diff would
    // compare the edited order with itself and the kitchen would see no change. A failed ticket
    // read is tolerated, while a failed order read stops the edit before anything is written.
    const auto ticketAnterior = ticketKdsPrevio(idNegocio, idVenta);
    const auto anterior = _c.remoto->fetchVentaConItemsExpandidos(idVenta);

    // The same completed draft goes to the backend and into the diff, so both work with the same
    // line ids.
    const domain::VentaDraft d = conIdsYOperador(draft);
    // An edit that names its operation is applied once: a resend after a lost answer gets the first answer.
    const auto edicion = _c.remoto->editarPedido(d, idVenta, VentasRemoteDataSource::kLimite, d.idOperacion);
    const bool impresora = esModoKdsImpresora(idNegocio);
    try {
        const auto diff = KdsDiffHelper::computeEditDiff(anterior.lineas, d.detalles, impresora,
                                                         anterior.venta.estadoPedido, ticketAnterior, edicion.venta);
        const auto previo = anterior.venta.estadoPedido;
        // Something was added to an order the kitchen had already finished, so it returns to
        // preparation. A printer kitchen has no display to finish it again and is left out. This
        // has its own try so that a failure here does not stop the ticket from being published.
        if (diff.agregado && !impresora &&
            (previo == domain::EstadoPedido::preparado || previo == domain::EstadoPedido::entregado)) {
            try {
                _c.remoto->marcarEnPreparacion(idVenta);
            } catch (const std::exception& error) {
                log(QStringLiteral("Error marcando en preparación tras editar %1: %2")
                        .arg(idVenta, textoDeFallo(error)));
            }
        }
        if (!(impresora && edicion.venta.tipoEntrega == domain::TipoEntrega::local)) {
            publicarTicketKds(diff.items, edicion.venta, diff.estados, diff.prioridad,
                              QStringLiteral("republicar ticket editado"));
        }
    } catch (const std::exception& error) {
        logKds(
            QStringLiteral("fallo best-effort al republicar ticket editado %1: %2").arg(idVenta, textoDeFallo(error)));
    }
    try {
        // Stores the order from the backend's answer and not the draft, so the device shows what
        // was really saved.
        _c.local->saveHistorialDiaCache(idNegocio, {edicion.venta});
    } catch (const std::exception& error) {
        // The backend holds the edit; the refund question must still reach the screen.
        log(QStringLiteral("Error guardando en caché local el pedido editado %1: %2")
                .arg(idVenta, textoDeFallo(error)));
    }
    domain::EditarPedidoResultado resultado;
    resultado.venta = edicion.venta;
    resultado.requiereRecobro = edicion.requiereRecobro;
    resultado.montoDevolver = edicion.montoDevolver;
    return resultado;
}

domain::VentaParaEditar VentasRepositoryImpl::getVentaParaEditar(const QString& idVenta) {
    try {
        auto venta = _c.remoto->fetchVentaConItemsExpandidos(idVenta);
        guardarEnCache(venta.venta);
        return venta;
    } catch (const std::exception& error) {
        log(QStringLiteral("Error al obtener venta remota, consultando caché local: %1").arg(textoDeFallo(error)));
        std::optional<VentasLocalDataSource::VentaDetalleLocal> local;
        // A local copy that cannot be decoded is logged and counts as absent. The throw below then
        // passes on the backend's error, which is the one that explains why the order could not be
        // opened.
        try {
            local = _c.local->getVentaDetalleLocal(idVenta);
        } catch (const std::exception& errorLocal) {
            log(QStringLiteral("Error decodificando venta local: %1").arg(textoDeFallo(errorLocal)));
        }
        if (!local) {
            throw;
        }
        domain::VentaParaEditar resultado;
        resultado.venta = local->venta;
        // The lines in the order's own order, then any the order does not list.
        for (const auto& linea : local->venta.detalles) {
            // A listed line without a draft cannot be edited and is skipped. With listed lines a
            // and b and drafts for a, b and c, the result is a, b, then c.
            if (local->drafts.contains(linea.idDetalle)) {
                resultado.lineas.emplace_back(linea.idDetalle, local->drafts.value(linea.idDetalle));
            }
        }
        for (auto it = local->drafts.cbegin(); it != local->drafts.cend(); ++it) {
            const bool listada = std::any_of(resultado.lineas.begin(), resultado.lineas.end(),
                                             [&it](const auto& par) { return par.first == it.key(); });
            if (!listada) {
                resultado.lineas.emplace_back(it.key(), it.value());
            }
        }
        return resultado;
    }
}

// --- accepting, cancelling, delivering

void VentasRepositoryImpl::aceptarPedido(const domain::AceptacionPedido& aceptacion) {
    _c.remoto->aceptarPedido(aceptacion);
    // The order is read again after accepting, because the cache and the ticket need the accepted
    // state and its lines.
    const auto venta = _c.remoto->fetchVentaConItemsExpandidos(aceptacion.idVenta);
    try {
        _c.local->saveHistorialDiaCache(aceptacion.idNegocio, {venta.venta});
    } catch (const std::exception& error) {
        log(QStringLiteral("Error al actualizar caché local tras aceptarPedido: %1").arg(textoDeFallo(error)));
    }
    const bool impresora = esModoKdsImpresora(aceptacion.idNegocio);
    // The cache is already refreshed at this point; only the ticket is left out.
    if (impresora && venta.venta.tipoEntrega == domain::TipoEntrega::local) {
        return;
    }
    const auto ticket = ticketKdsDeLineas(soloLineas(venta.lineas), impresora);
    // Every line is sent, not a difference, since an order being accepted is treated as new to the
    // kitchen.
    publicarTicketKds(venta.lineas, venta.venta, ticket.metaItems, false, QStringLiteral("publicar ticket aceptado"));
}

void VentasRepositoryImpl::cancelarPedido(const QString& idNegocio, const QString& idVenta,
                                          const std::optional<QString>& motivo) {
    // Cancelling, delivering and changing table take the same mutex for their whole run, so the
    // local, backend and queue steps of one cannot mix with those of another.
    std::lock_guard lane(_escrituras);
    const auto fila = _c.local->getVentaCacheById(idVenta);
    // An order without a local row is not queued and takes the backend path below.
    const bool enCola = fila && !fila->isSynced;
    // A resend of this cancellation after a lost answer is answered by the backend as done.
    const QString operacion =
        idOperacion(QStringLiteral("cancelar"), idVenta, motivo ? Json(motivo->toStdString()) : Json(nullptr));

    // The draft tells a queued creation from a queued charge: only a creation may be unknown to
    // the backend, so only here can deleting the local row be the whole cancellation.
    if (enCola && fila->tieneDraft()) {
        // A queued creation: the backend may hold it when an earlier answer was lost.
        bool enBackend = false;
        if (tieneRedOperativa()) {
            try {
                _c.remoto->fetchVenta(idVenta, _t.crear);
                enBackend = true;
            } catch (const platform::BackendException& error) {
                // PGRST116 is the answer when a single row was asked for and none was found. It is
                // the expected case for an order never sent, so it is not logged.
                if (error.code() != u"PGRST116") {
                    log(QStringLiteral("No se pudo comprobar %1 en el servidor antes de cancelar: %2")
                            .arg(idVenta, error.text()));
                }
            } catch (const std::exception& error) {
                log(QStringLiteral("No se pudo comprobar %1 en el servidor antes de cancelar: %2")
                        .arg(idVenta, textoDeFallo(error)));
            }
        }
        if (enBackend) {
            try {
                // Any error other than "not cancelable" leaves the method here, before the local
                // row is deleted, so the order stays in the queue and the cancellation can be
                // repeated.
                _c.remoto->cancelarPedido(idVenta, motivo, VentasRemoteDataSource::kLimite, operacion);
            } catch (const domain::VentaNoCancelableException&) {
                // Cancelled there already: only the device's copy is left.
            }
        }
        _c.local->eliminarVentaLocal(idVenta);
        eliminarTicketKds(idNegocio, idVenta, {});
        recontarPendientes();
        return;
    }

    // The backend has the order (synchronised, or only a charge of it waits in the queue): cancel it there
    // first; a queued charge is dropped only once that succeeded.
    try {
        _c.remoto->cancelarPedido(idVenta, motivo, VentasRemoteDataSource::kLimite, operacion);
    } catch (const domain::VentaNoEncontradaException&) {
        // With no local row either, the id is simply unknown and the caller must hear of it. With
        // one, the device holds a copy of an order the backend lacks; deleting that copy completes
        // the cancellation.
        if (!fila) {
            throw;
        }
        _c.local->eliminarVentaLocal(idVenta);
        recontarPendientes();
        return;
    }
    if (enCola) {
        try {
            // Taking the row off the queue keeps the replay from charging an order that is now
            // cancelled. A failure is only logged, because the cancellation itself already stands.
            _c.local->marcarComoSincronizada(idVenta);
        } catch (const std::exception& error) {
            log(QStringLiteral("Error retirando el cobro en cola de %1: %2").arg(idVenta, textoDeFallo(error)));
        }
        recontarPendientes();
    }
    try {
        if (const auto local = _c.local->getVentaDetalleLocal(idVenta)) {
            domain::Venta cancelada = local->venta;
            cancelada.estadoVenta = domain::EstadoVenta::cancelada;
            cancelada.estadoPedido = domain::EstadoPedido::cancelado;
            // Without a new reason the copy keeps whatever reason it had.
            if (motivo) {
                cancelada.motivoCancelacion = motivo;
            }
            // A cached order may lack its business id; the caller's id then files it under the
            // right day history.
            _c.local->saveHistorialDiaCache(cancelada.idNegocio.isEmpty() ? idNegocio : cancelada.idNegocio,
                                            {cancelada});
        }
    } catch (const std::exception&) {
        // The board reads the backend's copy on its next load.
    }
    eliminarTicketKds(idNegocio, idVenta, QStringLiteral("limpiar ticket cancelado"));
}

void VentasRepositoryImpl::marcarEntregado(const QString& idNegocio, const QString& idVenta,
                                           const std::optional<QString>& nombreRepartidor) {
    std::lock_guard lane(_escrituras);
    const QString nombre = nombreRepartidor ? nombreRepartidor->trimmed() : QString();
    std::optional<domain::Venta> previa;
    try {
        const auto fila = _c.local->getVentaCacheById(idVenta);
        // A row of another business is left alone, while one without a business id is accepted.
        // With no usable row `previa` stays empty and there is nothing to restore later.
        if (fila && fila->ventaJson && (fila->idNegocio == idNegocio || fila->idNegocio.isEmpty())) {
            // Kept before any change, because a refusal by the backend must put exactly this
            // version back.
            previa = ventaDeFila(*fila);
            domain::Venta entregada = *previa;
            entregada.estadoPedido = domain::EstadoPedido::entregado;
            if (!nombre.isEmpty()) {
                entregada.nombreRepartidor = nombre;
            }
            // Written before the backend is asked, so the screen shows the delivery at once, even
            // when the connection is down and the call takes its full time to fail.
            _c.local->saveHistorialDiaCache(idNegocio, {entregada});
            publicarLan(idVenta, VentaModel::toCacheJson(entregada), QStringLiteral("orderStatusChanged"));
        }
    } catch (const std::exception& error) {
        log(QStringLiteral("Error en actualización optimista local marcarEntregado: %1").arg(textoDeFallo(error)));
    }

    try {
        _c.remoto->marcarEntregado(idVenta, nombre.isEmpty() ? std::nullopt : std::optional<QString>(nombre),
                                   _t.entregar);
    } catch (const std::exception& error) {
        // The two kinds of failure part here: a refusal is final, so the copy is restored and the
        // error rethrown, while a network failure keeps the optimistic copy and queues the
        // delivery for later.
        if (!esFalloDeRed(error)) {
            // Refused (missing, cancelled, not allowed): it is not delivered, here either.
            if (previa) {
                try {
                    _c.local->saveHistorialDiaCache(idNegocio, {*previa});
                } catch (const std::exception& errorLocal) {
                    log(QStringLiteral("Error restaurando la copia local de %1: %2")
                            .arg(idVenta, textoDeFallo(errorLocal)));
                }
            }
            throw;
        }
        log(QStringLiteral("Error remoto al marcarEntregado, encolando offline: %1").arg(textoDeFallo(error)));
        Json payload = Json{{"id_negocio", idNegocio.toStdString()}, {"id_venta", idVenta.toStdString()}};
        // The name is left out when blank, so the queued delivery carries no empty name.
        if (!nombre.isEmpty()) {
            payload["nombre_repartidor"] = nombre.toStdString();
        }
        if (_c.mutaciones) {
            _c.mutaciones->encolar(QStringLiteral("venta_entregado"), idNegocio, payload, idVenta);
        }
        recontarPendientes();
    }
    // Also reached when the delivery was only queued, so the ticket is marked without waiting for
    // the replay. A refusal has already left through the throw above.
    if (_c.kdsFeed || _c.kds) {
        try {
            if (_c.kdsFeed) {
                _c.kdsFeed->marcarEntregado(idNegocio, idVenta, _t.kds);
            } else {
                _c.kds->marcarEntregado(idNegocio, idVenta, _t.kds);
            }
        } catch (const std::exception& error) {
            logKds(QStringLiteral("fallo best-effort al marcar entregado ticket %1: %2")
                       .arg(idVenta, textoDeFallo(error)));
        }
    }
}

// --- kitchen marks, returns and car-wash phases

void VentasRepositoryImpl::marcarEstadoCocina(const QString& idVenta, domain::EstadoPedido estado) {
    std::optional<domain::Venta> local;
    try {
        // The device's copy is used to refuse early with a message that names the folio; the
        // checks below need a row that carries the order's JSON.
        if (const auto fila = _c.local->getVentaCacheById(idVenta); fila && fila->ventaJson) {
            local = ventaDeFila(*fila);
        }
    } catch (const std::exception&) {
        // Without a readable copy the backend decides alone.
    }
    if (local && local->estadoPedido == domain::EstadoPedido::entregado) {
        throw core::InvalidStateError(QStringLiteral("El pedido #%1 ya fue entregado").arg(local->folio));
    }
    // Either state is enough, since the order's state and the sale's state are stored separately.
    if (local && (local->estadoPedido == domain::EstadoPedido::cancelado ||
                  local->estadoVenta == domain::EstadoVenta::cancelada)) {
        throw core::InvalidStateError(QStringLiteral("El pedido #%1 está cancelado").arg(local->folio));
    }
    _c.remoto->marcarEstadoCocina(idVenta, estado);
}

void VentasRepositoryImpl::marcarTicketListo(const QString& idNegocio, const QString& idVenta) {
    // Comes first and may throw: a delivered or cancelled order must not have its ticket marked
    // ready.
    marcarEstadoCocina(idVenta, domain::EstadoPedido::preparado);
    if (!_c.kdsFeed) {
        return;
    }
    try {
        const auto raw = _c.kdsFeed->getTicketRaw(idNegocio, idVenta, _t.kds);
        // Orders served at the table have no packing or delivery step, so their ticket is closed
        // as delivered together with the marks. The type comes from the ticket itself, which
        // avoids another read of the order.
        const bool entregar = raw && esEntregaEnMesa(core::json::optTextForm(*raw, "tipoEntrega"));
        _c.kdsFeed->marcarTodosItemsListos(idNegocio, idVenta, entregar, _t.kds);
    } catch (const std::exception& error) {
        logKds(QStringLiteral("fallo best-effort al marcar todos los items listos %1: %2")
                   .arg(idVenta, textoDeFallo(error)));
    }
}

void VentasRepositoryImpl::marcarItemListo(const QString& claveItem, const QString& idNegocio, const QString& idVenta,
                                           bool preparado) {
    try {
        // The same mark for callers that want no errors; use the informing method directly when
        // the user must learn that the mark was not stored.
        marcarItemListoInformando(claveItem, idNegocio, idVenta, preparado);
    } catch (const std::exception& error) {
        logKds(QStringLiteral("fallo best-effort al marcar item listo %1: %2").arg(claveItem, textoDeFallo(error)));
    }
}

void VentasRepositoryImpl::marcarItemListoInformando(const QString& claveItem, const QString& idNegocio,
                                                     const QString& idVenta, bool preparado) {
    if (!_c.kdsFeed) {
        throw core::InvalidStateError(QStringLiteral("La pantalla de cocina no está configurada."));
    }
    // Outside the try on purpose of the contract: a mark that could not be stored throws, while
    // everything after it is only logged.
    _c.kdsFeed->marcarItemListo(claveItem, idNegocio, idVenta, preparado, _t.kds);
    // The order's state follows the ticket; it never fails the mark.
    try {
        // Read after the mark, so the count below includes the line just changed and any marks
        // made from other screens.
        const auto raw = _c.kdsFeed->getTicketRaw(idNegocio, idVenta, _t.kds);
        if (!raw) {
            return;
        }
        const Json* items = core::json::find(*raw, "items");
        if (items == nullptr || !items->is_object()) {
            return;
        }
        bool todos = true;
        for (const auto& [clave, item] : items->items()) {
            if (!item.is_object() || core::json::trueOnly(item, "cancelado")) {
                continue;
            }
            todos = todos && core::json::trueOnly(item, "preparado");
        }
        if (todos) {
            marcarEstadoCocina(idVenta, domain::EstadoPedido::preparado);
            if (esEntregaEnMesa(core::json::optTextForm(*raw, "tipoEntrega"))) {
                _c.kdsFeed->marcarEntregado(idNegocio, idVenta, _t.kds);
            }
        } else if (!preparado) {
            marcarEstadoCocina(idVenta, domain::EstadoPedido::enPreparacion);
        }
    } catch (const std::exception& error) {
        logKds(QStringLiteral("fallo best-effort al marcar item listo %1: %2").arg(claveItem, textoDeFallo(error)));
    }
}

void VentasRepositoryImpl::regresarPedidoAKds(const QString& idNegocio, const QString& idVenta) {
    const bool impresora = esModoKdsImpresora(idNegocio);
    const auto venta = _c.remoto->fetchVentaConItemsExpandidos(idVenta);
    // This branch covers every order of a kitchen with a display, and local orders of a printer
    // kitchen. The backend goes first and may throw, so the ticket returns only if the order did;
    // without item metadata its lines carry no finished marks from here.
    if (!impresora || venta.venta.tipoEntrega == domain::TipoEntrega::local) {
        _c.remoto->regresarARecibido(idVenta);
        publicarTicketKds(venta.lineas, venta.venta, std::nullopt, false, QStringLiteral("republicar ticket devuelto"));
        return;
    }
    // Printer kitchen: the order goes back to packing with every line prepared.
    _c.remoto->marcarPreparado(idVenta);
    const auto ticket = ticketKdsDeLineas(soloLineas(venta.lineas), true);
    publicarTicketKds(venta.lineas, venta.venta, ticket.metaItems, false, QStringLiteral("devolver a Empaque"));
}

void VentasRepositoryImpl::despacharAutoservicioAKds(const QString& idNegocio, const QString& idVenta) {
    // A failed change of state is logged and the ticket is still sent, so the kitchen can start on
    // an order whose state could not be updated.
    try {
        _c.remoto->marcarEnPreparacion(idVenta);
    } catch (const std::exception& error) {
        log(QStringLiteral("Error marcando en preparación autoservicio %1: %2").arg(idVenta, textoDeFallo(error)));
    }
    const bool impresora = esModoKdsImpresora(idNegocio);
    try {
        const auto venta = _c.remoto->fetchVentaConItemsExpandidos(idVenta);
        // Inside the try with the publication, so a failed read or cache write also prevents the
        // ticket, and the caller sees no exception from either.
        _c.local->saveHistorialDiaCache(idNegocio, {venta.venta});
        if (impresora && venta.venta.tipoEntrega == domain::TipoEntrega::local) {
            return;
        }
        const auto ticket = ticketKdsDeLineas(soloLineas(venta.lineas), impresora);
        if (_c.kdsFeed) {
            _c.kdsFeed->publicarTicket(venta.lineas, venta.venta, ticket.metaItems, false, _t.kds);
        } else if (_c.kds) {
            _c.kds->publicarTicket(venta.lineas, venta.venta, ticket.metaItems, _t.kds);
        }
    } catch (const std::exception& error) {
        logKds(QStringLiteral("Error despachando autoservicio %1 a KDS: %2").arg(idVenta, textoDeFallo(error)));
    }
}

void VentasRepositoryImpl::avanzarFaseLavado(const QString& idVenta, const QString& fase) {
    _c.remoto->avanzarFaseLavado(idVenta, fase);
}

void VentasRepositoryImpl::confirmarDevolucionPedido(const QString& idNegocio, const QString& idVenta) {
    // If the backend refuses the return, this throws and the ticket stays; it is removed only once
    // the return is confirmed.
    _c.remoto->confirmarDevolucionPedido(idVenta);
    eliminarTicketKds(idNegocio, idVenta, QStringLiteral("limpiar ticket devuelto"));
}

// --- table transfer and merges

void VentasRepositoryImpl::transferirPedidoMesa(const std::optional<QString>& idCliente, const QString& idMesaDestino,
                                                const QString& idVenta, const std::optional<QString>& nombreCliente,
                                                const std::optional<QString>& telefonoCliente) {
    std::lock_guard lane(_escrituras);
    const QString destino = idMesaDestino.trimmed();
    // A blank destination means no table and becomes null. The local row and the queued payload
    // both use this form, while the direct call receives the trimmed text.
    const std::optional<QString> destinoONulo = destino.isEmpty() ? std::nullopt : std::optional<QString>(destino);
    // The table changes locally before the backend is asked. It is not undone on failure, because
    // the catch below queues the same transfer.
    _c.local->actualizarMesaVentaLocal(idVenta, destinoONulo);
    try {
        _c.remoto->transferirPedidoMesa(idVenta, destino, idCliente, nombreCliente, telefonoCliente, _t.transferir);
    } catch (const std::exception& error) {
        log(QStringLiteral("Fallo remoto en transferirPedidoMesa(%1), encolando offline: %2")
                .arg(idVenta, textoDeFallo(error)));
        QString idNegocio;
        // The caller passes no business id, so the queue entry takes it from the cached row;
        // without a row it stays empty.
        if (const auto fila = _c.local->getVentaCacheById(idVenta)) {
            idNegocio = fila->idNegocio;
        }
        Json payload = Json::object();
        payload["id_venta"] = idVenta.toStdString();
        // The null is written explicitly because it carries a meaning, no table, whereas absent
        // customer data is left out of the payload altogether.
        payload["id_mesa_destino"] = destinoONulo ? Json(destino.toStdString()) : Json(nullptr);
        if (nombreCliente) {
            payload["nombre_cliente"] = nombreCliente->toStdString();
        }
        if (telefonoCliente) {
            payload["telefono_cliente"] = telefonoCliente->toStdString();
        }
        if (idCliente) {
            payload["id_cliente"] = idCliente->toStdString();
        }
        if (_c.mutaciones) {
            _c.mutaciones->encolar(QStringLiteral("mesa_transferir"), idNegocio, payload, idVenta);
        }
        recontarPendientes();
        // Other devices on the local network receive just the new table, since the transfer is
        // still waiting and there is no updated order to send.
        publicarLanPayload(idVenta, Json{{"id_mesa_destino", payload["id_mesa_destino"]}},
                           QStringLiteral("mesaUpdated"));
        // The refresh below needs the backend's updated order, so it is skipped when the transfer
        // was only queued.
        return;
    }
    try {
        // The order is read back to learn the table's name. The ticket shows that name, or the
        // destination id when the name is missing or empty.
        const auto venta = _c.remoto->fetchVenta(idVenta, VentasRemoteDataSource::kLimite);
        guardarEnCache(venta);
        if (_c.kdsFeed) {
            _c.kdsFeed->actualizarMesaTicket(
                venta.idNegocio, idVenta,
                venta.nombreMesa && !venta.nombreMesa->isEmpty() ? venta.nombreMesa : destinoONulo, _t.kds);
        }
    } catch (const std::exception& error) {
        logKds(QStringLiteral("fallo best-effort al actualizar mesa en RTDB %1: %2").arg(idVenta, textoDeFallo(error)));
    }
}

domain::Venta VentasRepositoryImpl::fusionarDosVentas(const QString& idOperador, const QString& idVentaPrincipal,
                                                      const QString& idVentaSecundaria) {
    // The order and its ticket are captured before the merge, as the merged lines can be told
    // apart only against them.
    const auto antes = _c.remoto->fetchVentaConItemsExpandidos(idVentaPrincipal);
    const auto ticket = ticketKdsPrevio(antes.venta.idNegocio, idVentaPrincipal);
    const auto venta = _c.remoto->fusionarDosVentas(idOperador, idVentaPrincipal, idVentaSecundaria);
    // The secondary ticket goes first, so the kitchen does not see its lines there and on the main
    // order at once. A failure is not logged.
    eliminarTicketKds(venta.idNegocio, idVentaSecundaria, {});
    const auto despues = _c.remoto->fetchVentaConItemsExpandidos(idVentaPrincipal);
    republicarFusion(antes, despues, ticket, QStringLiteral("republicar fusión de dos ventas en"));
    // The cache takes the full order read after the merge, while the caller gets the merge's own
    // answer.
    guardarEnCache(despues.venta);
    return venta;
}

domain::Venta VentasRepositoryImpl::fusionarProductosEnVenta(const QString& idVenta, const domain::VentaDraft& draft) {
    const auto antes = _c.remoto->fetchVentaConItemsExpandidos(idVenta);
    const auto ticket = ticketKdsPrevio(antes.venta.idNegocio, idVenta);
    // The lines' ids make a repeated merge add nothing twice.
    const auto venta = _c.remoto->fusionarProductosEnVenta(idVenta, conIdsYOperador(draft));
    // Read again because the diff needs all the lines now stored, the earlier ones and those just
    // added, and not just the draft's.
    const auto despues = _c.remoto->fetchVentaConItemsExpandidos(idVenta);
    republicarFusion(antes, despues, ticket, QStringLiteral("republicar fusión en"));
    guardarEnCache(despues.venta);
    return venta;
}

} // namespace korvel::data
