/*
 * Creates, reads and charges sales orders through a shared backend client, using stored functions
 * for writes that must be decided on the server and table queries for the rest. Creating an order
 * runs the creation function, inserts an appointment row when the order is scheduled, then reads
 * the sale back so the caller gets what was stored. Methods that make several calls turn their
 * time limit into one deadline at the start and give each call what is left. Some backend failures
 * become domain exceptions, while secondary steps log theirs and let the order stand.
 */
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"

#include "app/core/json/json_read.h"
#include "app/data/models/ventas/detalle_venta_model.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/backend/backend_query.h"
#include "app/platform/http/network_exception.h"

#include <QDebug>

namespace korvel::data {

namespace {

using core::json::Json;
using Reloj = std::chrono::steady_clock;

std::chrono::milliseconds resta(Reloj::time_point fin) {
    return ventas_consultas::tiempoRestante(fin);
}

void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[VentasRemoteDataSource] ") + linea;
}

} // namespace

VentasRemoteDataSource::VentasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

domain::Venta VentasRemoteDataSource::crearPedido(const domain::VentaDraft& draft, const QString& idVenta,
                                                  Limite limite) {
    // Callers that don't say otherwise get the repeated-creation behaviour: a full agenda does not
    // cancel the order, and the appointment is stored with the overbooked flag instead.
    return crearPedido(draft, idVenta, limite, Creacion::repeticion);
}

domain::Venta VentasRemoteDataSource::crearPedido(const domain::VentaDraft& draft, const QString& idVenta,
                                                  Limite limite, Creacion creacion) {
    // Fixed once so that all the steps below draw on the same budget. With a limit of 10 s and a
    // creation call that takes 4 s, the booking and the read share the remaining 6 s rather than
    // getting 10 s each.
    const auto fin = Reloj::now() + limite;
    Json args = VentaModel::draftToRpcArgs(draft);
    args["p_id_venta"] = idVenta.toStdString();
    Json respuesta = _backend->rpc("fn_crear_pedido_pos", args, resta(fin));
    // The function may answer with a list of rows or a bare object, so a non-empty list is reduced
    // to its first row. An empty list stays a list and is rejected by the object check below.
    if (respuesta.is_array() && !respuesta.empty()) {
        respuesta = respuesta.front();
    }
    if (respuesta.is_null()) {
        throw core::InvalidStateError(QStringLiteral("fn_crear_pedido_pos devolvió null"));
    }
    if (!respuesta.is_object() || !respuesta.contains("id_venta") || !respuesta["id_venta"].is_string()) {
        throw core::TypeError(QStringLiteral("fn_crear_pedido_pos devolvió una respuesta sin id_venta"));
    }
    // From here on the id returned by the function is used, not the one that was sent.
    const QString idCreada = QString::fromStdString(respuesta["id_venta"].get<std::string>());
    // Runs before the read because it can still cancel the order and throw. A scheduled draft
    // without a date creates the order with no appointment.
    if (draft.tipoEntrega == domain::TipoEntrega::agendar && draft.agendadoPara) {
        agendarCita(draft, idCreada, creacion, fin);
    }
    auto venta = fetchVenta(idCreada, resta(fin));
    // Marking the points rounding needs redeemed points and a customer id that isn't blank. The
    // order already exists by now, so any failure here, network ones included, is only logged.
    if (draft.puntosCanjeados > 0 && draft.esRedondeoConPuntos && draft.idCliente &&
        !draft.idCliente->trimmed().isEmpty()) {
        try {
            _backend->rpc("fn_marcar_concepto_redondeo_puntos", Json{{"p_id_venta", idCreada.toStdString()}},
                          resta(fin));
        } catch (const std::exception& error) {
            log(QStringLiteral("Error al marcar concepto de redondeo de puntos: %1")
                    .arg(ventas_consultas::textoDeFallo(error)));
        }
    }
    // The sale was read before the mark was made, so the flag is set by hand on the returned
    // object. It follows the draft and doesn't depend on the call above having run or succeeded.
    if (draft.esRedondeoConPuntos) {
        venta.esRedondeoConPuntos = true;
    }
    return venta;
}

// Requires draft.agendadoPara to hold a value, which crearPedido checks first. A normal return
// doesn't prove that the appointment was stored, since several failures are only logged. A full
// agenda on a first creation cancels the order and throws.
void VentasRemoteDataSource::agendarCita(const domain::VentaDraft& draft, const QString& idVenta, Creacion creacion,
                                         std::chrono::steady_clock::time_point fin) {
    // Date and hour are stored as local wall-clock time, and both must come from the same
    // converted value: 02:30 UTC on a machine at UTC-6 becomes 20:30:00 on the previous day.
    const QDateTime local = draft.agendadoPara->toLocalTime();
    const QString nombre = draft.nombreClienteMostrador ? draft.nombreClienteMostrador->trimmed() : QString();
    const QString telefono = draft.telefonoCliente ? draft.telefonoCliente->trimmed() : QString();
    Json fila = Json::object();
    fila["id_venta"] = idVenta.toStdString();
    fila["id_negocio"] = draft.idNegocio.toStdString();
    fila["id_cliente"] = draft.idCliente ? Json(draft.idCliente->toStdString()) : Json(nullptr);
    fila["nombre_cliente"] = nombre.isEmpty() ? std::string("Cliente Mostrador") : nombre.toStdString();
    fila["telefono_cliente"] = telefono.isEmpty() ? Json(nullptr) : Json(telefono.toStdString());
    fila["fecha_servicio"] = local.date().toString(Qt::ISODate).toStdString();
    // Seconds are dropped and written as zero, so 14:05:37 is stored as 14:05:00.
    fila["hora_servicio"] = local.time().toString(QStringLiteral("HH:mm")).toStdString() + ":00";
    fila["modalidad"] = "presencial_local";
    fila["estado_cita"] = "confirmada";
    try {
        try {
            _backend->from("citas_agenda").insert(fila).timeout(resta(fin)).execute();
        } catch (const platform::BackendException& error) {
            // Only a full agenda on a repeated creation is handled here. Everything else is
            // rethrown to the outer handler, which decides between logging and cancelling.
            if (!error.text().contains(u"CAPACIDAD_AGOTADA") || creacion == Creacion::primera) {
                throw;
            }
            // A queued order reaches the backend late and may be paid already: keep it, and leave the
            // booking flagged over capacity for the staff.
            log(QStringLiteral("Cita de %1 registrada sobre el cupo de la agenda").arg(idVenta));
            fila["sobrecupo"] = true;
            // If this second insert is also refused by the backend, the outer handler logs it and
            // the order remains without an appointment.
            _backend->from("citas_agenda").insert(fila).timeout(resta(fin)).execute();
        }
    } catch (const platform::BackendException& error) {
        // Past this check only one case is left, a full agenda on a first creation. Other backend
        // errors leave the order in place without its appointment.
        if (!error.text().contains(u"CAPACIDAD_AGOTADA") || creacion == Creacion::repeticion) {
            log(QStringLiteral("Error al insertar cita en citas_agenda: %1").arg(error.text()));
            return;
        }
        try {
            cancelarPedido(idVenta, QStringLiteral("Capacidad de agenda agotada"), resta(fin));
        } catch (const std::exception&) {
            // Fallback when the regular cancellation fails for whatever reason: both status
            // columns are written directly. If this fails too, its own exception leaves the method
            // in place of the rejection below.
            _backend->from("ventas")
                .update({{"estado_pedido", "cancelado"}, {"estado_venta", "cancelada"}})
                .eq("id_venta", idVenta.toStdString())
                .timeout(resta(fin))
                .execute();
        }
        // Thrown from inside a handler, so the sibling handlers below don't catch it and it
        // reaches the caller of crearPedido.
        throw domain::VentaRechazadaException(domain::ventas_mensajes::horarioSinCupo());
    } catch (const platform::NetworkException&) {
        // Must stay ahead of the general handler, so that a lost connection reaches the caller
        // instead of being logged as a minor failure. The order has already been created at this
        // point.
        throw;
    } catch (const std::exception& error) {
        log(QStringLiteral("Error no fatal al insertar cita en citas_agenda: %1")
                .arg(ventas_consultas::textoDeFallo(error)));
    }
}

// Builds the sale from two queries under one deadline, the header row first and then its lines
// ordered by id_detalle so that their order is stable between reads.
domain::Venta VentasRemoteDataSource::fetchVenta(const QString& idVenta, Limite limite) {
    const auto fin = Reloj::now() + limite;
    const std::string id = idVenta.toStdString();
    const Json fila =
        _backend->from("ventas").select(kSeleccionCabecera).eq("id_venta", id).timeout(resta(fin)).single();
    const Json lineas = _backend->from("detalles_venta")
                            .select("*")
                            .eq("id_venta", id)
                            .order("id_detalle")
                            .timeout(resta(fin))
                            .execute();
    std::vector<domain::DetalleVenta> detalles;
    for (const auto& linea : lineas) {
        detalles.push_back(DetalleVentaModel::fromJson(linea));
    }
    return VentaModel::fromJson(fila, std::move(detalles));
}

// Reads a sale for editing, with each line priced from the current catalogue as well as with its
// stored price. Missing header values are filled into the JSON row itself, so all those changes
// must come before VentaModel::fromJson at the end.
domain::VentaParaEditar VentasRemoteDataSource::fetchVentaConItemsExpandidos(const QString& idVenta, Limite limite) {
    using core::json::optText;
    using core::json::tolerantNumberOr;
    const auto fin = Reloj::now() + limite;
    const std::string id = idVenta.toStdString();
    Json fila = _backend->from("ventas").select(kSeleccionCabecera).eq("id_venta", id).timeout(resta(fin)).single();

    const QString tipo = core::json::textOr(fila, "tipo_entrega");
    if (tipo == u"servicio" || tipo == u"agendar") {
        // The appointment only enriches the sale: a failed query is logged and the header stays as
        // read, except for network failures, which are passed on.
        try {
            const auto cita = _backend->from("citas_agenda")
                                  .select("fecha_servicio, hora_servicio, telefono_cliente")
                                  .eq("id_venta", id)
                                  .timeout(resta(fin))
                                  .maybeSingle();
            if (cita && cita->is_object()) {
                const auto fecha = optText(*cita, "fecha_servicio");
                const auto hora = optText(*cita, "hora_servicio");
                if (fecha && hora) {
                    // The joined text carries no offset, so Qt reads it as local time, matching
                    // how agendarCita writes it. A date and hour that don't parse leave
                    // agendado_para untouched.
                    const QDateTime momento = QDateTime::fromString(*fecha + u'T' + *hora, Qt::ISODate);
                    if (momento.isValid()) {
                        fila["agendado_para"] = momento.toString(Qt::ISODate).toStdString();
                    }
                }
                if (const auto telefono = optText(*cita, "telefono_cliente")) {
                    fila["telefono_cliente"] = telefono->toStdString();
                }
            }
        } catch (const platform::NetworkException&) {
            throw;
        } catch (const std::exception& error) {
            qWarning().noquote() << QStringLiteral("Error al consultar cita en fetchVentaConItemsExpandidos: %1")
                                        .arg(ventas_consultas::textoDeFallo(error));
        }
    }

    const Json lineas = _backend->from("detalles_venta")
                            .select("*, productos(nombre, id_categoria, precio_base), "
                                    "producto_variantes(nombre_variante, precio)")
                            .eq("id_venta", id)
                            .order("id_detalle")
                            .timeout(resta(fin))
                            .execute();
    domain::VentaParaEditar resultado;
    std::vector<domain::DetalleVenta> detalles;
    double sumaCatalogo = 0.0;
    for (const auto& linea : lineas) {
        domain::DetalleVenta detalle = DetalleVentaModel::fromJson(linea);
        const Json* producto = core::json::find(linea, "productos");
        const Json* variante = core::json::find(linea, "producto_variantes");
        // A joined row can be absent or JSON null, for instance when the product no longer exists,
        // so both the pointer and the type are checked before use.
        const bool hayProducto = producto != nullptr && producto->is_object();
        const bool hayVariante = variante != nullptr && variante->is_object();
        std::optional<double> precioCatalogo;
        // The variant's price wins, and the product's base price is used when there is no variant
        // or its price can't be read. A price of zero counts as found.
        if (detalle.idVariante && hayVariante) {
            precioCatalogo = core::json::optTolerantNumber(*variante, "precio");
        }
        if (!precioCatalogo && hayProducto) {
            precioCatalogo = core::json::optTolerantNumber(*producto, "precio_base");
        }
        double extras = 0.0;
        for (const auto& opcion : detalle.opciones) {
            if (!opcion.is_object()) {
                continue;
            }
            // Options may carry their surcharge under either key. precio_adicional is preferred,
            // precioExtra is the second choice, and an option with neither adds nothing.
            const auto adicional = core::json::optTolerantNumber(opcion, "precio_adicional");
            extras += adicional ? *adicional : tolerantNumberOr(opcion, "precioExtra", 0.0);
        }
        // A catalogue price of 50 with extras of 5 and 3 gives 58 per unit, or 116 for a quantity
        // of 2. Without a catalogue price the stored unit price is taken as it is, with no extras
        // added.
        const double unitario = precioCatalogo ? *precioCatalogo + extras : detalle.precioUnitario;
        const double costo = unitario * detalle.cantidad;
        detalle.subtotalPos = costo;
        sumaCatalogo += costo;

        domain::DetalleVentaDraft draft;
        draft.idDetalle = detalle.idDetalle;
        draft.idProducto = detalle.idProducto.value_or(QString());
        if (hayProducto) {
            draft.idCategoria = optText(*producto, "id_categoria");
        }
        draft.idVariante = detalle.idVariante;
        draft.opciones = detalle.opciones;
        draft.cantidad = detalle.cantidad;
        // The draft keeps the stored price and subtotal here, while costoOriginal and
        // precioOriginal below hold the catalogue figures.
        draft.precioUnitario = detalle.precioUnitario;
        draft.subtotal = detalle.subtotal;
        draft.notas = detalle.notasCocina;
        draft.pesoGramos = detalle.pesoGramos;
        draft.unidadMedida = detalle.unidadMedida;
        const auto nombre = hayProducto ? optText(*producto, "nombre") : std::nullopt;
        draft.nombreProducto = nombre.value_or(QStringLiteral("(producto eliminado)"));
        if (hayVariante) {
            draft.nombreVariante = optText(*variante, "nombre_variante");
        }
        draft.costoOriginal = costo;
        draft.precioOriginal = unitario;
        resultado.lineas.emplace_back(detalle.idDetalle, std::move(draft));
        // Moved last, because the draft and the pair above still read from detalle.
        detalles.push_back(std::move(detalle));
    }

    const auto totalPos = core::json::optTolerantNumber(fila, "total_pos");
    // Only b2c sales with no positive total_pos get it rebuilt from the catalogue sum. This has to
    // precede the markup calculation, which reads the value back from the row.
    if ((!totalPos || *totalPos <= 0) && core::json::textOr(fila, "origen_venta") == u"b2c" && sumaCatalogo > 0) {
        fila["total_pos"] = sumaCatalogo;
    }
    const double subtotal = tolerantNumberOr(fila, "subtotal", 0.0);
    const double pos = tolerantNumberOr(fila, "total_pos", 0.0);
    // With a subtotal of 130 and a total_pos of 116, a missing markup becomes 14. When total_pos
    // isn't positive the reference equals the subtotal, the difference is zero and nothing is
    // written.
    const double referencia = pos > 0 ? pos : subtotal;
    const auto markup = core::json::optTolerantNumber(fila, "ganancia_markup");
    if ((!markup || *markup <= 0) && subtotal > referencia) {
        fila["ganancia_markup"] = subtotal - referencia;
    }
    resultado.venta = VentaModel::fromJson(fila, std::move(detalles));
    return resultado;
}

// Charges the whole order in one function call and translates the refusals it recognises into
// domain exceptions.
void VentasRemoteDataSource::cobrarPedido(const QString& idVenta, const CobroEnCola& cobro, Limite limite) {
    Json args = Json::object();
    args["p_id_venta"] = idVenta.toStdString();
    args["p_metodo_pago"] = domain::toWire(cobro.metodoPago).toStdString();
    args["p_monto_recibido"] = cobro.montoRecibido;
    args["p_redondeo"] = 0.0;
    args["p_cambio"] = cobro.cambio;
    args["p_id_corte"] = cobro.idCorte ? Json(cobro.idCorte->toStdString()) : Json(nullptr);
    args["p_id_cupon"] = cobro.idCupon ? Json(cobro.idCupon->toStdString()) : Json(nullptr);
    args["p_descuento"] = cobro.descuento;
    args["p_total"] = cobro.total ? Json(*cobro.total) : Json(nullptr);
    args["p_cobro_solo_comida"] = cobro.cobroSoloComida;
    // Left out altogether when absent or empty, unlike the cut, coupon and total, which are sent
    // as explicit nulls.
    if (cobro.idOperacion && !cobro.idOperacion->isEmpty()) {
        args["p_id_operacion"] = cobro.idOperacion->toStdString();
    }
    try {
        _backend->rpc("fn_cobrar_pedido_pos", args, limite);
    } catch (const platform::BackendException& error) {
        // P0001 is the code PostgreSQL gives to errors raised by a function without a code of
        // their own, so the cases can only be told apart by message text. If the wording in
        // fn_cobrar_pedido_pos changes, these matches stop working and the raw backend error is
        // rethrown.
        if (error.code() == u"P0001") {
            if (error.message().contains(u"no está en pendiente_pago")) {
                throw domain::VentaYaCobradaException(domain::ventas_mensajes::ventaYaCobrada(idVenta));
            }
            if (error.message().contains(u"fue cancelada")) {
                // The server's own message is passed on here, whereas the other two cases build
                // theirs from the sale id.
                throw domain::VentaRechazadaException(error.message());
            }
            if (error.message().contains(u"no existe")) {
                throw domain::VentaNoEncontradaException(domain::ventas_mensajes::ventaNoEncontrada(idVenta));
            }
        }
        throw;
    }
}

// Charges only the given detail lines of a sale. Unlike cobrarPedido, it passes no time limit and
// translates no errors, so backend exceptions reach the caller unchanged.
void VentasRemoteDataSource::cobrarSeleccionItems(const std::optional<QString>& idCorte, const QString& idVenta,
                                                  const QStringList& idsDetalle, domain::MetodoPago metodoPago,
                                                  double cambio, double montoRecibido) {
    Json ids = Json::array();
    for (const auto& id : idsDetalle) {
        ids.push_back(id.toStdString());
    }
    Json args = Json::object();
    args["p_id_venta"] = idVenta.toStdString();
    args["p_ids_detalle"] = ids;
    args["p_metodo_pago"] = domain::toWire(metodoPago).toStdString();
    args["p_monto_recibido"] = montoRecibido;
    args["p_redondeo"] = 0.0;
    args["p_cambio"] = cambio;
    args["p_id_corte"] = idCorte ? Json(idCorte->toStdString()) : Json(nullptr);
    _backend->rpc("fn_cobrar_seleccion_items", args);
}

// The function's answer is returned without being interpreted, so the caller must read the result
// from the JSON. The accepted roles are fixed here and sent along with the PIN.
Json VentasRemoteDataSource::verificarPinAutorizacion(const QString& idNegocio, const QString& pin, Limite limite) {
    return _backend->rpc("fn_verificar_pin_autorizacion",
                         Json{{"p_id_negocio", idNegocio.toStdString()},
                              {"p_pin", pin.toStdString()},
                              {"p_roles_permitidos", Json::array({"admin", "super_admin", "cajero"})}},
                         limite);
}

} // namespace korvel::data
