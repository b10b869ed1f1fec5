/*
 * Carries out a remote administrator's answer to a request: a cash withdrawal, a till closing, or
 * a total or partial order cancellation. An approval first moves the money or cancels the order,
 * then stores the request as approved, and last writes the activity entry. That order matters: a
 * cash movement or refund that throws leaves the request unmarked, so it can be approved again.
 * Movement ids are derived from the request, which lets a repeated approval recognise what it
 * already recorded. A rejection only stores the state and the entry. Failures of the activity log
 * are written as warnings and never undo a decision.
 */
#include "app/presentation/providers/notificaciones/decisiones_solicitud.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/models/ventas/solicitud_cancelacion_model.h"
#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/domain/repositories/registro_actividad_repository.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/domain/usecases/ventas/cancelar_pedido_use_case.h"
#include "app/presentation/utils/devolucion_caja.h"

#include <QDebug>

#include <algorithm>

namespace korvel::ui {

using domain::CorteCaja;
using domain::SolicitudCancelacion;
using domain::TipoMovimientoCaja;
using domain::Venta;
using namespace Qt::StringLiterals;

namespace {

constexpr double kNada = 0.009;

QString textoDe(const std::exception& e) {
    // The application's own exceptions carry their text as a QString; for others what() is read as
    // UTF-8.
    if (const auto* k = dynamic_cast<const core::KorvelException*>(&e)) {
        return k->message();
    }
    return QString::fromUtf8(e.what());
}

QString hora(const QDateTime& ahora) {
    // The stamp ends up in texts people read, so it is converted to local time first: 18:05 UTC on
    // a machine at UTC-6 is written as 12:05.
    return core::formatTime12h(ahora.toLocalTime().time());
}

// Cash requests carry ids of their own, never an order's.
std::optional<QString> idVentaDe(const SolicitudCancelacion& s) {
    // Either sign is enough, the type or the id prefix: "salida_17" yields no order id even when
    // the type says something else. Without this the activity entry would point at an order that
    // does not exist.
    if (s.esSalidaCaja() || s.esCierreCaja() || s.id.startsWith(u"salida_") || s.id.startsWith(u"cierre_")) {
        return std::nullopt;
    }
    return s.id;
}

// Cash requests keep their own type as the event type; the rest are split into total and partial
// cancellations.
QString tipoEventoDe(const SolicitudCancelacion& s) {
    if (s.esCierreCaja() || s.esSalidaCaja()) {
        return s.tipo;
    }
    return s.esTotal() ? QStringLiteral("cancelacion_pedido") : QStringLiteral("cancelacion_parcial");
}

// Fills what approvals, rejections and refunds have in common. The title, the state and the cut
// are left to the caller, and the refund entry also replaces type, description, amount and folio.
domain::RegistroActividad entradaBase(const QString& idNegocio, const QString& idAdmin, const QString& nombreAdmin,
                                      const SolicitudCancelacion& s, const QDateTime& ahora) {
    domain::RegistroActividad r;
    r.idNegocio = idNegocio;
    r.tipoEvento = tipoEventoDe(s);
    r.descripcion = s.motivo;
    r.monto = s.total;
    r.folio = s.folio;
    r.idVenta = idVentaDe(s);
    r.idUsuarioSolicitante = s.solicitadoPorId;
    r.nombreSolicitante = s.solicitadoPor;
    r.idAdminAutorizador = idAdmin;
    r.nombreAdminAutorizador = nombreAdmin;
    r.metodoAutorizacion = QStringLiteral("remoto");
    r.creadoEn = ahora;
    return r;
}

nlohmann::ordered_json itemsEliminados(const SolicitudCancelacion& s) {
    // Starts as an array so that a request without removed items is logged as [] and not as null.
    auto items = nlohmann::ordered_json::array();
    for (const QString& item : s.itemsEliminados) {
        items.push_back(item.toStdString());
    }
    return items;
}

} // namespace

DecisionesSolicitud::DecisionesSolicitud(domain::VentasRepository& ventas, domain::CortesCajaRepository& cortes,
                                         domain::RegistroActividadRepository& actividad)
    : _ventas(ventas), _cortes(cortes), _actividad(actividad) {}

// Neither the administrator nor the time takes part, so two approvals of one request, even by
// different people, give the same id. The purpose keeps apart the several movements one request
// can need.
QString DecisionesSolicitud::idMovimientoAprobacion(const QString& idSolicitud, const QString& proposito) {
    return core::idDerivado({QStringLiteral("aprobacion_remota"), idSolicitud, proposito});
}

void DecisionesSolicitud::aprobar(const QString& idNegocio, const QString& idAdmin, const QString& nombreAdmin,
                                  const SolicitudCancelacion& solicitud, const QDateTime& ahora) {
    // Stays empty unless a movement or refund names the cut it used; the activity entry at the end
    // carries it.
    std::optional<QString> idCorte;
    if (solicitud.esSalidaCaja()) {
        const auto corte = _cortes.getCorteActivo(idNegocio, solicitud.solicitadoPorId);
        if (corte) {
            domain::CortesCajaRepository::MovimientoExtras extras;
            // The fixed id ties this withdrawal to the request, so approving again after a later
            // step failed sends the same movement and not a new one.
            extras.idMovimiento = idMovimientoAprobacion(solicitud.id, QStringLiteral("salida_caja"));
            try {
                // The three values go in one arg() call, which replaces them in a single pass: a
                // "%1" typed inside the reason stays as text.
                _cortes.registrarMovimiento(QStringLiteral("[Autorizado por %1 (Remoto) a las %2] %3")
                                                .arg(nombreAdmin, hora(ahora), solicitud.motivo),
                                            corte->idCorte, idNegocio, solicitud.solicitadoPorId,
                                            QStringLiteral("efectivo"), solicitud.total,
                                            QStringLiteral("gasto_general"), TipoMovimientoCaja::salida, extras);
            } catch (const std::exception& e) {
                qWarning().noquote()
                    << "[NotificationsProvider] Error al registrar egreso en caja por aprobación remota: " + textoDe(e);
                // Leaves before the request is marked approved, so a withdrawal that was not
                // recorded is not shown as authorised.
                throw;
            }
            idCorte = corte->idCorte;
        }
    } else if (solicitud.esTotal()) {
        // The order is read before cancelling because afterwards its state no longer tells whether
        // it had been paid, which is what decides the refund.
        std::optional<Venta> antes;
        try {
            antes = _ventas.getVentaParaEditar(solicitud.id).venta;
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral(
                                        "[NotificationsProvider] No se pudo precargar venta %1 antes de cancelar: %2")
                                        .arg(solicitud.id, textoDe(e));
        }
        bool cancelada = false;
        try {
            // The bracketed text becomes part of the cancellation reason and is searched for below
            // to recognise an order cancelled by an approval. Its opening words must stay
            // identical in both places.
            domain::CancelarPedidoUseCase(_ventas).call(
                idNegocio, solicitud.id,
                solicitud.motivo +
                    QStringLiteral(" [Cancelado - Aprobado por: %1 (Remoto) a las %2]").arg(nombreAdmin, hora(ahora)));
            cancelada = true;
        } catch (const std::exception& e) {
            // A failed cancellation does not stop the approval, since the order may already be
            // cancelled; `cancelada` stays false and the stored reason then decides about the
            // refund.
            qWarning().noquote()
                << QStringLiteral("[NotificationsProvider] Nota al cancelar pedido %1 (posiblemente ya cancelado): %2")
                       .arg(solicitud.id, textoDe(e));
        }
        // A retry after a refund that failed finds the order already cancelled by this approval: the refund is
        // tried again, and its derived ids make it count once.
        const bool canceladaPorAprobacion =
            antes && antes->estadoVenta == domain::EstadoVenta::cancelada &&
            antes->motivoCancelacion.value_or(QString()).contains(u"[Cancelado - Aprobado por:");
        // Two ways lead to a refund, both needing money paid. On a first approval the order was
        // paid and has just been cancelled. On a retry it was read as cancelled with the approval
        // text in its reason. An order with 0 paid gets none.
        if (antes && antes->montoPagado > 0 &&
            ((cancelada && antes->estadoVenta == domain::EstadoVenta::pagada) || canceladaPorAprobacion)) {
            // On a retry the order read is already cancelled, so the refund works on a copy put
            // back to paid; the stored order is not touched.
            Venta pagada = *antes;
            pagada.estadoVenta = domain::EstadoVenta::pagada;
            idCorte = reembolsarCancelacion(idNegocio, idAdmin, nombreAdmin, solicitud, pagada, ahora);
        }
    }

    // Comes after the money on purpose: marking first would leave a failed refund behind a request
    // that already looks settled. Partial cancellations and till closings arrive here with nothing
    // done before.
    _ventas.actualizarEstadoSolicitudCancelacion(ahora, QStringLiteral("remoto"), nombreAdmin, idAdmin,
                                                 QStringLiteral("aprobada"), idNegocio, solicitud.id, std::nullopt);

    auto entrada = entradaBase(idNegocio, idAdmin, nombreAdmin, solicitud, ahora);
    if (solicitud.esCierreCaja()) {
        entrada.titulo = QStringLiteral("Cierre de Caja: ") + solicitud.solicitadoPor;
    } else if (solicitud.esSalidaCaja()) {
        entrada.titulo = QStringLiteral("Salida de Efectivo: ") + core::formatPlainMoney(solicitud.total);
    } else if (solicitud.esTotal()) {
        entrada.titulo = QStringLiteral("Cancelación de Pedido #") + solicitud.folio;
    } else {
        entrada.titulo = QStringLiteral("Cancelación Parcial de Pedido #") + solicitud.folio;
    }
    entrada.idCorte = idCorte;
    entrada.estado = QStringLiteral("aprobado");
    entrada.detallesJson["items_eliminados"] = itemsEliminados(solicitud);
    // The key is written even without a table, holding null.
    entrada.detallesJson["nombre_mesa"] =
        solicitud.nombreMesa ? nlohmann::ordered_json(solicitud.nombreMesa->toStdString()) : nullptr;
    // Kept in a local because items() only refers to the object it walks; called on a temporary,
    // it could outlive the draft.
    const auto borrador = data::SolicitudCancelacionModel::borrador(solicitud.draftJson);
    for (const auto& [clave, valor] : borrador.items()) {
        // Draft keys are copied last, so one named "items_eliminados" or "nombre_mesa" replaces
        // the value set above.
        entrada.detallesJson[clave] = valor;
    }
    // By now the decision is stored. Letting this failure out would report an approval that took
    // effect as failed.
    try {
        _actividad.registrarActividad(entrada);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[NotificationsProvider] Error al registrar actividad aprobada: " + textoDe(e);
    }
}

// Picks the cut that pays, plans the refund from the sale's recorded parts, stores one movement
// per step and logs the total. Returns the paying cut, or nothing when there is no cut or the plan
// needs no movements. Throws when a read or a movement fails, which stops the approval before it
// is marked.
std::optional<QString> DecisionesSolicitud::reembolsarCancelacion(const QString& idNegocio, const QString& idAdmin,
                                                                  const QString& nombreAdmin,
                                                                  const SolicitudCancelacion& solicitud,
                                                                  const Venta& venta, const QDateTime& ahora) {
    try {
        std::vector<CorteCaja> abiertos;
        for (const CorteCaja& c : _cortes.getCortesDelDia(ahora, idNegocio, true)) {
            // Only open cuts that are not a super administrator's can be chosen from this list.
            if (c.estado == domain::CorteCajaEstado::abierta && !c.esSuperAdmin) {
                abiertos.push_back(c);
            }
        }
        // The cut is chosen in order of preference: the sale's own if still open, the requester's,
        // the first open one, and last whatever the repository gives as the requester's active
        // cut. With A (user 1) and B (user 2) open and a sale from closed cut C, a request by user
        // 2 is paid from B and one by user 3 from A.
        std::optional<CorteCaja> corte;
        for (const CorteCaja& c : abiertos) {
            if (venta.idCorte && c.idCorte == *venta.idCorte) {
                corte = c;
                break;
            }
        }
        for (const CorteCaja& c : abiertos) {
            // Testing `corte` on each turn keeps an earlier choice and makes the first match win.
            if (!corte && c.idUsuario == solicitud.solicitadoPorId) {
                corte = c;
            }
        }
        if (!corte && !abiertos.empty()) {
            corte = abiertos.front();
        }
        if (!corte) {
            corte = _cortes.getCorteActivo(idNegocio, solicitud.solicitadoPorId);
        }
        if (!corte) {
            return std::nullopt;
        }
        // The sale's parts, as the paying cut and the sale's own cut hold them.
        std::vector<domain::MovimientoCaja> movimientos = _cortes.getMovimientos(corte->idCorte);
        // Remembers where the paying cut's movements end before the sale's are appended. With 5 of
        // its own and 3 from the sale's cut, the plan sees all 8, but the check for stored refunds
        // looks at the first 5.
        const std::size_t delCorte = movimientos.size();
        // The sale's cut is added only when it is another one; reading the same cut twice would
        // count each paid part double.
        if (venta.idCorte && !venta.idCorte->isEmpty() && *venta.idCorte != corte->idCorte) {
            const auto deLaVenta = _cortes.getMovimientos(*venta.idCorte);
            movimientos.insert(movimientos.end(), deLaVenta.begin(), deLaVenta.end());
        }
        const auto plan = calcularPlanReembolsoCaja(true, corte->idCorte, venta,
                                                    sumarPartesPagadasVenta(movimientos, venta), venta.montoPagado);
        if (!plan.registraMovimientos()) {
            return std::nullopt;
        }
        // A second approval of the same request (a second click, a retry) finds its movements stored: the money
        // went back once and is logged once.
        const std::vector<MovimientoDevolucion> pasos = movimientosDelPlan(plan, venta);
        const auto registrado = [&](const MovimientoDevolucion& paso) {
            const QString id = idMovimientoAprobacion(solicitud.id, paso.proposito);
            return std::any_of(movimientos.begin(), movimientos.begin() + static_cast<std::ptrdiff_t>(delCorte),
                               [&](const domain::MovimientoCaja& m) { return m.idMovimiento == id; });
        };
        // Every step has to be stored to stop here. If an earlier attempt saved one of two, the
        // loop below sends both again under the same ids.
        if (std::all_of(pasos.begin(), pasos.end(), registrado)) {
            return corte->idCorte;
        }
        const QString concepto = QStringLiteral("Reembolso por cancelación · pedido #") + venta.folio;
        for (const MovimientoDevolucion& paso : pasos) {
            domain::CortesCajaRepository::MovimientoExtras extras;
            extras.idVenta = venta.idVenta;
            // Must be built exactly as in `registrado` above, or a repeated approval would not
            // find its own movements.
            extras.idMovimiento = idMovimientoAprobacion(solicitud.id, paso.proposito);
            _cortes.registrarMovimiento(concepto, corte->idCorte, idNegocio, solicitud.solicitadoPorId, paso.metodo,
                                        paso.monto,
                                        paso.esAjusteVenta ? std::optional(u"ajuste_venta"_s) : std::nullopt,
                                        TipoMovimientoCaja::reembolso, extras);
        }

        domain::RegistroActividad r = entradaBase(idNegocio, idAdmin, nombreAdmin, solicitud, ahora);
        r.tipoEvento = QStringLiteral("devolucion_reembolso");
        r.titulo = QStringLiteral("Reembolso por Cancelación Pedido #") + venta.folio;
        const double devuelto = plan.devuelto();
        // A refund in one line names its method; with several, the text carries the breakdown by
        // method.
        r.descripcion = plan.lineas.size() == 1
                            ? QStringLiteral("Reembolso de %1 en %2 por cancelación remota aprobada.")
                                  .arg(core::formatPlainMoney(devuelto), plan.lineas.front().metodo)
                            : QStringLiteral("Reembolso de %1 (%2) por cancelación remota aprobada.")
                                  .arg(core::formatPlainMoney(devuelto), desgloseReembolso(plan));
        r.monto = devuelto;
        r.folio = venta.folio;
        r.idVenta = venta.idVenta;
        r.idCorte = corte->idCorte;
        r.estado = QStringLiteral("aprobado");
        r.detallesJson["mesa"] = venta.nombreMesa ? nlohmann::ordered_json(venta.nombreMesa->toStdString()) : nullptr;
        r.detallesJson["era_pagada"] = true;
        r.detallesJson["monto_devuelto"] = devuelto;
        // Has its own catch because the outer one rethrows: the movements are already stored, and
        // a log failure must not keep the request from being marked approved.
        try {
            _actividad.registrarActividad(r);
        } catch (const std::exception& e) {
            qWarning().noquote() << "[NotificationsProvider] Error al registrar reembolso en cancelación remota: " +
                                        textoDe(e);
        }
        return corte->idCorte;
    } catch (const std::exception& e) {
        qWarning().noquote() << "[NotificationsProvider] Error al registrar reembolso en cancelación remota: " +
                                    textoDe(e);
        // Passed on so that `aprobar` ends here and the request can be approved again.
        throw;
    }
}

void DecisionesSolicitud::rechazar(const QString& idNegocio, const QString& idAdmin, const QString& nombreAdmin,
                                   const std::optional<QString>& motivoRechazo, const SolicitudCancelacion& solicitud,
                                   const QDateTime& ahora) {
    // A reason made only of spaces counts as none: the request is stored without one and the entry
    // keeps the original description.
    const bool conMotivo = motivoRechazo && !motivoRechazo->trimmed().isEmpty();
    // Not caught: if the state cannot be stored the caller gets the exception and no rejection is
    // logged.
    _ventas.actualizarEstadoSolicitudCancelacion(ahora, QStringLiteral("remoto"), nombreAdmin, idAdmin,
                                                 QStringLiteral("rechazada"), idNegocio, solicitud.id,
                                                 conMotivo ? motivoRechazo : std::nullopt);
    auto entrada = entradaBase(idNegocio, idAdmin, nombreAdmin, solicitud, ahora);
    if (solicitud.esSalidaCaja()) {
        entrada.titulo = QStringLiteral("Salida Rechazada: ") + core::formatPlainMoney(solicitud.total);
    } else if (solicitud.esCierreCaja()) {
        entrada.titulo = QStringLiteral("Cierre de Caja Rechazado: ") + solicitud.solicitadoPor;
    } else {
        entrada.titulo = QStringLiteral("Cancelación Rechazada #") + solicitud.folio;
    }
    if (conMotivo) {
        // Keeps both texts, since the rejection reason would otherwise replace the requester's in
        // the entry.
        entrada.descripcion =
            QStringLiteral("Rechazado: %1 (Solicitud original: %2)").arg(*motivoRechazo, solicitud.motivo);
    }
    entrada.estado = QStringLiteral("rechazado");
    entrada.detallesJson["motivo_rechazo"] =
        conMotivo ? nlohmann::ordered_json(motivoRechazo->toStdString()) : nlohmann::ordered_json(nullptr);
    entrada.detallesJson["items_eliminados"] = itemsEliminados(solicitud);
    // The rejection is already stored, so a log failure ends as a warning.
    try {
        _actividad.registrarActividad(entrada);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[NotificationsProvider] Error al registrar actividad rechazada: " + textoDe(e);
    }
}

} // namespace korvel::ui
