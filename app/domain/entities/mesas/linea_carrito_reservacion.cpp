#include "app/domain/entities/mesas/linea_carrito_reservacion.h"

#include "app/core/json/json_read.h"

namespace korvel::domain {

namespace {

QString textoDe(const core::json::Json& fila, std::string_view clave) {
    return core::json::optTextForm(fila, clave).value_or(QString());
}

} // namespace

std::optional<LineaCarritoReservacion> leerLineaCarritoReservacion(const core::json::Json& linea) {
    namespace json = core::json;
    if (!linea.is_object()) {
        return std::nullopt;
    }
    LineaCarritoReservacion l;
    l.idProducto = textoDe(linea, "id_producto");
    l.nombre = textoDe(linea, "nombre");
    l.idVariante = textoDe(linea, "id_variante");
    l.varianteNombre = textoDe(linea, "variante_nombre");
    l.idPaquete = textoDe(linea, "id_paquete");
    l.qty = json::optTolerantNumber(linea, "qty");
    l.precioUnitario = json::tolerantNumberOr(linea, "precio_unitario", 0.0);
    l.subtotal = json::tolerantNumberOr(linea, "subtotal", 0.0);
    l.pesoGramos = json::optTolerantNumber(linea, "peso_gramos");
    l.notas = json::optTextForm(linea, "notas");
    if (const json::Json* opciones = json::find(linea, "opciones"); opciones != nullptr && opciones->is_array()) {
        for (const json::Json& o : *opciones) {
            if (!o.is_object()) {
                continue;
            }
            l.opciones.push_back({textoDe(o, "id_opcion"), textoDe(o, "id_grupo"), textoDe(o, "nombre"),
                                  json::tolerantNumberOr(o, "precio_extra", 0.0)});
        }
    }
    return l;
}

} // namespace korvel::domain
