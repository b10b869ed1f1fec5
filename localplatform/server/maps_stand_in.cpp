/*
 * Answers map lookups from a fixed list of five places, with no network access and no state that
 * changes between requests. answerMaps() picks a handler by path: two find the place nearest to a
 * coordinate, one matches typed text and one looks up an id. The ids given out by the text search
 * and the geocoder are those the details lookup accepts. Failed lookups are also sent with HTTP
 * status 200, and the JSON body tells what went wrong.
 */
#include "localplatform/server/maps_stand_in.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;

// The strings are never null. The code tests nombre and numero for being empty by their first
// character, so a missing value must be written as "".
struct Lugar {
    const char* placeId;
    const char* nombre; // a place's own name; empty for a street address
    const char* calle;
    const char* numero;
    const char* colonia;
    const char* codigoPostal;
    double lat;
    double lng;
};

// Around the demo business (Av. Insurgentes Sur 1234, Col. Del Valle).
const std::vector<Lugar>& lugares() {
    // Static, so the pointers that masCercano() returns stay valid after the call.
    static const std::vector<Lugar> todos = {
        {"demo-insurgentes-1234", "", "Avenida Insurgentes Sur", "1234", "Del Valle", "03100", 19.3867, -99.1707},
        {"demo-amores-1520", "", "Calle Amores", "1520", "Del Valle Centro", "03100", 19.3792, -99.1663},
        {"demo-pitagoras-850", "", "Calle Pitágoras", "850", "Narvarte Poniente", "03020", 19.3915, -99.1555},
        {"demo-parque-hundido", "Parque Hundido", "Avenida Insurgentes Sur", "", "Extremadura Insurgentes", "03740",
         19.3787, -99.1786},
        {"demo-mercado-mixcoac", "Mercado de Mixcoac", "Calle Augusto Rodin", "", "Mixcoac", "03910", 19.3747,
         -99.1866},
    };
    return todos;
}

// The two reverse lookups reach differently far: for a point 3 km from the nearest place,
// geocode() reports ZERO_RESULTS while reverseAbierto() still gives an address.
constexpr double kRadioGoogleKm = 1.5;
constexpr double kRadioAbiertoKm = 5.0;

// Haversine great-circle distance on a sphere of radius 6371 km. For scale, 0.01 degrees of
// latitude is about 1.11 km.
double distanciaKm(double lat1, double lng1, double lat2, double lng2) {
    constexpr double kRad = M_PI / 180.0;
    const double dLat = (lat2 - lat1) * kRad;
    const double dLng = (lng2 - lng1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

const Lugar* masCercano(double lat, double lng, double radioKm) {
    const Lugar* mejor = nullptr;
    // Starting at the radius makes one variable serve as both the limit and the best distance so
    // far. A place exactly at the radius counts, a tie goes to the later one in the list, and null
    // means that none is near enough.
    double menor = radioKm;
    for (const Lugar& l : lugares()) {
        const double d = distanciaKm(lat, lng, l.lat, l.lng);
        if (d <= menor) {
            menor = d;
            mejor = &l;
        }
    }
    return mejor;
}

std::string lineaCalle(const Lugar& l) {
    // Gives "Calle Amores 1520", or just "Avenida Insurgentes Sur" for the park, which has no
    // number.
    return std::string(l.calle) + (*l.numero != '\0' ? std::string(" ") + l.numero : std::string());
}

std::string direccionFormateada(const Lugar& l) {
    return lineaCalle(l) + ", " + l.colonia + ", " + l.codigoPostal + " Ciudad de México, CDMX, México";
}

Json componentes(const Lugar& l) {
    Json c = Json::array();
    // Without a number the component is left out, not sent empty.
    if (*l.numero != '\0') {
        c.push_back({{"long_name", l.numero}, {"short_name", l.numero}, {"types", {"street_number"}}});
    }
    c.push_back({{"long_name", l.calle}, {"short_name", l.calle}, {"types", {"route"}}});
    c.push_back({{"long_name", l.colonia},
                 {"short_name", l.colonia},
                 {"types", {"political", "sublocality", "sublocality_level_1"}}});
    c.push_back({{"long_name", "Ciudad de México"}, {"short_name", "CDMX"}, {"types", {"locality", "political"}}});
    // The city appears a second time because it is both the locality and the first-level
    // administrative area; callers may look for either type.
    c.push_back({{"long_name", "Ciudad de México"},
                 {"short_name", "CDMX"},
                 {"types", {"administrative_area_level_1", "political"}}});
    c.push_back({{"long_name", l.codigoPostal}, {"short_name", l.codigoPostal}, {"types", {"postal_code"}}});
    return c;
}

HttpResponse json(int status, const Json& body) {
    return HttpResponse::json(status, QByteArray::fromStdString(body.dump()));
}

// Lower case without accents, for matching typed text.
QString plano(const QString& texto) {
    // Form D splits an accented letter into its base letter and a combining mark, and the next
    // line drops the marks: "Pitágoras" becomes "pitagoras", and ñ becomes n. Both the typed text
    // and the place text must go through here to match.
    QString salida = texto.normalized(QString::NormalizationForm_D).toLower();
    salida.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return salida.simplified();
}

HttpResponse geocode(const HttpRequest& request) {
    const QStringList partes = request.queryValue(QStringLiteral("latlng")).split(u',');
    // Checked before the coordinates, so a request lacking both gets REQUEST_DENIED. The key only
    // has to be present; its value is not compared.
    if (request.queryValue(QStringLiteral("key")).isEmpty()) {
        return json(200, {{"status", "REQUEST_DENIED"}, {"results", Json::array()}});
    }
    bool okLat = false;
    bool okLng = false;
    // value() gives an empty string for an index past the end, so "19.38" alone fails the
    // conversion instead of reading out of range. The size check below also refuses a third part.
    const double lat = partes.value(0).toDouble(&okLat);
    const double lng = partes.value(1).toDouble(&okLng);
    if (partes.size() != 2 || !okLat || !okLng) {
        return json(200, {{"status", "INVALID_REQUEST"}, {"results", Json::array()}});
    }
    const Lugar* l = masCercano(lat, lng, kRadioGoogleKm);
    if (l == nullptr) {
        return json(200, {{"status", "ZERO_RESULTS"}, {"results", Json::array()}});
    }
    // As the service answers: the road first, then the address itself.
    Json ruta = {{"formatted_address", std::string(l->calle) + ", Ciudad de México, CDMX, México"},
                 {"types", {"route"}},
                 {"address_components", Json::array({{{"long_name", l->calle}, {"types", {"route"}}}})}};
    // Of the two results, only this one has a place_id and the full components, so a caller that
    // takes just the first gets a road without a number. A place with no street number is typed as
    // a premise.
    Json direccion = {{"formatted_address", direccionFormateada(*l)},
                      {"types", {*l->numero != '\0' ? "street_address" : "premise"}},
                      {"address_components", componentes(*l)},
                      {"place_id", l->placeId}};
    return json(200, {{"status", "OK"}, {"results", Json::array({ruta, direccion})}});
}

HttpResponse reverseAbierto(const HttpRequest& request) {
    // A missing or unreadable value becomes 0, which is thousands of kilometres from the listed
    // places, so it ends in the same error as a point out of reach.
    const double lat = request.queryValue(QStringLiteral("lat")).toDouble();
    const double lng = request.queryValue(QStringLiteral("lon")).toDouble();
    const Lugar* l = masCercano(lat, lng, kRadioAbiertoKm);
    if (l == nullptr) {
        return json(200, {{"error", "Unable to geocode"}});
    }
    Json address = {{"road", l->calle},
                    {"suburb", l->colonia},
                    {"city", "Ciudad de México"},
                    {"state", "Ciudad de México"},
                    {"postcode", l->codigoPostal}};
    if (*l->numero != '\0') {
        address["house_number"] = l->numero;
    }
    return json(200, {{"display_name", direccionFormateada(*l)}, {"address", address}});
}

HttpResponse autocomplete(const HttpRequest& request) {
    const QString buscado = plano(request.queryValue(QStringLiteral("input")));
    Json predicciones = Json::array();
    for (const Lugar& l : lugares()) {
        // A named place is listed and searched by its name, not its street: "insurgentes sur"
        // finds number 1234 but not Parque Hundido, which is on the same avenue.
        const std::string titulo = *l.nombre != '\0' ? std::string(l.nombre) : lineaCalle(l);
        const std::string resto = std::string(l.colonia) + ", Ciudad de México, CDMX, México";
        // The empty check is needed because contains() is true for an empty string, which would
        // list all the places. The searched text includes the city, so "mexico" matches every
        // place, while "amores 15" matches one.
        if (buscado.isEmpty() || !plano(QString::fromStdString(titulo + ", " + resto)).contains(buscado)) {
            continue;
        }
        predicciones.push_back(
            {{"description", titulo + ", " + resto},
             {"place_id", l.placeId},
             {"structured_formatting", {{"main_text", titulo}, {"secondary_text", resto}}},
             {"types", *l.nombre != '\0' ? Json({"establishment", "point_of_interest"}) : Json({"street_address"})}});
    }
    return json(200, {{"status", predicciones.empty() ? "ZERO_RESULTS" : "OK"}, {"predictions", predicciones}});
}

HttpResponse detalles(const HttpRequest& request) {
    const QString id = request.queryValue(QStringLiteral("place_id"));
    for (const Lugar& l : lugares()) {
        // The id must match exactly, including case; an absent one is empty and ends in NOT_FOUND.
        if (id == QLatin1String(l.placeId)) {
            return json(200, {{"status", "OK"},
                              {"result",
                               {{"name", *l.nombre != '\0' ? std::string(l.nombre) : lineaCalle(l)},
                                {"formatted_address", direccionFormateada(l)},
                                {"geometry", {{"location", {{"lat", l.lat}, {"lng", l.lng}}}}},
                                {"address_components", componentes(l)}}}});
        }
    }
    return json(200, {{"status", "NOT_FOUND"}});
}

} // namespace

// The service's host name is the first segment of the path, and the whole path must match. nullopt
// means that the request is not a map lookup handled here, which includes any method other than
// GET; it is different from a lookup that finds nothing, which does get an answer.
std::optional<HttpResponse> answerMaps(const HttpRequest& request) {
    const QByteArray& path = request.path;
    if (request.method != "GET") {
        return std::nullopt;
    }
    if (path == "/maps.googleapis.com/maps/api/geocode/json") {
        return geocode(request);
    }
    if (path == "/maps.googleapis.com/maps/api/place/autocomplete/json") {
        return autocomplete(request);
    }
    if (path == "/maps.googleapis.com/maps/api/place/details/json") {
        return detalles(request);
    }
    if (path == "/nominatim.openstreetmap.org/reverse") {
        return reverseAbierto(request);
    }
    return std::nullopt;
}

} // namespace korvel::localplatform
