/*
 * Converts report rows between JSON and a struct, and separates product rows from the tickets'
 * adjustment row. Both directions use the same seven keys, so a key renamed in one has to be
 * renamed in the other.
 */
#include "app/domain/entities/reportes/reporte_producto_item.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::domain {

namespace json = core::json;

ReporteProductoItem ReporteProductoItem::fromJson(const json::Json& row) {
    ReporteProductoItem item;
    item.idProducto = json::optTextForm(row, "id_producto").value_or(QString());
    // The fallback is the value the member was initialised with, so a row that yields no name
    // keeps "Producto".
    item.nombreProducto = json::optTextForm(row, "nombre_producto").value_or(item.nombreProducto);
    item.idCategoria = json::optTextForm(row, "id_categoria");
    item.nombreCategoria = json::optTextForm(row, "nombre_categoria").value_or(item.nombreCategoria);
    item.cantidadTotal = json::numberOr(row, "cantidad_total");
    item.precioPromedio = json::numberOr(row, "precio_promedio");
    item.totalGenerado = json::numberOr(row, "total_generado");
    return item;
}

json::Json ReporteProductoItem::toJson() const {
    json::Json row = json::Json::object();
    row["id_producto"] = json::text(idProducto);
    row["nombre_producto"] = json::text(nombreProducto);
    row["id_categoria"] = json::textOrNull(idCategoria);
    row["nombre_categoria"] = json::text(nombreCategoria);
    row["cantidad_total"] = json::real(cantidadTotal);
    row["precio_promedio"] = json::real(precioPromedio);
    row["total_generado"] = json::real(totalGenerado);
    return row;
}

bool ReporteProductoItem::esAjusteDelTicket() const {
    // All four conditions have to hold: a row without product in "Ticket" but with cantidadTotal 1
    // still counts as a product.
    return idProducto.isEmpty() && !idCategoria && nombreCategoria == QLatin1String("Ticket") && cantidadTotal == 0.0;
}

FilasReporteProductos FilasReporteProductos::de(const std::vector<ReporteProductoItem>& filas) {
    FilasReporteProductos f;
    f.productos.reserve(filas.size());
    for (const ReporteProductoItem& item : filas) {
        if (item.esAjusteDelTicket()) {
            // A later adjustment row replaces an earlier one, so the last in the input is kept.
            f.ajusteDelTicket = item;
        } else {
            f.productos.push_back(item);
        }
    }
    return f;
}

} // namespace korvel::domain
