// Reading a sale back from its row in the forms its users need, and the local edits of a cached sale.

#include "app/data/datasources/local/ventas_local_data_source.h"

#include "app/data/models/local/embedded_json.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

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
    const Json* idCorte = core::json::find(cobro, "idCorte");
    if (!core::json::isAbsent(idCorte) && !core::json::textForm(*idCorte).isEmpty()) {
        venta["id_corte"] = *idCorte;
    } else if (core::json::isAbsent(core::json::find(venta, "id_corte"))) {
        venta["id_corte"] = idCorte == nullptr ? Json(nullptr) : *idCorte;
    }
    venta["estado_venta"] = "Pagada";
    if (const Json* metodo = core::json::find(cobro, "metodoPago"); !core::json::isAbsent(metodo)) {
        venta["metodo_pago"] = *metodo;
    }
    if (const Json* total = core::json::find(cobro, "total"); !core::json::isAbsent(total)) {
        venta["total"] = *total;
    }
    if (const Json* soloComida = core::json::find(cobro, "cobroSoloComida"); soloComida != nullptr) {
        venta["cobro_solo_comida"] = soloComida->is_boolean() && soloComida->get<bool>();
    }
}

bool perteneceAlCorte(const Json& venta, const QString& idCorte) {
    const QString estadoPedido = textFormOrEmpty(venta, "estado_pedido");
    const QString tipoEntrega = textFormOrEmpty(venta, "tipo_entrega");
    const Json* estadoVenta = core::json::find(venta, "estado_venta");
    return textFormOrEmpty(venta, "id_corte") == idCorte && estadoVenta != nullptr && estadoVenta->is_string() &&
           estadoVenta->get<std::string>() == "Pagada" && estadoPedido != QStringLiteral("cancelado") &&
           estadoPedido != QStringLiteral("rechazado") && tipoEntrega != QStringLiteral("servicio") &&
           tipoEntrega != QStringLiteral("agendar");
}

} // namespace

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
    const auto rows = soloNoSincronizadas ? _ventas.where(LocalQuery().equalTo("isSynced", false)) : _ventas.where();
    for (const VentaCache& row : rows) {
        auto venta = embedded::objectIn(row.ventaJson);
        const auto cobro = embedded::objectIn(row.cobroJson);
        if (!venta && !cobro) {
            continue;
        }
        if (!venta) {
            venta = Json{{"id_venta", row.idVenta.toStdString()}};
        }
        if (cobro) {
            aplicarCobroPendiente(*venta, *cobro);
        }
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
