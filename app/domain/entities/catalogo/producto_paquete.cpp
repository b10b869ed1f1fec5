/*
 * Prices a quantity package and carries it to and from JSON. `fromJson` passes loosely typed
 * values through helpers that give a fallback or nothing when a value cannot be read. What it
 * leaves unset matters later, because `obtenerPrecio` moves on to its next source when a price is
 * missing.
 */
#include "app/domain/entities/catalogo/producto_paquete.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/domain/entities/catalogo/producto.h"

#include <cmath>

namespace korvel::domain {

namespace json = core::json;

namespace {

// A number as is; anything else parsed from its text form.
std::optional<double> realFromAny(const json::Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    return json::parseDecimal(json::textForm(value));
}

// A number truncated; anything else parsed from its text form as a whole number.
int integerFromAny(const json::Json* value, int fallback) {
    if (json::isAbsent(value)) {
        return fallback;
    }
    if (value->is_number()) {
        const double real = value->get<double>();
        // Converting a double outside the range of int is undefined, so such values, NaN and
        // infinity give the fallback. 6.9 gives 6 and -6.9 gives -6.
        return std::isfinite(real) && std::fabs(real) < 2.1e9 ? static_cast<int>(std::trunc(real)) : fallback;
    }
    bool ok = false;
    // Stricter than the numeric branch: the text "6.9" is not a whole number and gives the
    // fallback.
    const int parsed = json::textForm(*value).trimmed().toInt(&ok);
    return ok ? parsed : fallback;
}

// The first of the keys that is present and not null.
const json::Json* firstPresent(const json::Json& map, std::initializer_list<std::string_view> keys) {
    for (const auto key : keys) {
        const json::Json* value = json::find(map, key);
        if (!json::isAbsent(value)) {
            return value;
        }
    }
    return nullptr;
}

} // namespace

double ProductoPaquete::obtenerPrecio(const ProductoVariante* variante, double precioUnitarioBase) const {
    if (variante != nullptr) {
        const auto it = preciosPorVariante.constFind(variante->idVariante);
        if (it != preciosPorVariante.constEnd()) {
            return it.value();
        }
    }
    if (precio && *precio > 0) {
        return *precio;
    }
    // With no usable package price there is no discount: 6 pieces of a variant priced at 12 cost
    // 72.
    return cantidad * (variante != nullptr ? variante->precio : precioUnitarioBase);
}

json::Json ProductoPaquete::toJson() const {
    // Starts as an object so that a package without variant prices writes {} and not null.
    json::Json porVariante = json::Json::object();
    for (auto it = preciosPorVariante.constBegin(); it != preciosPorVariante.constEnd(); ++it) {
        porVariante[json::toStd(it.key())] = json::real(it.value());
    }
    json::Json map = json::Json::object();
    map["id"] = json::text(id);
    map["nombre"] = json::text(nombre);
    map["cantidad"] = cantidad;
    map["precio"] = json::realOrNull(precio);
    map["precio_paquete"] = json::realOrNull(precio);
    map["precios_por_variante"] = porVariante;
    map["precios_variantes"] = porVariante;
    map["orden"] = orden;
    return map;
}

ProductoPaquete ProductoPaquete::fromJson(const json::Json& map) {
    ProductoPaquete paquete;
    const json::Json* id = json::find(map, "id");
    paquete.id = json::isAbsent(id) ? QString() : json::textForm(*id);
    const json::Json* nombre = json::find(map, "nombre");
    paquete.nombre = json::isAbsent(nombre) ? QString() : json::textForm(*nombre);
    paquete.cantidad = integerFromAny(json::find(map, "cantidad"), 1);
    // The order of the keys is their precedence: a null "precio" with "precio_paquete" at 90 reads
    // as 90. A "precio" that is present but unreadable leaves the price unset, and the other names
    // are not tried.
    if (const json::Json* precio = firstPresent(map, {"precio", "precio_paquete", "precioPaquete"})) {
        paquete.precio = realFromAny(*precio);
    }
    const json::Json* porVariante = firstPresent(map, {"precios_por_variante", "precios_variantes"});
    if (porVariante != nullptr && porVariante->is_object()) {
        for (const auto& [variante, valor] : porVariante->items()) {
            if (valor.is_null()) {
                continue;
            }
            // An unreadable entry is left out, as a null one is, so `obtenerPrecio` falls back for
            // that variant instead of charging 0.
            if (const auto importe = realFromAny(valor)) {
                paquete.preciosPorVariante.insert(json::toQString(variante), *importe);
            }
        }
    }
    paquete.orden = integerFromAny(json::find(map, "orden"), 0);
    return paquete;
}

} // namespace korvel::domain
