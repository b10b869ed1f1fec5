/*
 * Turns the answers of two geocoding services into one address structure, and that structure into
 * the texts shown and prefilled. The Google reader sorts typed components into fields; the
 * Nominatim reader tries named keys in order of preference. Two static helpers work on the whole
 * Google result list, one choosing a result and one searching every result for a colonia. The text
 * methods build on each other: direccionFormulario combines calleNumero with subtituloUbicacion.
 */
#include "app/data/models/clientes/direccion_geocodificada.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"

#include <QRegularExpression>
#include <QStringList>

namespace korvel::data {

namespace json = core::json;

namespace {

// Both a label and a marker: calleNumero returns it when nothing is known, and direccionFormulario
// compares against it. The two must keep using the same constant.
const QString kUbicacionSeleccionada = QStringLiteral("Ubicación seleccionada");

// Serves whole results as well as their components, since both carry a "types" list. Without the
// list the result is empty and matches no type.
QStringList componentTypes(const json::Json& component) {
    QStringList types;
    if (const json::Json* list = json::optArray(component, "types")) {
        for (const json::Json& type : *list) {
            if (!type.is_string()) {
                throw core::TypeError(QStringLiteral("Tipo de componente de dirección inválido"));
            }
            types.append(json::toQString(type.get<std::string>()));
        }
    }
    return types;
}

// "sublocality_level_2" is left out on purpose for fromGoogleGeocodingJson; coloniaEnResultados
// accepts it separately as a wider search.
bool esColonia(const QStringList& types) {
    return types.contains(u"sublocality_level_1") || types.contains(u"sublocality") || types.contains(u"neighborhood");
}

// The first of `keys` present in `address`, as text; empty when none is.
QString primeroPresente(const json::Json& address, std::initializer_list<std::string_view> keys) {
    // The order of the keys is their priority, whatever their order in the JSON: with {"city",
    // "town"} and both present, the city is returned.
    for (const std::string_view key : keys) {
        if (auto valor = json::optTextForm(address, key)) {
            return *valor;
        }
    }
    return {};
}

} // namespace

int DireccionGeocodificada::indiceResultadoPreferido(const json::Json& results) {
    if (!results.is_array() || results.empty()) {
        return -1;
    }
    // List order decides, not the order of the three types. With a locality at 0, a premise at 1
    // and a street address at 2, the answer is 1.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const QStringList types = componentTypes(results[i]);
        if (types.contains(u"street_address") || types.contains(u"premise") || types.contains(u"subpremise")) {
            return int(i);
        }
    }
    // The list is known not to be empty here, so 0 is a valid index.
    return 0;
}

QString DireccionGeocodificada::coloniaEnResultados(const json::Json& results) {
    if (!results.is_array()) {
        return {};
    }
    for (const json::Json& result : results) {
        const json::Json* components = json::optArray(result, "address_components");
        if (components == nullptr) {
            continue;
        }
        for (const json::Json& component : *components) {
            const QStringList types = componentTypes(component);
            if (!esColonia(types) && !types.contains(u"sublocality_level_2")) {
                continue;
            }
            const QString nombre = json::textOr(component, "long_name").trimmed();
            // A component with a missing or blank name does not end the search; later components
            // and results are still tried.
            if (!nombre.isEmpty()) {
                return nombre;
            }
        }
    }
    return {};
}

DireccionGeocodificada DireccionGeocodificada::fromNominatimJson(const json::Json& reply, double latitud,
                                                                 double longitud) {
    // Static because `address` may be bound to it by reference: a reply without an address then
    // reads as one with no keys, and every part comes out empty.
    static const json::Json kVacio = json::Json::object();
    const json::Json* encontrado = json::optObject(reply, "address");
    const json::Json& address = encontrado != nullptr ? *encontrado : kVacio;
    DireccionGeocodificada d;
    d.latitud = latitud;
    d.longitud = longitud;
    d.calle = primeroPresente(address, {"road", "pedestrian", "street", "footway"});
    d.numero = primeroPresente(address, {"house_number"});
    d.ciudad = primeroPresente(address, {"city", "town", "village"});
    d.estado = primeroPresente(address, {"state"});
    d.codigoPostal = primeroPresente(address, {"postcode"});
    d.direccionFormateada = json::optTextForm(reply, "display_name").value_or(QString());
    d.colonia = primeroPresente(address, {"suburb", "neighbourhood", "quarter", "subdivision", "hamlet"});
    // These two keys may just repeat the city, so they are tried last and a value equal to it is
    // dropped. With city and city_district both "Mérida", the colonia stays empty and
    // "residential" is tried. The city must already be filled in for this comparison.
    for (const std::string_view key : {std::string_view("city_district"), std::string_view("residential")}) {
        if (!d.colonia.isEmpty()) {
            break;
        }
        const QString valor = primeroPresente(address, {key});
        if (valor != d.ciudad) {
            d.colonia = valor;
        }
    }
    // Last resort: take the words after a neighbourhood prefix up to the next comma. "Calle 5,
    // Col. Centro, Mérida" gives "Centro".
    if (d.colonia.isEmpty() && !d.direccionFormateada.isEmpty()) {
        static const QRegularExpression patron(
            QStringLiteral(R"((?:Colonia|Col\.|Fraccionamiento|Fracc\.|Barrio|Ejido)\s+([^,]+))"),
            QRegularExpression::CaseInsensitiveOption);
        if (const auto hallado = patron.match(d.direccionFormateada); hallado.hasMatch()) {
            d.colonia = hallado.captured(1).trimmed();
        }
    }
    return d;
}

DireccionGeocodificada DireccionGeocodificada::fromGoogleGeocodingJson(const json::Json& result, double latitud,
                                                                       double longitud) {
    DireccionGeocodificada direccion;
    direccion.direccionFormateada = json::textOr(result, "formatted_address");
    direccion.latitud = latitud;
    direccion.longitud = longitud;
    const json::Json* components = json::optArray(result, "address_components");
    if (components == nullptr) {
        return direccion;
    }
    for (const json::Json& component : *components) {
        const QStringList types = componentTypes(component);
        const QString longName = json::textOr(component, "long_name");
        const QString shortName = json::textOr(component, "short_name");
        // Each component fills at most one field, by the first branch that matches, so the order
        // of the tests decides for a component with several types.
        if (types.contains(u"route")) {
            direccion.calle = longName;
        } else if (types.contains(u"street_number")) {
            direccion.numero = longName;
        } else if (esColonia(types)) {
            // The first colonia is kept, so a later, possibly different sublocality does not
            // replace it.
            if (direccion.colonia.isEmpty()) {
                direccion.colonia = longName;
            }
        } else if (types.contains(u"postal_code")) {
            direccion.codigoPostal = longName;
        } else if (types.contains(u"locality") || types.contains(u"administrative_area_level_2")) {
            // Either type can name the city and the one listed first wins, since the second finds
            // the field already filled.
            if (direccion.ciudad.isEmpty()) {
                direccion.ciudad = longName;
            }
        } else if (types.contains(u"administrative_area_level_1")) {
            // The short form of the state is preferred; the long one is used only when it is
            // empty.
            direccion.estado = shortName.isEmpty() ? longName : shortName;
        }
    }
    return direccion;
}

// With "Calle 60" and "12" this gives "Calle 60 12". The prefix "Núm. " appears only when there is
// a number without a street.
QString DireccionGeocodificada::calleNumero() const {
    if (!calle.isEmpty() || !numero.isEmpty()) {
        if (numero.isEmpty()) {
            return calle;
        }
        if (calle.isEmpty()) {
            return QStringLiteral("Núm. ") + numero;
        }
        return calle + u' ' + numero;
    }
    return direccionFormateada.isEmpty() ? kUbicacionSeleccionada : direccionFormateada;
}

// Only known parts enter the list, so no stray commas appear: colonia "Centro" and state "Yucatán"
// give "Col. Centro, Yucatán".
QString DireccionGeocodificada::subtituloUbicacion() const {
    QStringList partes;
    if (!colonia.isEmpty()) {
        partes.append(QStringLiteral("Col. ") + colonia);
    }
    if (!ciudad.isEmpty()) {
        partes.append(ciudad);
    }
    if (!estado.isEmpty()) {
        partes.append(estado);
    }
    if (!codigoPostal.isEmpty()) {
        partes.append(QStringLiteral("C.P. ") + codigoPostal);
    }
    if (partes.isEmpty()) {
        // Four decimals are shown, so a latitude of 20.96737 reads "20.9674". The stored
        // coordinates keep their precision.
        return QStringLiteral("Coordenadas: %1, %2")
            .arg(QString::number(latitud, 'f', 4), QString::number(longitud, 'f', 4));
    }
    return partes.join(QStringLiteral(", "));
}

QString DireccionGeocodificada::direccionFormulario() const {
    const QString calleYNumero = calleNumero();
    // The placeholder is not an address and must not be prefilled. When calleNumero falls back to
    // it, the form gets the subtitle, which has at least the coordinates.
    if (!calleYNumero.isEmpty() && calleYNumero != kUbicacionSeleccionada) {
        return calleYNumero + QStringLiteral(", ") + subtituloUbicacion();
    }
    return direccionFormateada.isEmpty() ? subtituloUbicacion() : direccionFormateada;
}

} // namespace korvel::data
