// Reading a sale back from its row in the forms its users need, and the local edits of a cached sale.

#include "app/data/datasources/local/ventas_local_data_source.h"

#include "app/data/models/local/embedded_json.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/data/models/local/venta_draft_map.h"
#include "app/data/models/ventas/venta_model.h"

namespace korvel::data {

using core::json::Json;
using platform::LocalQuery;

namespace {

QString textFormOrEmpty(const Json& map, const char* key) {
    const Json* value = core::json::find(map, key);
    return core::json::isAbsent(value) ? QString() : core::json::textForm(*value);
}

// Lays a charge still waiting in the queue over the sale it pays.
void aplicarCobroPendiente(Json& venta, const Json& cobro) {
    // The charge names its fields differently from the sale ("idCorte" against "id_corte"), so
    // each value is carried over by hand. A non-empty cut id in the charge replaces the sale's.
    const Json* idCorte = core::json::find(cobro, "idCorte");
    if (!core::json::isAbsent(idCorte) && !core::json::textForm(*idCorte).isEmpty()) {
        venta["id_corte"] = *idCorte;
    } else if (core::json::isAbsent(core::json::find(venta, "id_corte"))) {
        // Reached when neither side names a cut: the key is still written, as null or as the empty
        // value the charge holds. A cut id the sale already has is left alone.
        venta["id_corte"] = idCorte == nullptr ? Json(nullptr) : *idCorte;
    }
    venta["estado_venta"] = "Pagada";
    if (const Json* metodo = core::json::find(cobro, "metodoPago"); !core::json::isAbsent(metodo)) {
        venta["metodo_pago"] = *metodo;
    }
    if (const Json* total = core::json::find(cobro, "total"); !core::json::isAbsent(total)) {
        venta["total"] = *total;
    }
    // Compared with nullptr rather than through isAbsent: an explicit null or a non-boolean
    // becomes false, while a missing key keeps what the cached sale says.
    if (const Json* soloComida = core::json::find(cobro, "cobroSoloComida"); soloComida != nullptr) {
        venta["cobro_solo_comida"] = soloComida->is_boolean() && soloComida->get<bool>();
    }
}

// A sale counts for the cut when its id_corte matches, it is paid, its order was neither cancelled
// nor rejected, and its delivery type is neither "servicio" nor "agendar". A missing id_corte
// reads as empty text, so an empty idCorte would match sales without a cut; getVentasRowsPorCorte
// rules that out first.
bool perteneceAlCorte(const Json& venta, const QString& idCorte) {
    const QString estadoPedido = textFormOrEmpty(venta, "estado_pedido");
    const QString tipoEntrega = textFormOrEmpty(venta, "tipo_entrega");
    const Json* estadoVenta = core::json::find(venta, "estado_venta");
    return textFormOrEmpty(venta, "id_corte") == idCorte && estadoVenta != nullptr && estadoVenta->is_string() &&
           estadoVenta->get<std::string>() == "Pagada" && estadoPedido != QStringLiteral("cancelado") &&
           estadoPedido != QStringLiteral("rechazado") && tipoEntrega != QStringLiteral("servicio") &&
           tipoEntrega != QStringLiteral("agendar");
}

std::optional<domain::VentaDraft> draftEnCola(const VentaCache& row) {
    if (!row.tieneDraft()) {
        return std::nullopt;
    }
    try {
        return draftFromMap(core::json::parse(row.draftJson.toStdString()));
    } catch (const std::exception&) {
        // An unreadable queued draft is ignored; the row's other data still answers.
        return std::nullopt;
    }
}

// Lines without an id cannot be looked up later and are left out; when two share an id, the last
// one stays.
QMap<QString, domain::DetalleVentaDraft> lineasPorId(const domain::VentaDraft& draft) {
    QMap<QString, domain::DetalleVentaDraft> lineas;
    for (const auto& linea : draft.detalles) {
        if (linea.idDetalle && !linea.idDetalle->isEmpty()) {
            lineas.insert(*linea.idDetalle, linea);
        }
    }
    return lineas;
}

// "a1b2c3d4" gives "OFF-A1B2", and an id shorter than four characters, such as "ab", gives
// "OFF-0000". The prefix is what folioOfflineGuardado and getMapaFoliosOfflineHoy look for to
// recognise a provisional folio.
QString folioProvisional(const QString& idVenta) {
    return QStringLiteral("OFF-") + (idVenta.size() < 4 ? QStringLiteral("0000") : idVenta.left(4).toUpper());
}

} // namespace

// Amounts are copied from the draft as they stand and nothing is added up again, so the sale shows
// the totals the draft was queued with.
domain::Venta ventaProvisional(const QString& idVenta, const QDateTime& creadoEn, const domain::VentaDraft& draft) {
    domain::Venta venta;
    venta.idVenta = idVenta;
    venta.folio = folioProvisional(idVenta);
    venta.estadoVenta = domain::EstadoVenta::pendientePago;
    venta.estadoPedido = domain::EstadoPedido::recibido;
    venta.creadoEn = creadoEn;
    venta.idNegocio = draft.idNegocio;
    venta.idUsuario = draft.idUsuario;
    venta.tipoEntrega = draft.tipoEntrega;
    venta.subtotal = draft.subtotal;
    venta.costoEnvio = draft.costoEnvio;
    venta.total = draft.total;
    venta.descuento = draft.descuento;
    venta.idCupon = draft.idCupon;
    venta.puntosCanjeados = draft.puntosCanjeados;
    venta.descuentoPuntos = draft.descuentoPuntos;
    venta.esRedondeoConPuntos = draft.esRedondeoConPuntos;
    venta.cargoExtra = draft.cargoExtra;
    venta.cargoExtraPorcentaje = draft.cargoExtraPorcentaje;
    venta.cargoExtraConcepto = draft.cargoExtraConcepto;
    venta.cargosExtra = draft.cargosExtra;
    venta.propina = draft.propina;
    venta.idCajitaPropina = draft.idCajitaPropina;
    venta.aplicarIva = draft.aplicarIva;
    venta.iva = draft.iva;
    venta.idCliente = draft.idCliente;
    venta.idDireccion = draft.idDireccion;
    venta.direccionEntregaSnapshot = draft.direccionEntregaSnapshot;
    venta.telefonoCliente = draft.telefonoCliente;
    venta.idMesa = draft.idMesa;
    venta.personas = draft.personas;
    venta.nombreClienteMostrador = draft.nombreClienteMostrador;
    venta.agendadoPara = draft.agendadoPara;
    venta.subTipoEntrega = draft.subTipoEntrega;
    venta.idVehiculoCliente = draft.idVehiculoCliente;
    venta.vehiculoSnapshot = draft.vehiculoSnapshot;
    venta.numeroTapetes = draft.numeroTapetes;
    venta.observacionesRecepcion = draft.observacionesRecepcion;
    for (const auto& linea : draft.detalles) {
        domain::DetalleVenta detalle;
        // A draft line without an id gets an empty one here. lineasPorId leaves such a line out,
        // so a rebuilt sale can show more lines than there are editable drafts.
        detalle.idDetalle = linea.idDetalle.value_or(QString());
        detalle.idVenta = idVenta;
        detalle.idProducto = linea.idProducto;
        detalle.idVariante = linea.idVariante;
        detalle.opciones = linea.opciones;
        detalle.cantidad = linea.cantidad;
        detalle.precioUnitario = linea.precioUnitario;
        detalle.subtotal = linea.subtotal;
        detalle.notasCocina = linea.notas;
        detalle.pesoGramos = linea.pesoGramos;
        detalle.unidadMedida = linea.unidadMedida;
        venta.detalles.push_back(std::move(detalle));
    }
    return venta;
}

// Works from two sources in the row: the queued draft supplies editable lines that may already
// carry names, and the cached sale, when present, decides which lines exist. Only without a cached
// sale does the draft stand for the whole sale.
std::optional<VentasLocalDataSource::VentaDetalleLocal>
VentasLocalDataSource::getVentaDetalleLocal(const QString& idVenta) const {
    const auto row = porId(idVenta);
    if (!row) {
        return std::nullopt;
    }
    const auto draft = draftEnCola(*row);
    const auto lineasDraft = draft ? lineasPorId(*draft) : QMap<QString, domain::DetalleVentaDraft>{};

    if (row->ventaJson && !row->ventaJson->isEmpty()) {
        const Json venta = core::json::parse(row->ventaJson->toStdString());
        if (!venta.is_object()) {
            throw core::TypeError(QStringLiteral("La venta guardada no es un objeto: ") + idVenta);
        }
        const auto lineas = lineasDe(venta);
        VentaDetalleLocal detalle;
        for (const auto& linea : lineas) {
            const auto enDraft = lineasDraft.constFind(linea.idDetalle);
            // The draft's line is taken whole when it has a product name, which saves the lookup
            // in the product cache. Its quantity, price and notes are then the draft's, not those
            // of the cached line.
            if (enDraft != lineasDraft.cend() && !enDraft->nombreProducto.isEmpty()) {
                detalle.drafts.insert(linea.idDetalle, *enDraft);
                continue;
            }
            domain::DetalleVentaDraft editable;
            editable.idDetalle = linea.idDetalle;
            editable.idProducto = linea.idProducto.value_or(QString());
            editable.idVariante = linea.idVariante;
            editable.opciones = linea.opciones;
            editable.cantidad = linea.cantidad;
            editable.precioUnitario = linea.precioUnitario;
            editable.subtotal = linea.subtotal;
            editable.notas = linea.notasCocina;
            editable.pesoGramos = linea.pesoGramos;
            editable.unidadMedida = linea.unidadMedida;
            const auto nombres = resolverNombresProducto(editable.idProducto, linea.idVariante);
            editable.nombreProducto = nombres.nombreProducto;
            editable.nombreVariante = nombres.nombreVariante;
            // Keyed by line id, so cached lines that share an id leave only the last one here,
            // while detalle.venta keeps them all.
            detalle.drafts.insert(linea.idDetalle, std::move(editable));
        }
        detalle.venta = VentaModel::fromJson(venta, lineas);
        return detalle;
    }
    // A row with a charge but neither a cached sale nor a readable draft ends here: there is
    // nothing to rebuild a sale from.
    if (!draft) {
        return std::nullopt;
    }
    return VentaDetalleLocal{lineasDraft, ventaProvisional(idVenta, row->creadoEn, *draft)};
}

std::optional<domain::Venta> VentasLocalDataSource::actualizarPropinaVentaLocal(const QString& idVenta, double total,
                                                                                double propina) {
    auto row = porId(idVenta);
    if (!row) {
        return std::nullopt;
    }
    // Only a waiting row's draft is rewritten, as a synchronised one no longer waits to be sent.
    // The new text also makes sinCambios fail for a replay under way, so the row stays in the
    // queue with the new tip.
    if (!row->isSynced) {
        if (auto draft = draftEnCola(*row)) {
            draft->propina = propina;
            draft->total = total;
            try {
                row->draftJson = QString::fromStdString(core::json::dump(draftToMap(*draft)));
            } catch (const std::exception&) {
                // The queued draft keeps its earlier tip; the cached sale below still changes.
            }
        }
    }
    std::optional<domain::Venta> actualizada;
    if (row->ventaJson && !row->ventaJson->isEmpty()) {
        try {
            Json venta = core::json::parse(row->ventaJson->toStdString());
            if (venta.is_object()) {
                venta["propina"] = core::json::real(propina);
                venta["total"] = core::json::real(total);
                venta["total_pos"] = core::json::real(total);
                row->ventaJson = QString::fromStdString(core::json::dump(venta));
                actualizada = VentaModel::fromJson(venta, lineasDe(venta));
            }
        } catch (const std::exception&) {
            // The result is absent when the cached sale cannot be changed or read back, but the
            // row, with its new draft, is still written below.
            actualizada.reset();
        }
    }
    _ventas.put(*row);
    return actualizada;
}

// Only the cached sale changes. A queued draft keeps its own table, and a row without a cached
// sale is left as it is.
void VentasLocalDataSource::actualizarMesaVentaLocal(const QString& idVenta, const std::optional<QString>& idMesa) {
    try {
        auto row = porId(idVenta);
        if (!row || !row->ventaJson) {
            return;
        }
        Json venta = core::json::parse(row->ventaJson->toStdString());
        if (!venta.is_object()) {
            return;
        }
        venta["id_mesa"] = core::json::textOrNull(idMesa);
        row->ventaJson = QString::fromStdString(core::json::dump(venta));
        _ventas.put(*row);
    } catch (const std::exception&) {
        // A table move that cannot be recorded locally is simply not shown until the next load.
    }
}

std::vector<Json> VentasLocalDataSource::getVentasRowsPorCorte(const QString& idCorte, bool soloNoSincronizadas) const {
    std::vector<Json> result;
    if (idCorte.isEmpty()) {
        return result;
    }
    // The cut id sits inside the JSON texts and not in a field of the query, so rows of every
    // business and day are loaded and tested one by one.
    const auto rows = soloNoSincronizadas ? _ventas.where(LocalQuery().equalTo("isSynced", false)) : _ventas.where();
    for (const VentaCache& row : rows) {
        auto venta = embedded::objectIn(row.ventaJson);
        const auto cobro = embedded::objectIn(row.cobroJson);
        if (!venta && !cobro) {
            continue;
        }
        if (!venta) {
            // A charge can sit on a row with no cached sale. With idCorte "c1" and total 150 it
            // yields a sale of just id, cut, "Pagada" and total, which passes the test for "c1"
            // because the missing order state and delivery type read as empty.
            venta = Json{{"id_venta", row.idVenta.toStdString()}};
        }
        if (cobro) {
            aplicarCobroPendiente(*venta, *cobro);
        }
        // Tested after the charge is laid over, since a sale cached as unpaid belongs to the cut
        // only through that charge.
        if (perteneceAlCorte(*venta, idCorte)) {
            result.push_back(std::move(*venta));
        }
    }
    return result;
}

VentasLocalDataSource::NombresProducto
VentasLocalDataSource::resolverNombresProducto(const QString& idProducto,
                                               const std::optional<QString>& idVariante) const {
    const auto producto = _productos.first(LocalQuery().equalTo("id", idProducto));
    if (!producto) {
        return {QStringLiteral("(producto eliminado)"), std::nullopt};
    }
    NombresProducto nombres{producto->nombre, std::nullopt};
    // A product cached without the wanted variant still gives its name, with nombreVariante left
    // unset.
    if (idVariante) {
        for (const auto& variante : producto->variantes) {
            if (variante.idVariante == idVariante) {
                nombres.nombreVariante = variante.nombre;
                break;
            }
        }
    }
    return nombres;
}

} // namespace korvel::data
