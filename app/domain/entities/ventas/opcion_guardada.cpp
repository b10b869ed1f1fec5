#include "app/domain/entities/ventas/opcion_guardada.h"

#include "app/core/json/json_read.h"

namespace korvel::domain {

OpcionGuardada leerOpcionGuardada(const core::json::Json& entrada) {
    OpcionGuardada o;
    if (!entrada.is_object()) {
        return o;
    }
    o.id = core::json::optTextForm(entrada, "id");
    if (!o.id) {
        o.id = core::json::optTextForm(entrada, "idOpcion");
    }
    o.precio = core::json::optTolerantNumber(entrada, "precioExtra");
    if (!o.precio) {
        o.precio = core::json::optTolerantNumber(entrada, "precio_adicional");
    }
    if (const core::json::Json* nombre = core::json::find(entrada, "nombre");
        nombre != nullptr && nombre->is_string()) {
        o.nombre = core::json::toQString(nombre->get_ref<const std::string&>());
    }
    return o;
}

} // namespace korvel::domain
