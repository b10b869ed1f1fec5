#include "app/data/models/clientes/direccion_geocodificada.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"

#include <QStringList>

namespace korvel::data {

namespace json = core::json;

namespace {

const QString kUbicacionSeleccionada = QStringLiteral("Ubicación seleccionada");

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

} // namespace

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
        if (types.contains(u"route")) {
            direccion.calle = longName;
        } else if (types.contains(u"street_number")) {
            direccion.numero = longName;
        } else if (types.contains(u"sublocality_level_1") || types.contains(u"sublocality") ||
                   types.contains(u"neighborhood")) {
            if (direccion.colonia.isEmpty()) {
                direccion.colonia = longName;
            }
        } else if (types.contains(u"postal_code")) {
            direccion.codigoPostal = longName;
        } else if (types.contains(u"locality") || types.contains(u"administrative_area_level_2")) {
            if (direccion.ciudad.isEmpty()) {
                direccion.ciudad = longName;
            }
        } else if (types.contains(u"administrative_area_level_1")) {
            direccion.estado = shortName.isEmpty() ? longName : shortName;
        }
    }
    return direccion;
}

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
        return QStringLiteral("Coordenadas: %1, %2")
            .arg(QString::number(latitud, 'f', 4), QString::number(longitud, 'f', 4));
    }
    return partes.join(QStringLiteral(", "));
}

QString DireccionGeocodificada::direccionFormulario() const {
    const QString calleYNumero = calleNumero();
    if (!calleYNumero.isEmpty() && calleYNumero != kUbicacionSeleccionada) {
        return calleYNumero + QStringLiteral(", ") + subtituloUbicacion();
    }
    return direccionFormateada.isEmpty() ? subtituloUbicacion() : direccionFormateada;
}

} // namespace korvel::data
