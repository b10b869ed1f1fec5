/*
 * Reads stored option entries for three uses and writes a new price back into one. The readers are
 * not interchangeable: they try different id keys, and a price of the wrong type fails in one of
 * them but not in the others.
 */
#include "app/domain/entities/ventas/opcion_guardada.h"

#include "app/core/json/json_read.h"

namespace korvel::domain {

namespace json = core::json;

namespace {

// The value under `clave`, else under the older `anterior`, as `leer` reads it.
template <class Leer>
auto bajoUnaDe(const json::Json& entrada, std::string_view clave, std::string_view anterior, Leer leer) {
    auto valor = leer(entrada, clave);
    // The older key is tried when the first read comes back empty; a price of 0 is a value, so it
    // wins over the older key.
    return valor ? valor : leer(entrada, anterior);
}

} // namespace

OpcionGuardada leerOpcionGuardada(const core::json::Json& entrada) {
    OpcionGuardada o;
    if (!entrada.is_object()) {
        return o;
    }
    o.id = bajoUnaDe(entrada, "id", "idOpcion", json::optTextForm);
    o.precio = bajoUnaDe(entrada, "precioExtra", "precio_adicional", json::optTolerantNumber);
    if (const core::json::Json* nombre = core::json::find(entrada, "nombre");
        nombre != nullptr && nombre->is_string()) {
        o.nombre = core::json::toQString(nombre->get_ref<const std::string&>());
    }
    return o;
}

std::optional<OpcionParaCocina> leerOpcionParaCocina(const core::json::Json& entrada) {
    if (!entrada.is_object()) {
        return std::nullopt;
    }
    OpcionParaCocina o;
    o.id = json::optTextForm(entrada, "id");
    o.nombre = json::optTextForm(entrada, "nombre");
    const auto precioTexto = bajoUnaDe(entrada, "precioExtra", "precio_adicional", json::optTextForm);
    // The key is chosen before the text is parsed, so an unreadable "precioExtra" gives 0 without
    // trying "precio_adicional".
    o.precio = precioTexto ? json::parseDecimal(*precioTexto).value_or(0.0) : 0.0;
    return o;
}

std::optional<OpcionARepreciar> leerOpcionARepreciar(const core::json::Json& entrada) {
    if (!entrada.is_object()) {
        return std::nullopt;
    }
    OpcionARepreciar o;
    o.idOpcion =
        json::optTextForm(entrada, "idOpcion").value_or(json::optTextForm(entrada, "id_opcion").value_or(QString()));
    // The inner read is an argument and runs first, so a wrong type under "precio_adicional" fails
    // even beside a valid "precioExtra".
    o.precio = json::numberOr(entrada, "precioExtra", json::numberOr(entrada, "precio_adicional", 0.0));
    return o;
}

core::json::Json conPrecioGuardado(const core::json::Json& entrada, double precio) {
    // Expects an object; the price goes into a copy, leaving the argument unchanged.
    core::json::Json copia = entrada;
    copia[copia.contains("precio_adicional") ? "precio_adicional" : "precioExtra"] = precio;
    return copia;
}

} // namespace korvel::domain
