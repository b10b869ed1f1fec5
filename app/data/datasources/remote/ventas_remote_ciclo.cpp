// The order life cycle of VentasRemoteDataSource: edit, accept, cancel, deliver, kitchen states, car-wash
// phases, return, table transfer and merges.

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/models/ventas/detalle_venta_model.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/backend/backend_query.h"

#include <QDebug>

namespace korvel::data {

namespace {

using core::json::Json;
using Reloj = std::chrono::steady_clock;
namespace json = core::json;

// noquote keeps Qt from wrapping the text in quotation marks and escaping what is inside it, so an
// error text reaches the log as it was received.
void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[VentasRemoteDataSource] ") + linea;
}

// UTF-8 copy of the text, the form in which this code puts strings into Json values and filters.
std::string s(const QString& texto) {
    return texto.toStdString();
}

// The draft's lines in their order, shared by editarPedido and fusionarProductosEnVenta. A draft
// without lines gives an empty array, not null, because the value starts as Json::array().
Json lineasDe(const domain::VentaDraft& draft) {
    Json lineas = Json::array();
    for (const auto& detalle : draft.detalles) {
        lineas.push_back(DetalleVentaModel::draftToJson(detalle));
    }
    return lineas;
}

} // namespace

// Sends the whole draft to one procedure, then reads the order back, so the returned sale is what
// the backend stored and not a copy of the draft. Both calls share one limit: with 10 seconds and
// a procedure that takes 7, the read has 3 left. An exception from that last read says nothing
// about the edit, because the procedure has already answered by then.
VentasRemoteDataSource::EdicionPedido VentasRemoteDataSource::editarPedido(const domain::VentaDraft& draft,
                                                                           const QString& idVenta, Limite limite,
                                                                           const std::optional<QString>& idOperacion) {
    // The deadline is on the steady clock, so a change of the device's time neither shortens nor
    // extends the limit.
    const auto fin = Reloj::now() + limite;
    Json args = Json::object();
    args["p_id_venta"] = s(idVenta);
    args["p_subtotal"] = json::real(draft.subtotal);
    args["p_total"] = json::real(draft.total);
    // The complete list of lines goes in each edit, not only those that changed.
    args["p_detalles"] = lineasDe(draft);
    args["p_costo_envio"] = json::real(draft.costoEnvio);
    args["p_tipo_entrega"] = json::text(domain::toWire(draft.tipoEntrega));
    args["p_sub_tipo_entrega"] = json::textOrNull(draft.subTipoEntrega);
    args["p_id_cliente"] = json::trimmedOrNull(draft.idCliente);
    args["p_id_direccion"] = json::trimmedOrNull(draft.idDireccion);
    args["p_direccion_entrega_snapshot"] = json::trimmedOrNull(draft.direccionEntregaSnapshot);
    args["p_nombre_cliente_mostrador"] = json::trimmedOrNull(draft.nombreClienteMostrador);
    args["p_id_mesa"] = json::trimmedOrNull(draft.idMesa);
    // Wall time as the device holds it, without a zone: the procedure reads it as the business's local time.
    args["p_agendado_para"] = json::localOrNull(draft.agendadoPara);
    args["p_cargo_extra"] = json::real(draft.cargoExtra);
    args["p_cargo_extra_porcentaje"] = json::real(draft.cargoExtraPorcentaje);
    args["p_cargo_extra_concepto"] = json::textOrNull(draft.cargoExtraConcepto);
    args["p_cargos_extra"] = domain::CargoExtraItem::toJsonList(draft.cargosExtra);
    VentaModel::addRecepcionArgs(args, draft);
    args["p_propina"] = json::real(draft.propina);
    args["p_descuento"] = json::real(draft.descuento);
    args["p_id_cupon"] = json::trimmedOrNull(draft.idCupon);
    args["p_puntos_canjeados"] = draft.puntosCanjeados;
    args["p_descuento_puntos"] = json::real(draft.descuentoPuntos);
    args["p_id_cajita_propina"] = json::trimmedOrNull(draft.idCajitaPropina);
    // Absent or empty, the argument is left out altogether instead of being sent as null or as an
    // empty string.
    if (idOperacion && !idOperacion->isEmpty()) {
        args["p_id_operacion"] = s(*idOperacion);
    }

    Json respuesta = _backend->rpc("fn_editar_pedido_pos", args, ventas_consultas::tiempoRestante(fin));
    // This test has to come before the array is unwrapped: an empty array also becomes null below,
    // and that case belongs to the TypeError, not to this one.
    if (respuesta.is_null()) {
        throw core::InvalidStateError(QStringLiteral("fn_editar_pedido_pos devolvió null"));
    }
    // The procedure may answer with an object or with an array of rows. [{"total_anterior": 120}]
    // is read as its first object; an empty array turns into null and fails the object check that
    // follows.
    if (respuesta.is_array()) {
        respuesta = respuesta.empty() ? Json(nullptr) : respuesta.front();
    }
    if (!respuesta.is_object()) {
        throw core::TypeError(QStringLiteral("fn_editar_pedido_pos devolvió una respuesta que no es un mapa"));
    }
    EdicionPedido edicion;
    edicion.requiereRecobro = json::trueOnly(respuesta, "requiere_recobro");
    // Both amounts fall back to 0.0, so an answer without them reads as no previous total and
    // nothing to give back.
    edicion.totalAnterior = json::tolerantNumberOr(respuesta, "total_anterior", 0.0);
    edicion.montoDevolver = json::tolerantNumberOr(respuesta, "monto_devolver", 0.0);
    edicion.venta = fetchVenta(idVenta, ventas_consultas::tiempoRestante(fin));
    return edicion;
}

// Reads the order, finds a cash cut when money is involved, updates the order, confirms its
// appointment and last writes the cash movement. Failures up to the order update reach the caller,
// except that of the cut lookup. From then on the order counts as accepted, so appointment and
// movement failures are swallowed or logged and the method returns normally. All requests draw on
// the one deadline through resta.
void VentasRemoteDataSource::aceptarPedido(const domain::AceptacionPedido& a, Limite limite) {
    const auto fin = Reloj::now() + limite;
    const auto resta = [&fin] { return ventas_consultas::tiempoRestante(fin); };
    const std::string id = s(a.idVenta);
    // A deposit needs both the reservation flag and an amount above zero, and it wins over a
    // transfer. With the flag set and an amount of 0, the order is handled as a transfer if
    // esTransferencia is true, and otherwise as a plain accept that only moves the kitchen state.
    const bool anticipo = a.esAnticipoReserva && a.montoAnticipo && *a.montoAnticipo > 0;
    const bool transferencia = !anticipo && a.esTransferencia;

    // The row before the accept: its business and whether the accept changes anything.
    const auto previa = _backend->from("ventas")
                            .select("id_negocio, id_usuario, folio, costo_envio, total, estado_venta, "
                                    "estado_pedido, monto_pagado, metodo_pago")
                            .eq("id_venta", id)
                            .timeout(resta())
                            .maybeSingle();
    // Thrown before anything is written, so an unknown id leaves no trace in the other tables.
    if (!previa) {
        throw domain::VentaNoEncontradaException(domain::ventas_mensajes::ventaNoEncontrada(a.idVenta));
    }
    const QString idNegocio = json::textOr(*previa, "id_negocio");

    // A blank cut id counts as none. Otherwise it would skip the lookup below and be written into
    // the order and the movement.
    std::optional<QString> idCorte = a.idCorte;
    if (idCorte && idCorte->trimmed().isEmpty()) {
        idCorte.reset();
    }
    // Only a deposit or a transfer records money, so a plain accept does not spend time looking
    // for a cut.
    if (!idCorte && (anticipo || transferencia) && !idNegocio.isEmpty()) {
        try {
            // Descending by opening time with a limit of 1: should several cuts be open, the most
            // recently opened one is taken.
            const auto corte = _backend->from("cortes_caja")
                                   .select("id_corte")
                                   .eq("id_negocio", s(idNegocio))
                                   .eq("estado", "abierta")
                                   .order("fecha_apertura", false)
                                   .limit(1)
                                   .timeout(resta())
                                   .maybeSingle();
            if (corte) {
                idCorte = json::optText(*corte, "id_corte");
            }
        } catch (const std::exception& error) {
            // The accept goes on without a cut: the order is updated without id_corte and no cash
            // movement follows. If the lookup failed because the limit was spent, the next call to
            // resta ends the accept before its update.
            log(QStringLiteral("Error al resolver corte abierto fallback: %1")
                    .arg(ventas_consultas::textoDeFallo(error)));
        }
    }

    // In a plain accept this state is the only column that changes; the branches below add the
    // money columns.
    Json cambios = Json::object();
    cambios["estado_pedido"] = s(domain::toWire(domain::EstadoPedido::enPreparacion));
    double pagado = 0.0;
    if (anticipo) {
        // A deposit of 200 on a sale of 1000 stores 200 as paid and received and keeps the sale in
        // pendiente_pago, since the rest is still owed.
        pagado = *a.montoAnticipo;
        cambios["estado_venta"] = "pendiente_pago";
        cambios["monto_pagado"] = pagado;
        cambios["monto_recibido"] = pagado;
        cambios["metodo_pago"] = "transferencia";
        if (idCorte) {
            cambios["id_corte"] = s(*idCorte);
        }
    } else if (transferencia) {
        // The caller's total comes first, then the one read from the row, then 0.0. Unlike the
        // deposit branch, this one leaves metodo_pago as the row has it.
        pagado = a.total.value_or(json::tolerantNumberOr(*previa, "total", 0.0));
        cambios["estado_venta"] = "Pagada";
        if (idCorte) {
            cambios["id_corte"] = s(*idCorte);
        }
        cambios["monto_recibido"] = pagado;
        cambios["monto_pagado"] = pagado;
        cambios["cambio"] = 0.0;
    }
    // The cancelled check is part of the update itself, so a cancellation that arrives after the
    // first read cannot be overwritten. The select makes the update return the rows it changed,
    // which is how the code below learns whether one matched.
    const Json filas = _backend->from("ventas")
                           .update(cambios)
                           .eq("id_venta", id)
                           .neq("estado_venta", "cancelada")
                           .select("id_venta")
                           .timeout(resta())
                           .execute();
    if (!filas.is_array() || filas.empty()) {
        // Cancelled meanwhile: no appointment, movement or ticket follows.
        throw domain::VentaNoAceptableException(domain::ventas_mensajes::ventaNoAceptable(a.idVenta));
    }

    // Runs only once the order update has matched a row. A spent limit raised by resta ends up in
    // the same catch, so it cannot turn an accepted order into a failure.
    try {
        _backend->from("citas_agenda")
            .update({{"estado_cita", "confirmada"}})
            .eq("id_venta", id)
            .timeout(resta())
            .execute();
    } catch (const std::exception&) {
        // The appointment follows the order where there is one.
    }

    // A repeated accept that changed nothing writes no second movement; the movements' ids also come from the
    // order and the cut, so two terminals accepting at once meet one row.
    const bool cambio = json::textOr(*previa, "estado_pedido") != domain::toWire(domain::EstadoPedido::enPreparacion) ||
                        (anticipo && (json::tolerantNumberOr(*previa, "monto_pagado", 0.0) != pagado ||
                                      json::textOr(*previa, "metodo_pago") != u"transferencia")) ||
                        (transferencia && json::textOr(*previa, "estado_venta") != u"Pagada");
    // The order is already accepted here; what stops is only the bookkeeping. Accepting the same
    // deposit of 200 again finds the state, the amount and the transfer method already stored, so
    // cambio is false and no movement is attempted. Without a cut or a business there is nothing
    // to attach a movement to.
    if (!cambio || !idCorte || idNegocio.isEmpty()) {
        return;
    }
    const QString folio = json::textOr(*previa, "folio");
    const auto idUsuario = json::optText(*previa, "id_usuario");
    Json movimiento = Json::object();
    movimiento["id_corte"] = s(*idCorte);
    movimiento["id_negocio"] = s(idNegocio);
    // The movement is signed by the user stored on the order, not by whoever accepts it; an order
    // without a user is signed as "sistema".
    movimiento["id_usuario"] = s(idUsuario && !idUsuario->isEmpty() ? *idUsuario : QStringLiteral("sistema"));
    movimiento["id_venta"] = id;
    if (anticipo) {
        try {
            // The same order and cut give the same id each time. The leading word keeps a deposit
            // apart from the courier payment below, which is derived from the same two ids.
            movimiento["id_movimiento"] = s(core::idDerivado({QStringLiteral("anticipo"), a.idVenta, *idCorte}));
            movimiento["monto"] = pagado;
            movimiento["tipo"] = "entrada";
            // The concept ends in "#" and the folio, the form that getAbonosDeVenta looks for when
            // it gathers a folio's payments.
            movimiento["concepto"] = s(QStringLiteral("Anticipo cita #") + folio);
            movimiento["metodo_pago"] = "transferencia";
            _backend->from("movimientos_caja").upsert(movimiento, {}, true).timeout(resta()).execute();
        } catch (const std::exception& error) {
            log(QStringLiteral("Error al registrar movimiento de anticipo: %1")
                    .arg(ventas_consultas::textoDeFallo(error)));
        }
        // A deposit ends here whether or not its movement was stored, so it does not go on to the
        // courier payment.
        return;
    }
    // Only a transfer with a delivery cost goes further: a cost of 35 produces an outgoing
    // movement of 35, a cost of 0 or a plain accept produces none.
    const double envio = json::tolerantNumberOr(*previa, "costo_envio", 0.0);
    if (!transferencia || envio <= 0) {
        return;
    }
    try {
        const QString concepto = QStringLiteral("Pago envío repartidor pedido #") + folio;
        // Looks for the payment by cut and exact concept, which also finds one stored under an id
        // other than the derived one. The upsert by id would not recognise that row as the same
        // payment.
        const Json previos = _backend->from("movimientos_caja")
                                 .select("id_movimiento")
                                 .eq("id_corte", s(*idCorte))
                                 .eq("concepto", s(concepto))
                                 .limit(1)
                                 .timeout(resta())
                                 .execute();
        if (previos.is_array() && !previos.empty()) {
            return;
        }
        movimiento["id_movimiento"] = s(core::idDerivado({QStringLiteral("envio_repartidor"), a.idVenta, *idCorte}));
        movimiento["monto"] = envio;
        movimiento["tipo"] = "salida";
        movimiento["concepto"] = s(concepto);
        // The customer paid by transfer, but the courier's share leaves the drawer, hence "salida"
        // in cash and not the order's own method.
        movimiento["metodo_pago"] = "efectivo";
        movimiento["subtipo_salida"] = "envio_repartidor";
        _backend->from("movimientos_caja").upsert(movimiento, {}, true).timeout(resta()).execute();
    } catch (const std::exception& error) {
        log(QStringLiteral("Error al registrar salida por envío a repartidor: %1")
                .arg(ventas_consultas::textoDeFallo(error)));
    }
}

// The procedure does the cancelling, and its error text decides which exception the caller sees.
// The reason is sent as an explicit null when absent, while the operation id is left out when
// absent or empty.
void VentasRemoteDataSource::cancelarPedido(const QString& idVenta, const std::optional<QString>& motivo, Limite limite,
                                            const std::optional<QString>& idOperacion) {
    const auto fin = Reloj::now() + limite;
    Json args{{"p_id_venta", s(idVenta)}, {"p_motivo", motivo ? Json(s(*motivo)) : Json(nullptr)}};
    if (idOperacion && !idOperacion->isEmpty()) {
        args["p_id_operacion"] = s(*idOperacion);
    }
    try {
        _backend->rpc("fn_cancelar_pedido", args, ventas_consultas::tiempoRestante(fin));
    } catch (const platform::BackendException& error) {
        // The cases are told apart by fragments of the procedure's message, compared with case and
        // accents. A change to those texts in the backend has to be repeated here, or the error
        // falls through to the plain rethrow.
        if (error.message().contains(u"no existe")) {
            throw domain::VentaNoEncontradaException(domain::ventas_mensajes::ventaNoEncontrada(idVenta));
        }
        if (error.message().contains(u"ya está cancelada")) {
            throw domain::VentaNoCancelableException(domain::ventas_mensajes::ventaNoCancelable(idVenta));
        }
        throw;
    }
    // Reached only when the procedure has succeeded. Errors are dropped, a spent limit included,
    // so the cancellation is not reported as failed because of this repeat.
    try {
        _backend->from("citas_agenda")
            .update({{"estado_cita", "cancelada"}})
            .eq("id_venta", s(idVenta))
            .timeout(ventas_consultas::tiempoRestante(fin))
            .execute();
    } catch (const std::exception&) {
        // The procedure cancels the appointment too; this only repeats it.
    }
}

// A courier name is trimmed and a blank one is not sent at all. As in cancelarPedido, message
// fragments select the domain exception and other errors pass unchanged. There is a single
// request, so it takes the limit as it is and needs no deadline.
void VentasRemoteDataSource::marcarEntregado(const QString& idVenta, const std::optional<QString>& nombreRepartidor,
                                             Limite limite) {
    Json args = Json{{"p_id_venta", s(idVenta)}};
    if (nombreRepartidor && !nombreRepartidor->trimmed().isEmpty()) {
        args["p_nombre_repartidor"] = s(nombreRepartidor->trimmed());
    }
    try {
        _backend->rpc("fn_marcar_entregado", args, limite);
    } catch (const platform::BackendException& error) {
        if (error.message().contains(u"no existe")) {
            throw domain::VentaNoEncontradaException(domain::ventas_mensajes::ventaNoEncontrada(idVenta));
        }
        if (error.message().contains(u"está cancelada")) {
            throw domain::VentaNoEntregableException(domain::ventas_mensajes::ventaNoEntregable(idVenta));
        }
        throw;
    }
}

// Writes the state directly, without a condition on the current one. The changed rows are not
// asked for, so the method does not tell the caller whether the id matched an order.
void VentasRemoteDataSource::marcarEnCamino(const QString& idVenta, Limite limite) {
    _backend->from("ventas")
        .update({{"estado_pedido", s(domain::toWire(domain::EstadoPedido::enCamino))}})
        .eq("id_venta", s(idVenta))
        .timeout(limite)
        .execute();
}

// Sets the same kitchen state as aceptarPedido but nothing else: no payment columns, appointment
// or cash movement.
void VentasRemoteDataSource::marcarEnPreparacion(const QString& idVenta, Limite limite) {
    _backend->from("ventas")
        .update({{"estado_pedido", s(domain::toWire(domain::EstadoPedido::enPreparacion))}})
        .eq("id_venta", s(idVenta))
        .timeout(limite)
        .execute();
}

// Touches only the kitchen state; whether the sale is paid lives in estado_venta and stays as it
// was.
void VentasRemoteDataSource::marcarPreparado(const QString& idVenta, Limite limite) {
    _backend->from("ventas")
        .update({{"estado_pedido", s(domain::toWire(domain::EstadoPedido::preparado))}})
        .eq("id_venta", s(idVenta))
        .timeout(limite)
        .execute();
}

// The state goes through a procedure instead of the direct update the methods above use, and it is
// the caller who picks it.
void VentasRemoteDataSource::marcarEstadoCocina(const QString& idVenta, domain::EstadoPedido estado, Limite limite) {
    _backend->rpc("fn_marcar_estado_cocina",
                  Json{{"p_id_venta", s(idVenta)}, {"p_estado_pedido", s(domain::toWire(estado))}}, limite);
}

// Moves the kitchen state back and nothing more. The payment columns, cut, appointment and cash
// movement that aceptarPedido may have written are left in place.
void VentasRemoteDataSource::regresarARecibido(const QString& idVenta, Limite limite) {
    _backend->from("ventas")
        .update({{"estado_pedido", s(domain::toWire(domain::EstadoPedido::recibido))}})
        .eq("id_venta", s(idVenta))
        .timeout(limite)
        .execute();
}

// The phase is passed on exactly as received, so its spelling has to be one the procedure accepts.
void VentasRemoteDataSource::avanzarFaseLavado(const QString& idVenta, const QString& fase, Limite limite) {
    _backend->rpc("fn_avanzar_fase_lavado", Json{{"p_id_venta", s(idVenta)}, {"p_fase", s(fase)}}, limite);
}

void VentasRemoteDataSource::confirmarDevolucionPedido(const QString& idVenta, Limite limite) {
    _backend->rpc("fn_confirmar_devolucion_pedido", Json{{"p_id_venta", s(idVenta)}}, limite);
}

// The order of the steps matters. The old table is read before the update overwrites it, the order
// is moved next, and only then is the old table's status worked out, so that the moved order no
// longer counts there. The destination is marked last. These are separate requests under one
// deadline.
void VentasRemoteDataSource::transferirPedidoMesa(const QString& idVenta, const QString& idMesaDestino,
                                                  const std::optional<QString>& idCliente,
                                                  const std::optional<QString>& nombreCliente,
                                                  const std::optional<QString>& telefonoCliente, Limite limite) {
    const auto fin = Reloj::now() + limite;
    const auto resta = [&fin] { return ventas_consultas::tiempoRestante(fin); };
    const std::string id = s(idVenta);
    const QString destino = idMesaDestino.trimmed();

    const auto fila = _backend->from("ventas").select("id_mesa").eq("id_venta", id).timeout(resta()).maybeSingle();
    // An order that is not found, or that had no table, leaves this empty, and the old table's
    // status is then not recalculated.
    const auto anterior = fila ? json::optText(*fila, "id_mesa") : std::nullopt;

    Json cambios = Json::object();
    // A blank destination stores null, which takes the order off its table, and no table is marked
    // as occupied at the end.
    cambios["id_mesa"] = destino.isEmpty() ? Json(nullptr) : Json(s(destino));
    // Copies only values with text. An absent or blank client field keeps what the order already
    // holds instead of erasing it.
    const auto poner = [&cambios](const char* columna, const std::optional<QString>& valor) {
        if (valor && !valor->trimmed().isEmpty()) {
            cambios[columna] = s(valor->trimmed());
        }
    };
    poner("nombre_cliente_mostrador", nombreCliente);
    poner("telefono_cliente", telefonoCliente);
    poner("id_cliente", idCliente);
    _backend->from("ventas").update(cambios).eq("id_venta", id).timeout(resta()).execute();

    // Moving an order to the table it is already on skips this block and only marks that table as
    // occupied again.
    if (anterior && !anterior->isEmpty() && *anterior != destino) {
        const std::string previa = s(*anterior);
        // Starts as free and is raised by what remains on the table: a sale pending payment makes
        // it occupied, otherwise a paid but unfinished one makes it due for cleaning. Two orders,
        // one pending and one paid, therefore give occupied.
        QString estatus = domain::toWire(domain::MesaEstatus::libre);
        // One row is enough, because only the existence of such a sale matters.
        const Json abiertas = _backend->from("ventas")
                                  .select("id_venta")
                                  .eq("id_mesa", previa)
                                  .eq("estado_venta", "pendiente_pago")
                                  .limit(1)
                                  .timeout(resta())
                                  .execute();
        if (abiertas.is_array() && !abiertas.empty()) {
            estatus = domain::toWire(domain::MesaEstatus::ocupada);
        } else {
            // The pattern has no wildcards, so it compares the whole word without regard to case;
            // aceptarPedido, for one, writes it as "Pagada". Orders delivered, cancelled or
            // rejected in the kitchen no longer hold the table, nor do credit sales.
            const Json porLimpiar = _backend->from("ventas")
                                        .select("id_venta")
                                        .eq("id_mesa", previa)
                                        .ilike("estado_venta", "pagada")
                                        .neq("estado_pedido", "entregado")
                                        .neq("estado_pedido", "cancelado")
                                        .neq("estado_pedido", "rechazado")
                                        .neq("metodo_pago", "credito")
                                        .limit(1)
                                        .timeout(resta())
                                        .execute();
            if (porLimpiar.is_array() && !porLimpiar.empty()) {
                estatus = domain::toWire(domain::MesaEstatus::porLimpiar);
            }
        }
        _backend->from("mesas").update({{"estatus", s(estatus)}}).eq("id_mesa", previa).timeout(resta()).execute();
    }
    // Done after the old table's update, with the trimmed id, the same value that was stored on
    // the order.
    if (!destino.isEmpty()) {
        _backend->from("mesas")
            .update({{"estatus", s(domain::toWire(domain::MesaEstatus::ocupada))}})
            .eq("id_mesa", s(destino))
            .timeout(resta())
            .execute();
    }
}

// The procedure merges the two sales and the principal one is then read again, so the caller gets
// its state after the merge. The limit covers both requests.
domain::Venta VentasRemoteDataSource::fusionarDosVentas(const QString& idUsuario, const QString& idVentaPrincipal,
                                                        const QString& idVentaSecundaria, Limite limite) {
    const auto fin = Reloj::now() + limite;
    _backend->rpc("fn_fusionar_dos_ventas",
                  Json{{"p_id_venta_principal", s(idVentaPrincipal)},
                       {"p_id_venta_secundaria", s(idVentaSecundaria)},
                       {"p_id_usuario", s(idUsuario)}},
                  ventas_consultas::tiempoRestante(fin));
    return fetchVenta(idVentaPrincipal, ventas_consultas::tiempoRestante(fin));
}

// Adds a draft's products to an existing sale. The amounts sent are those of the draft alone:
// adding 80 to a sale of 200 sends 80, not 280. The sale is read again afterwards to return the
// stored result.
domain::Venta VentasRemoteDataSource::fusionarProductosEnVenta(const QString& idVentaPrincipal,
                                                               const domain::VentaDraft& draft, Limite limite) {
    const auto fin = Reloj::now() + limite;
    Json args = Json::object();
    args["p_id_venta_principal"] = s(idVentaPrincipal);
    args["p_detalles"] = lineasDe(draft);
    args["p_subtotal_adicional"] = json::real(draft.subtotal);
    args["p_total_adicional"] = json::real(draft.total);
    args["p_cargo_extra"] = json::real(draft.cargoExtra);
    args["p_propina"] = json::real(draft.propina);
    VentaModel::addRecepcionArgs(args, draft);
    args["p_id_mesa"] = json::trimmedOrNull(draft.idMesa);
    args["p_id_cliente"] = json::trimmedOrNull(draft.idCliente);
    args["p_telefono_cliente"] = json::trimmedOrNull(draft.telefonoCliente);
    _backend->rpc("fn_fusionar_productos_en_venta", args, ventas_consultas::tiempoRestante(fin));
    return fetchVenta(idVentaPrincipal, ventas_consultas::tiempoRestante(fin));
}

} // namespace korvel::data
