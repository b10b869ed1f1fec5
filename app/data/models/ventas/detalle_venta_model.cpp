/*
 * Translates sale lines between JSON and the domain types in three directions: stored rows in,
 * cache maps out and procedure arguments out. The two writers share escribirPrecio and
 * escribirMedida, templates that work on both line types because the member names match. Reading
 * is strict about the identifiers and lenient about amounts, so a bad price does not lose the
 * line.
 */
#include "app/data/models/ventas/detalle_venta_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <limits>

namespace korvel::data {

namespace json = core::json;
using domain::DetalleVenta;

namespace {

// Elements that are not maps are dropped without an error, so one bad option does not reject its
// line. The remaining ones keep their order.
std::vector<json::Json> opcionesDe(const json::Json& row) {
    std::vector<json::Json> opciones;
    const json::Json* lista = json::find(row, "opciones");
    if (lista == nullptr || !lista->is_array()) {
        return opciones;
    }
    for (const auto& opcion : *lista) {
        if (opcion.is_object()) {
            opciones.push_back(opcion);
        }
    }
    return opciones;
}

int cantidadDe(const json::Json& row) {
    const qint64 cantidad = json::wholeOr(row, "cantidad", 0);
    // The range is tested in 64 bits before narrowing. A quantity of 3000000000 does not fit an
    // int and becomes 0, where a bare cast would give an unrelated number.
    const bool cabe = cantidad >= std::numeric_limits<int>::min() && cantidad <= std::numeric_limits<int>::max();
    return cabe ? static_cast<int>(cantidad) : 0;
}

// What every written line carries after its product: the variant, the quantity, the prices and the options.
template <class Linea>
void escribirPrecio(json::Json& map, const Linea& linea) {
    map["id_variante"] = json::textOrNull(linea.idVariante);
    map["cantidad"] = linea.cantidad;
    map["precio_unitario"] = json::real(linea.precioUnitario);
    map["subtotal"] = json::real(linea.subtotal);
    map["opciones"] = json::arrayOf(linea.opciones);
}

// And last, what a line sold by weight adds.
template <class Linea>
void escribirMedida(json::Json& map, const Linea& linea) {
    map["peso_gramos"] = json::realOrNull(linea.pesoGramos);
    map["unidad_medida"] = json::textOrNull(linea.unidadMedida);
}

} // namespace

DetalleVenta DetalleVentaModel::fromJson(const json::Json& row) {
    DetalleVenta detalle;
    // The two identifiers are read first, and a failure here throws before any other field is
    // looked at.
    detalle.idDetalle = json::requiredText(row, "id_detalle");
    detalle.idVenta = json::requiredText(row, "id_venta");
    detalle.idProducto = json::optText(row, "id_producto");
    detalle.idVariante = json::optText(row, "id_variante");
    detalle.opciones = opcionesDe(row);
    detalle.cantidad = cantidadDe(row);
    detalle.precioUnitario = json::tolerantNumberOr(row, "precio_unitario");
    detalle.subtotal = json::tolerantNumberOr(row, "subtotal");
    detalle.notasCocina = json::optText(row, "notas_cocina");
    detalle.preparado = json::flagOr(row, "preparado");
    detalle.pagado = json::flagOr(row, "pagado");
    if (json::has(row, "peso_gramos")) {
        const double peso = json::tolerantNumberOr(row, "peso_gramos");
        // Weights of 0, negative ones and unreadable ones leave pesoGramos empty: "350" gives 350,
        // while "abc" reads as 0 and is dropped.
        if (peso > 0) {
            detalle.pesoGramos = peso;
        }
    }
    detalle.unidadMedida = json::optText(row, "unidad_medida");
    return detalle;
}

// Uses the keys fromJson reads, so a cached line can be loaded again. Missing optional values are
// written as null, not left out.
json::Json DetalleVentaModel::toCacheJson(const DetalleVenta& detalle) {
    json::Json map = json::Json::object();
    map["id_detalle"] = json::text(detalle.idDetalle);
    map["id_venta"] = json::text(detalle.idVenta);
    map["id_producto"] = json::textOrNull(detalle.idProducto);
    escribirPrecio(map, detalle);
    map["notas_cocina"] = json::textOrNull(detalle.notasCocina);
    map["preparado"] = detalle.preparado;
    map["pagado"] = detalle.pagado;
    escribirMedida(map, detalle);
    return map;
}

// Unlike the cache form, this map has no id_venta, preparado or pagado, and a draft line that has
// no id yet sends null.
json::Json DetalleVentaModel::draftToJson(const domain::DetalleVentaDraft& detalle) {
    json::Json map = json::Json::object();
    map["id_detalle"] = json::textOrNull(detalle.idDetalle);
    map["id_producto"] = json::text(detalle.idProducto);
    escribirPrecio(map, detalle);
    map["notas"] = json::textOrNull(detalle.notas);
    escribirMedida(map, detalle);
    return map;
}

} // namespace korvel::data
