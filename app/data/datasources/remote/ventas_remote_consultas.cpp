// The order reads, credit and field updates of VentasRemoteDataSource.

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/models/cortes_caja/movimiento_caja_model.h"
#include "app/data/models/erp/erp_transaccion_model.h"
#include "app/data/models/reportes/estadistica_tiempo_lavado_model.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/backend/backend_query.h"

#include <QDebug>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace korvel::data {

namespace {

using core::json::Json;
namespace reglas = ventas_consultas;

void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[VentasRemoteDataSource] ") + linea;
}

std::string s(const QString& texto) {
    return texto.toStdString();
}

// Trimmed, or null when absent or blank.
Json recortadoONulo(const std::optional<QString>& valor) {
    if (!valor || valor->trimmed().isEmpty()) {
        return nullptr;
    }
    return valor->trimmed().toStdString();
}

// The moment by which the history is sorted. An "agendar" order created on Monday for Wednesday at
// 18:00 sorts at Wednesday 18:00. Other delivery types sort by creation even if they carry a
// scheduled time, and so does an "agendar" order without one.
QDateTime momentoEfectivo(const domain::Venta& venta) {
    if (venta.tipoEntrega == domain::TipoEntrega::agendar && venta.agendadoPara) {
        return *venta.agendadoPara;
    }
    return venta.creadoEn;
}

// Scheduled first by time; orders without one last, in their order.
void ordenarPorAgenda(std::vector<domain::Venta>& ventas) {
    std::stable_sort(ventas.begin(), ventas.end(), [](const domain::Venta& a, const domain::Venta& b) {
        // Two orders without a time compare as equal in both directions, which the sort requires
        // and which lets stable_sort keep their order. With only one time present, the order that
        // has it goes first.
        if (!a.agendadoPara || !b.agendadoPara) {
            return a.agendadoPara.has_value() && !b.agendadoPara.has_value();
        }
        return *a.agendadoPara < *b.agendadoPara;
    });
}

// Delivery types that belong to the agenda, used by both agenda reads so that they agree on what a
// scheduled order is.
const std::vector<platform::PgValue> kTiposAgendados{"agendar", "servicio"};
// Kitchen states that drop an order from the agenda; the cancelled state of the sale is filtered
// separately, since it lives in another column.
const std::vector<platform::PgValue> kPedidosDescartados{"cancelado", "rechazado"};

} // namespace

// Turns a response into sales in the order of its rows. Anything but an array gives an empty list,
// while an exception from converting a row goes up to the caller.
std::vector<domain::Venta> VentasRemoteDataSource::leerVentas(const Json& filas) const {
    std::vector<domain::Venta> ventas;
    if (!filas.is_array()) {
        return ventas;
    }
    ventas.reserve(filas.size());
    for (const auto& fila : filas) {
        ventas.push_back(VentaModel::fromJson(fila));
    }
    return ventas;
}

// --- history

std::vector<domain::Venta> VentasRemoteDataSource::getHistorialPaginado(const QString& idNegocio, const QDate& dia,
                                                                        bool incluirPendientesAnteriores,
                                                                        const std::optional<QDateTime>& inicioDia,
                                                                        int limite, int offset) {
    // One page of the day's history. The ordinary orders created in the window are paged; the
    // first page also receives the day's scheduled orders and, for today, older unpaid ones. Both
    // extras are complete lists, so the first page can be longer than limite.
    const auto ventana = reglas::ventanaDia(dia, inicioDia);
    // The null alternative in the filter is needed because a comparison with null does not match
    // in SQL, and orders without a delivery type would vanish. The range includes both ends: with
    // a limit of 50, offset 0 asks for rows 0 to 49 and offset 50 for 50 to 99.
    const Json filas = _backend->from("ventas")
                           .select(kSeleccionCompleta)
                           .eq("id_negocio", idNegocio)
                           .orFilter("tipo_entrega.is.null,tipo_entrega.neq.agendar")
                           .gte("creado_en", reglas::instanteUtc(ventana.cotaInferior))
                           .lt("creado_en", reglas::instanteUtc(ventana.fin))
                           .order("creado_en", false)
                           .range(offset, offset + limite - 1)
                           .execute();
    std::vector<domain::Venta> ventas = leerVentas(filas);
    // Ids already on the page. The reads can overlap, and the first copy of a sale is the one that
    // stays.
    QSet<QString> vistas;
    for (const auto& venta : ventas) {
        vistas.insert(venta.idVenta);
    }
    auto agregar = [&](std::vector<domain::Venta> otras) {
        for (auto& venta : otras) {
            if (!vistas.contains(venta.idVenta)) {
                vistas.insert(venta.idVenta);
                ventas.push_back(std::move(venta));
            }
        }
    };
    // Only with the first page, because the list is not paged and would otherwise come back with
    // each following one.
    if (offset == 0) {
        try {
            // Scheduled orders are matched by their appointment against the day's own start. The
            // earlier lower bound applies to creation times only, so it does not pull in
            // appointments from before the day.
            agregar(leerVentas(_backend->from("ventas")
                                   .select(kSeleccionCompleta)
                                   .eq("id_negocio", idNegocio)
                                   .eq("tipo_entrega", "agendar")
                                   .gte("agendado_para", reglas::instanteUtc(ventana.inicio))
                                   .lt("agendado_para", reglas::instanteUtc(ventana.fin))
                                   .order("agendado_para")
                                   .execute()));
        } catch (const std::exception& error) {
            // A failed extra read costs only its own rows; the page already read is still
            // returned.
            log(QStringLiteral("Error al cargar agendadas del día: %1").arg(ventas_consultas::textoDeFallo(error)));
        }
    }
    // Carries over sales that are still unpaid, only when the day shown is today and on the first
    // page.
    if (incluirPendientesAnteriores && offset == 0 && reglas::esHoy(dia)) {
        try {
            // Takes creation times strictly before the bound where the first read begins, so the
            // two do not overlap. Credit sales are left out, and a sale without a payment method
            // is let in explicitly for the same null reason as above.
            agregar(leerVentas(_backend->from("ventas")
                                   .select(kSeleccionCompleta)
                                   .eq("id_negocio", idNegocio)
                                   .lt("creado_en", reglas::instanteUtc(ventana.cotaInferior))
                                   .eq("estado_venta", "pendiente_pago")
                                   .orFilter("metodo_pago.is.null,metodo_pago.neq.credito")
                                   .orFilter("tipo_entrega.is.null,tipo_entrega.neq.agendar")
                                   .order("creado_en", false)
                                   .execute()));
        } catch (const std::exception& error) {
            log(QStringLiteral("Error al arrastrar pendientes previos: %1").arg(ventas_consultas::textoDeFallo(error)));
        }
    }
    // The extras were appended at the end, so the combined list has to be sorted again, newest
    // effective moment first. Equal moments keep the order in which they were added.
    std::stable_sort(ventas.begin(), ventas.end(), [](const domain::Venta& a, const domain::Venta& b) {
        return momentoEfectivo(a) > momentoEfectivo(b);
    });
    return ventas;
}

std::optional<domain::FingerprintVentasDia>
VentasRemoteDataSource::getFingerprintVentasDia(const QString& idNegocio, const QDate& dia,
                                                bool incluirPendientesAnteriores,
                                                const std::optional<QDateTime>& inicioDia) {
    // The same window as getHistorialPaginado, so the fingerprint speaks of the same day. Without
    // an earlier start, the bounds are 06:00Z of the date and 06:00Z of the next day.
    const auto ventana = reglas::ventanaDia(dia, inicioDia);
    Json args = Json::object();
    args["p_id_negocio"] = s(idNegocio);
    args["p_es_flotilla"] = false;
    args["p_id_operador"] = nullptr;
    args["p_inicio_utc"] = s(reglas::instanteUtc(ventana.cotaInferior));
    args["p_fin_utc"] = s(reglas::instanteUtc(ventana.fin));
    args["p_incluir_pendientes_previos"] = incluirPendientesAnteriores;
    Json respuesta = _backend->rpc("fn_obtener_fingerprint_ventas_dia", args);
    // Accepts an object or an array of rows. An empty array stays an array and is turned away by
    // the object check that follows.
    if (respuesta.is_array() && !respuesta.empty()) {
        respuesta = respuesta.front();
    }
    if (!respuesta.is_object()) {
        return std::nullopt;
    }
    const auto huella = core::json::optText(respuesta, "fingerprint");
    // An empty fingerprint counts as none. Two empty ones would compare as equal and suggest that
    // nothing had changed.
    if (!huella || huella->isEmpty()) {
        return std::nullopt;
    }
    // The count is optional and reads as 0 when the answer lacks it.
    return domain::FingerprintVentasDia{
        *huella, static_cast<int>(core::json::tolerantNumberOr(respuesta, "pendientes_previos_count", 0))};
}

// --- lookups

std::vector<domain::Venta> VentasRemoteDataSource::getVentasAgendadas(const QString& idNegocio,
                                                                      const QDate& diaDelMes) {
    // Whatever day is passed, the whole calendar month around it is read. Appointments are the
    // main source and scheduled sales fill in those without one.
    const QDate primero(diaDelMes.year(), diaDelMes.month(), 1);
    // Built without a zone, so this is midnight in the device's local time; instanteUtc converts
    // it when it is compared with a stored instant.
    const QDateTime inicio(primero, QTime(0, 0));
    // Stepping back one second from the next month's first midnight gives the right last day for
    // months of any length, and December rolls over into January correctly. For April, its date is
    // the 30th.
    const QDateTime ultimo = QDateTime(primero.addMonths(1), QTime(0, 0)).addSecs(-1);
    // Kept as a lambda because the same read serves twice: to complete the appointments and, when
    // the mixed read fails, as the whole answer.
    auto agendadas = [&] {
        return leerVentas(_backend->from("ventas")
                              .select(kSeleccionCompleta)
                              .eq("id_negocio", idNegocio)
                              .in("tipo_entrega", kTiposAgendados)
                              .neq("estado_venta", "cancelada")
                              .notIn("estado_pedido", kPedidosDescartados)
                              .gte("agendado_para", reglas::instanteUtc(inicio))
                              .lt("agendado_para", reglas::instanteUtc(ultimo))
                              .order("agendado_para")
                              .execute());
    };
    try {
        // The inner join leaves out appointments without a sale. The service date is compared as a
        // plain calendar date, without a time zone conversion, and both ends are included.
        const Json citas =
            _backend->from("citas_agenda")
                .select(
                    "*, ventas!inner(*, mesas(nombre_mesa), clientes(nombre_completo, telefono), detalles_venta(*))")
                .eq("id_negocio", idNegocio)
                .neq("estado_cita", "cancelada")
                .gte("fecha_servicio", s(primero.toString(Qt::ISODate)))
                .lte("fecha_servicio", s(ultimo.date().toString(Qt::ISODate)))
                .execute();
        std::vector<domain::Venta> ventas;
        // Position of each sale in the list, so that a repeated id can be replaced in place.
        QMap<QString, std::size_t> porId;
        for (const auto& cita : citas) {
            const Json* fila = core::json::find(cita, "ventas");
            if (fila == nullptr || !fila->is_object()) {
                continue;
            }
            // A copy, since the appointment's values are laid over the sale before it is
            // converted.
            Json venta = *fila;
            // Date and time are separate columns; joined with a "T", a date and 14:30:00 parse as
            // local wall time. The result replaces the sale's own agendado_para. If the parts do
            // not form a valid moment, the current time is used.
            const QDateTime momento = QDateTime::fromString(core::json::textOr(cita, "fecha_servicio") + u'T' +
                                                                core::json::textOr(cita, "hora_servicio"),
                                                            Qt::ISODate);
            venta["agendado_para"] = s(core::json::localIso(momento.isValid() ? momento : core::Clock::now()));
            // The sale's own phone has priority, and the appointment's is used only where the sale
            // has none. The name below follows the same rule.
            if (core::json::textOr(venta, "telefono_cliente").isEmpty()) {
                venta["telefono_cliente"] =
                    cita.contains("telefono_cliente") ? cita["telefono_cliente"] : Json(nullptr);
            }
            if (core::json::textOr(venta, "nombre_cliente_mostrador").isEmpty()) {
                venta["nombre_cliente_mostrador"] =
                    cita.contains("nombre_cliente") ? cita["nombre_cliente"] : Json(nullptr);
            }
            auto leida = VentaModel::fromJson(venta);
            const auto previa = porId.constFind(leida.idVenta);
            // Several appointments can lead to one sale. The one read later replaces the earlier
            // in the same position, so each sale appears once.
            if (previa != porId.cend()) {
                ventas[*previa] = std::move(leida);
            } else {
                porId.insert(leida.idVenta, ventas.size());
                ventas.push_back(std::move(leida));
            }
        }
        // Adds only sales that no appointment brought in; for the others the version with the
        // appointment's time stays.
        for (auto& venta : agendadas()) {
            if (!porId.contains(venta.idVenta)) {
                // The id is stored before the sale is moved into the list, because afterwards it
                // could no longer be read from the moved object. The current size is the index the
                // sale is about to take.
                porId.insert(venta.idVenta, ventas.size());
                ventas.push_back(std::move(venta));
            }
        }
        // Two sources were joined, neither of them in the order of the combined list, so sorting
        // is left to the end.
        ordenarPorAgenda(ventas);
        return ventas;
    } catch (const std::exception& error) {
        qWarning().noquote()
            << QStringLiteral("Error en getVentasAgendadas híbrido: %1").arg(ventas_consultas::textoDeFallo(error));
        // Gives up what had been collected and returns the scheduled sales alone, as the query
        // orders them. A failure of this second attempt goes up to the caller.
        return agendadas();
    }
}

// Reads in descending order so that the limit keeps the appointments closest to fecha, then puts
// them in ascending order. With a limit of 2 and earlier appointments at 9:00, 10:00 and 11:00, it
// returns 10:00 and 11:00. An appointment exactly at fecha is not included.
std::vector<domain::Venta> VentasRemoteDataSource::getVentasAgendadasAnteriores(const QString& idNegocio,
                                                                                const QDateTime& fecha, int limite) {
    auto ventas = leerVentas(_backend->from("ventas")
                                 .select(kSeleccionCompleta)
                                 .eq("id_negocio", idNegocio)
                                 .in("tipo_entrega", kTiposAgendados)
                                 .neq("estado_venta", "cancelada")
                                 .notIn("estado_pedido", kPedidosDescartados)
                                 .lt("agendado_para", reglas::instanteUtc(fecha))
                                 .order("agendado_para", false)
                                 .limit(limite)
                                 .execute());
    ordenarPorAgenda(ventas);
    return ventas;
}

// No row gives an empty result, whereas a backend failure is thrown, so callers can tell the two
// apart.
std::optional<domain::Venta> VentasRemoteDataSource::getVentaPorId(const QString& idVenta) {
    const auto fila = _backend->from("ventas").select(kSeleccionCompleta).eq("id_venta", idVenta).maybeSingle();
    if (!fila || !fila->is_object()) {
        return std::nullopt;
    }
    return VentaModel::fromJson(*fila);
}

// The newest 250 sales of the cut at most. For a cut with more, totals must not be computed from
// this list.
std::vector<domain::Venta> VentasRemoteDataSource::getVentasPorCorte(const QString& idNegocio, const QString& idCorte) {
    return leerVentas(_backend->from("ventas")
                          .select(kSeleccionCompleta)
                          .eq("id_negocio", idNegocio)
                          .eq("id_corte", idCorte)
                          .order("creado_en", false)
                          .limit(250)
                          .execute());
}

// Reads the last 24 hours, a sliding window and not the business day used by the history. The
// query filters loosely on origin and kitchen state, and the loop then applies the rule of each
// origin, since they differ about tables and cancellations.
std::vector<domain::Venta> VentasRemoteDataSource::getPedidosEntrantes(const QString& idNegocio) {
    // creado_en is a timestamptz: the bound goes as UTC with its "Z", never as wall time.
    const QDateTime desde = core::Clock::now().toUTC().addSecs(-24 * 3600);
    const Json filas = _backend->from("ventas")
                           .select(kSeleccionCabecera)
                           .eq("id_negocio", idNegocio)
                           .in("origen_venta", {"b2c", "autoservicio"})
                           .in("estado_pedido", {"recibido", "cancelado"})
                           .gte("creado_en", s(core::json::utcIso(desde)))
                           .order("creado_en", false)
                           .execute();
    std::vector<domain::Venta> ventas;
    for (const auto& fila : filas) {
        const QString origen = core::json::textOr(fila, "origen_venta");
        const QString pedido = core::json::textOr(fila, "estado_pedido");
        const QString venta = core::json::textOr(fila, "estado_venta");
        // Out unless a branch lets it in, so an origin without a rule is not listed.
        bool entra = false;
        if (origen == u"autoservicio") {
            // A self-service order counts only with a table assigned, and it leaves the list as
            // soon as it is cancelled.
            entra = !core::json::textOr(fila, "id_mesa").trimmed().isEmpty() && pedido == u"recibido" &&
                    venta != u"cancelada";
        } else if (origen == u"b2c") {
            // A cancelled "b2c" order stays listed until its reason carries the approval mark.
            // With an empty reason it still appears; with the mark it disappears. The text is
            // compared literally, so it has to match what is written when a cancellation is
            // approved.
            entra = (pedido != u"cancelado" && venta != u"cancelada") ||
                    !core::json::textOr(fila, "motivo_cancelacion").contains(u"[Cancelado - Aprobado por:");
        }
        if (entra) {
            ventas.push_back(VentaModel::fromJson(fila));
        }
    }
    return ventas;
}

// An answer that cannot be read as a number gives 0.0, while a failed call is thrown as
// InvalidStateError with the cause in its text. A zero is therefore not a sign of a failed call.
double VentasRemoteDataSource::obtenerTotalPos(const QString& idVenta) {
    try {
        const Json respuesta = _backend->rpc("fn_obtener_total_pos", Json{{"p_id_venta", s(idVenta)}});
        return core::json::tolerantNumber(&respuesta).value_or(0.0);
    } catch (const std::exception& error) {
        throw core::InvalidStateError(QStringLiteral("Error al obtener total POS del pedido: ") +
                                      ventas_consultas::textoDeFallo(error));
    }
}

std::optional<domain::Venta> VentasRemoteDataSource::buscarVentaPendientePorTelefono(const QString& idNegocio,
                                                                                     const QString& telefono,
                                                                                     Limite limite) {
    // Too few digits end the search before any request, because a short fragment would match
    // unrelated customers.
    const auto digitos = reglas::digitosTelefonoBusqueda(telefono);
    if (!digitos) {
        return std::nullopt;
    }
    // The business day in UTC. At 03:00Z, six hours earlier is 21:00 of the previous date, so the
    // search starts at 06:00Z of that previous date.
    const auto inicio = reglas::inicioDiaBusquedaTelefono(core::Clock::nowUtc());
    // The common part of both searches: the newest sale pending payment in this business since the
    // start of the day. The caller's function adds the condition that differs. Each request
    // receives the full limit, not a share of one deadline, so the three possible requests can
    // take up to three times limite.
    auto pendiente = [&](auto&& filtrar) {
        auto consulta = _backend->from("ventas");
        consulta.select(kSeleccionCompleta)
            .eq("id_negocio", idNegocio)
            .eq("estado_venta", "pendiente_pago")
            .gte("creado_en", reglas::instanteUtc(inicio))
            .order("creado_en", false)
            .limit(1)
            .timeout(limite);
        filtrar(consulta);
        const Json filas = consulta.execute();
        return filas.is_array() && !filas.empty() ? std::optional(VentaModel::fromJson(filas.front())) : std::nullopt;
    };
    // Wildcards on both sides let the digits match a stored number that carries a country prefix.
    const QString patron = u'%' + *digitos + u'%';
    // The phone written on the order itself has priority; customer records are consulted only when
    // this finds nothing.
    if (auto venta = pendiente([&](platform::BackendQuery& q) { q.ilike("telefono_cliente", patron); })) {
        return venta;
    }
    // Second route, for orders that name a customer but carry no matching phone. Up to five
    // customers are considered, and pendiente still restricts the sales to this business.
    const Json clientes =
        _backend->from("clientes").select("id").ilike("telefono", patron).limit(5).timeout(limite).execute();
    std::vector<platform::PgValue> ids;
    for (const auto& cliente : clientes) {
        ids.emplace_back(core::json::textOr(cliente, "id"));
    }
    // Without customers there is nothing to filter by, so the last query is not sent.
    if (ids.empty()) {
        return std::nullopt;
    }
    return pendiente([&](platform::BackendQuery& q) { q.in("id_cliente", ids); });
}

std::optional<QString> VentasRemoteDataSource::buscarIdVentaPorFolio(const QString& idNegocio, const QString& folio,
                                                                     const QDateTime& referencia) {
    // "#123" and "123" look for the same folio, as the column is compared without the sign.
    const QString limpio = reglas::limpiarFolio(folio);
    if (idNegocio.trimmed().isEmpty() || limpio.isEmpty()) {
        return std::nullopt;
    }
    // A folio can repeat within a business, so several rows are read and the reference time
    // decides. Newest first is the order resolverFolio expects; only the latest 15 are considered.
    const Json filas = _backend->from("ventas")
                           .select("id_venta, creado_en")
                           .eq("id_negocio", idNegocio.trimmed())
                           .eq("folio", limpio)
                           .order("creado_en", false)
                           .limit(15)
                           .execute();
    std::vector<reglas::FilaFolio> candidatas;
    for (const auto& fila : filas) {
        candidatas.push_back(
            {core::json::textOr(fila, "id_venta"), core::json::lenientDateTime(fila, "creado_en", false)});
    }
    // With orders at 12:00 and 09:00 and a reference of 09:10, the cut-off is 09:15 and the 09:00
    // order is chosen. With a reference of 11:58 the cut-off is 12:03 and the 12:00 order wins.
    return reglas::resolverFolio(candidatas, referencia);
}

// Does not let a standard exception out: a failed call is logged, and an answer without an object
// is passed over quietly. Both give the empty statistics, so callers cannot tell a failure from a
// lack of data.
domain::EstadisticaTiempoLavado VentasRemoteDataSource::getEstadisticasTiempoLavado(const QString& idNegocio) {
    try {
        Json respuesta = _backend->rpc("fn_estadisticas_tiempo_lavado", Json{{"p_id_negocio", s(idNegocio)}});
        if (respuesta.is_array() && !respuesta.empty()) {
            respuesta = respuesta.front();
        }
        if (respuesta.is_object()) {
            return EstadisticaTiempoLavadoModel::fromJson(respuesta);
        }
    } catch (const std::exception& error) {
        log(QStringLiteral("Error en getEstadisticasTiempoLavado: %1").arg(ventas_consultas::textoDeFallo(error)));
    }
    return EstadisticaTiempoLavadoModel::vacia();
}

// --- credit and payments

domain::Venta VentasRemoteDataSource::mandarVentaACredito(const std::optional<QString>& idCliente,
                                                          const QString& idCorte, const QString& idVenta,
                                                          const std::optional<QString>& nombreCliente,
                                                          const std::optional<QString>& telefonoCliente) {
    // The optional values are left out when empty, not sent as null.
    Json args = Json::object();
    args["p_id_venta"] = s(idVenta);
    if (!idCorte.isEmpty()) {
        args["p_id_corte"] = s(idCorte);
    }
    if (idCliente && !idCliente->isEmpty()) {
        args["p_id_cliente"] = s(*idCliente);
    }
    if (nombreCliente && !nombreCliente->trimmed().isEmpty()) {
        args["p_nombre_cliente"] = s(nombreCliente->trimmed());
    }
    if (telefonoCliente && !telefonoCliente->trimmed().isEmpty()) {
        args["p_telefono_cliente"] = s(telefonoCliente->trimmed());
    }
    // The procedure grants the credit, and its failure ends the method. The sale is read
    // afterwards, so the expense below uses the stored total, user and folio.
    _backend->rpc("fn_mandar_venta_a_credito", args);
    const domain::Venta venta = fetchVenta(idVenta, kLimite);
    // The credit already stands by now, so a failure while recording the expense is logged and the
    // sale is returned all the same.
    try {
        const auto categoria = _backend->from("erp_categorias")
                                   .select("id_categoria_erp")
                                   .eq("id_negocio", venta.idNegocio)
                                   .eq("tipo", "gasto")
                                   .eq("es_sistema", true)
                                   .ilike("nombre", "%Crédito%")
                                   .limit(1)
                                   .execute();
        ErpTransaccionModel linea;
        linea.idNegocio = venta.idNegocio;
        // Without a matching system category the expense is still recorded, with no category set.
        if (categoria.is_array() && !categoria.empty()) {
            linea.idCategoriaErp = core::json::optText(categoria.front(), "id_categoria_erp");
        }
        linea.idUsuario = venta.idUsuario;
        linea.tipo = QStringLiteral("gasto");
        linea.monto = venta.total;
        linea.fecha = core::Clock::now();
        // The name passed in comes first, then the counter name on the sale, then "Cliente". The
        // last applies only when the sale has no counter name at all, not when it is an empty
        // text.
        QString nombre = nombreCliente.value_or(QString());
        if (nombre.isEmpty()) {
            nombre = venta.nombreClienteMostrador.value_or(QStringLiteral("Cliente"));
        }
        const QString folioTexto = venta.folio.isEmpty() ? QStringLiteral("S/F") : u'#' + venta.folio;
        // Both values go in one call to arg, which replaces the markers in a single pass, so a
        // name that itself contains "%2" is not expanded. Folio 123 reads as "Folio #123", and an
        // empty one as "Folio S/F".
        linea.descripcion = QStringLiteral("Venta a Crédito: %1 (Folio %2)").arg(nombre, folioTexto);
        linea.metodoPago = QStringLiteral("credito");
        linea.tipoAsignacion = QStringLiteral("especifico");
        // The tags carry the sale's id and folio, which ties the expense to its sale.
        linea.etiquetas = {QStringLiteral("credito_otorgado"), QStringLiteral("venta_") + venta.idVenta,
                           QStringLiteral("folio_") + venta.folio};
        Json fila = linea.toMap();
        // Removed so that the inserted row carries no identifier from the model.
        fila.erase("id_transaccion");
        _backend->from("erp_transacciones").insert(fila).execute();
    } catch (const std::exception& error) {
        log(QStringLiteral("Error al registrar crédito en ERP: %1").arg(ventas_consultas::textoDeFallo(error)));
    }
    return venta;
}

void VentasRemoteDataSource::mandarVentasPendientesACredito(const QString& idCorte, const QStringList& idsVentas) {
    // An empty selection is a normal case and makes no request.
    if (idsVentas.isEmpty()) {
        return;
    }
    // All ids travel in one call, not one call per sale. Unlike mandarVentaACredito, this method
    // writes no expense lines itself.
    Json ids = Json::array();
    for (const auto& id : idsVentas) {
        ids.push_back(s(id));
    }
    Json args{{"p_ids_ventas", ids}};
    if (!idCorte.isEmpty()) {
        args["p_id_corte"] = s(idCorte);
    }
    _backend->rpc("fn_mandar_ventas_pendientes_a_credito", args);
}

// Unpaid sales, oldest first. Credit sales are left out even if still pending, and sales without a
// payment method are admitted explicitly because a comparison with null would drop them.
std::vector<domain::Venta> VentasRemoteDataSource::getVentasPendientesDePago(const QString& idNegocio) {
    return leerVentas(_backend->from("ventas")
                          .select(kSeleccionCompleta)
                          .eq("id_negocio", idNegocio)
                          .eq("estado_venta", "pendiente_pago")
                          .orFilter("metodo_pago.is.null,metodo_pago.neq.credito")
                          .order("creado_en")
                          .execute());
}

void VentasRemoteDataSource::registrarAbonoVenta(const QString& idOperacion, const QString& estadoPago,
                                                 const QString& idCorte, const QString& idVenta,
                                                 const QString& metodoPago, double abono, double pagadoLeido,
                                                 Limite limite) {
    // Two other spellings of the pending state are turned into the stored one; any other value
    // passes unchanged, so it must already be in the form the backend expects.
    QString estado = estadoPago;
    if (estado == u"Pendiente de pago" || estado == u"pendiente") {
        estado = QStringLiteral("pendiente_pago");
    }
    try {
        // Along with the payment goes the amount the caller had read as already paid, so the
        // procedure receives the state on which the payment was based. An empty cut is sent as an
        // explicit null here, not left out.
        _backend->rpc("fn_registrar_abono_venta",
                      Json{{"p_id_operacion", s(idOperacion)},
                           {"p_id_venta", s(idVenta)},
                           {"p_abono", abono},
                           {"p_estado_venta", s(estado)},
                           {"p_id_corte", idCorte.isEmpty() ? Json(nullptr) : Json(s(idCorte))},
                           {"p_metodo_pago", s(metodoPago)},
                           {"p_monto_pagado_leido", pagadoLeido}},
                      limite);
    } catch (const platform::BackendException& error) {
        // P0001 is what PostgreSQL reports for an exception raised by a procedure. The hint is
        // checked before the texts, so a refusal marked "abono_" keeps its own message even if
        // that message contains one of the phrases below.
        if (error.code() == u"P0001" && error.hint().startsWith(u"abono_")) {
            throw core::InvalidStateError(error.message());
        }
        if (error.code() == u"P0001" && error.message().contains(u"no existe")) {
            throw domain::VentaNoEncontradaException(domain::ventas_mensajes::ventaNoEncontrada(idVenta));
        }
        if (error.code() == u"P0001" && error.message().contains(u"fue cancelada")) {
            throw domain::VentaRechazadaException(error.message());
        }
        // Network failures and other codes keep their type, so the caller can still tell them from
        // a refused payment.
        throw;
    }
}

std::vector<domain::MovimientoCaja>
VentasRemoteDataSource::getAbonosDeVenta(const QString& idNegocio, const QString& folio, const QDateTime& desde) {
    // Only incoming movements are read, so the courier payment that aceptarPedido records as
    // "salida" stays out although its concept also ends in the folio. The deposit it records as
    // "entrada" is included.
    const Json filas = _backend->from("movimientos_caja")
                           .select("*")
                           .eq("id_negocio", idNegocio)
                           .eq("tipo", "entrada")
                           .ilike("concepto", QStringLiteral("%#") + folio + u'%')
                           .gte("creado_en", reglas::instanteUtc(desde))
                           .order("creado_en")
                           .execute();
    std::vector<domain::MovimientoCaja> movimientos;
    for (const auto& fila : filas) {
        auto movimiento = MovimientoCajaModel::fromJson(fila);
        // The database pattern is only a first cut: for folio 12 it also brings "#123". This check
        // drops those, since a further digit follows the folio.
        if (reglas::conceptoEsDelFolio(movimiento.concepto, folio)) {
            movimientos.push_back(std::move(movimiento));
        }
    }
    return movimientos;
}

// --- field updates

domain::Venta VentasRemoteDataSource::actualizarPropinaVenta(const QString& idVenta, double nuevoTotal,
                                                             double propina) {
    // The new total is the caller's figure and is not worked out here, so it must already include
    // the new tip. The sale is read again to return what was stored.
    _backend->rpc("fn_actualizar_propina_venta",
                  Json{{"p_id_venta", s(idVenta)}, {"p_propina", propina}, {"p_nuevo_total", nuevoTotal}});
    return fetchVenta(idVenta, kLimite);
}

void VentasRemoteDataSource::actualizarMetodoPagoVenta(const QString& idVenta, domain::MetodoPago metodoPago,
                                                       std::optional<domain::MetodoPago> metodoLeido) {
    // The method moves money between the cut's totals: only the method this terminal showed is replaced.
    auto consulta =
        _backend->from("ventas").update({{"metodo_pago", s(domain::toWire(metodoPago))}}).eq("id_venta", idVenta);
    // The method read earlier becomes a condition of the update. A sale that had no method needs
    // isNull, because an equality test against null matches no row.
    if (metodoLeido) {
        consulta.eq("metodo_pago", s(domain::toWire(*metodoLeido)));
    } else {
        consulta.isNull("metodo_pago");
    }
    // Asking for the changed ids shows whether the condition held. If this terminal showed cash
    // and another has since stored a card, no row comes back and the change is refused. An id that
    // does not exist ends in the same exception.
    const Json cambiadas = consulta.select("id_venta").execute();
    if (!cambiadas.is_array() || cambiadas.size() != 1) {
        throw core::InvalidStateError(QStringLiteral("El pedido cambió en otra terminal; vuelve a abrirlo."));
    }
}

// Writes any state given, without looking at the current one or at the payment. It takes no limit
// of its own, unlike the state methods of the order life cycle.
void VentasRemoteDataSource::actualizarEstadoPedido(const QString& idVenta, domain::EstadoPedido estado) {
    _backend->from("ventas").update({{"estado_pedido", s(domain::toWire(estado))}}).eq("id_venta", idVenta).execute();
}

void VentasRemoteDataSource::actualizarLinksMandado(const QString& idVenta, const std::optional<QString>& linkDestino,
                                                    const std::optional<QString>& linkOrigen) {
    Json cambios = Json::object();
    // An absent link leaves the stored one alone, while a present but empty text overwrites it.
    if (linkOrigen) {
        cambios["link_origen"] = s(*linkOrigen);
    }
    if (linkDestino) {
        cambios["link_destino"] = s(*linkDestino);
    }
    // With neither link given there is no column to write, so no update is sent.
    if (cambios.empty()) {
        return;
    }
    _backend->from("ventas").update(cambios).eq("id_venta", idVenta).execute();
}

void VentasRemoteDataSource::asignarRepartidorLocal(const QString& idVenta, const QString& nombreRepartidor) {
    // The name is trimmed but sent even when that leaves it empty, whereas marcarEntregado leaves
    // a blank name out.
    _backend->rpc("fn_asignar_repartidor_local",
                  Json{{"p_id_venta", s(idVenta)}, {"p_nombre_repartidor", s(nombreRepartidor.trimmed())}});
}

void VentasRemoteDataSource::reprogramarCita(const QString& idVenta, const QDateTime& nuevaFecha) {
    // Appointments keep date and time as local wall time, while the sale keeps an instant. On a
    // device at UTC-6, 20:00Z is stored as 14:00:00 in the appointment and as 20:00Z in the sale.
    const QDateTime local = nuevaFecha.toLocalTime();
    const Json citas = _backend->from("citas_agenda").select("id_cita").eq("id_venta", idVenta).execute();
    // Not every scheduled sale has an appointment; without one, only the sale is moved.
    if (citas.is_array() && !citas.empty()) {
        // The appointment has to move along with the sale, because getVentasAgendadas puts the
        // appointment's time over the sale's agendado_para. Seconds are dropped: 14:30:45 is
        // stored as 14:30:00.
        _backend->from("citas_agenda")
            .update({{"fecha_servicio", s(local.date().toString(Qt::ISODate))},
                     {"hora_servicio", s(local.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(":00"))}})
            .eq("id_venta", idVenta)
            .execute();
    }
    // Written as UTC from the original moment, so the seconds that the appointment loses are not
    // removed here beforehand.
    _backend->from("ventas")
        .update({{"agendado_para", s(core::json::utcIso(nuevaFecha))}})
        .eq("id_venta", idVenta)
        .execute();
}

std::optional<Json> VentasRemoteDataSource::vincularClienteAVenta(const std::optional<QString>& idCliente,
                                                                  const QString& idVenta,
                                                                  const std::optional<QString>& nombre,
                                                                  const std::optional<QString>& telefono) {
    // All the arguments are always present, with null for a blank or absent one, so the procedure
    // receives the same set in each call.
    Json args = Json::object();
    args["p_id_venta"] = s(idVenta);
    args["p_id_cliente"] = recortadoONulo(idCliente);
    args["p_telefono_cliente"] = recortadoONulo(telefono);
    args["p_nombre_cliente"] = recortadoONulo(nombre);
    Json respuesta = _backend->rpc("fn_vincular_cliente_venta", args);
    if (respuesta.is_array() && !respuesta.empty()) {
        respuesta = respuesta.front();
    }
    // An empty result means only that the answer held no object; a failed call is thrown before
    // this point.
    if (!respuesta.is_object()) {
        return std::nullopt;
    }
    return respuesta;
}

} // namespace korvel::data
