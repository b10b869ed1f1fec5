#include "app/data/services/geocoding_service.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/enlaces_externos.h"
#include "app/platform/http/http_client.h"

#include <QDebug>

namespace korvel::data {

namespace json = core::json;

namespace {

// The shortest decimal form that reads back the same; a whole number keeps one decimal zero ("-99.0").
std::string numero(double value) {
    QString texto = core::shortestDecimal(value);
    if (!texto.contains(u'.') && !texto.contains(u'e') && !texto.contains(u'E')) {
        texto += QStringLiteral(".0");
    }
    return texto.toStdString();
}

std::string consulta(std::initializer_list<std::pair<const char*, std::string>> parametros) {
    std::string texto;
    for (const auto& [nombre, valor] : parametros) {
        texto += texto.empty() ? "?" : "&";
        texto += nombre;
        texto += '=';
        texto += platform::percentEncode(valor);
    }
    return texto;
}

} // namespace

GeocodingService::GeocodingService(std::shared_ptr<platform::HttpClient> http, GeocodingConfig config)
    : _http(std::move(http)), _config(std::move(config)) {
    _config.mapsApiUrl = platform::withoutTrailingSlash(_config.mapsApiUrl);
    _config.nominatimUrl = platform::withoutTrailingSlash(_config.nominatimUrl);
}

std::optional<DireccionGeocodificada> GeocodingService::reverseGeocode(double lat, double lng) const {
    try {
        platform::HttpRequest request;
        request.url =
            _config.mapsApiUrl + "/maps/api/geocode/json" +
            consulta({{"latlng", numero(lat) + "," + numero(lng)}, {"key", _config.mapsApiKey}, {"language", "es"}});
        request.timeout = kTimeout;
        const platform::HttpResponse response = _http->send(request);
        if (response.status != 200) {
            qInfo().noquote() << "Error en Geocoding API HTTP:" << response.status;
            return reverseGeocodeNominatim(lat, lng);
        }
        const json::Json body = json::Json::parse(response.body);
        if (!body.is_object()) {
            throw std::runtime_error("la respuesta no es un objeto JSON");
        }
        const QString status = json::textOr(body, "status");
        if (status != u"OK") {
            qInfo().noquote() << "Geocoding API status:" << status;
            return reverseGeocodeNominatim(lat, lng);
        }
        const json::Json* results = json::optArray(body, "results");
        const int elegido = results != nullptr ? DireccionGeocodificada::indiceResultadoPreferido(*results) : -1;
        if (elegido < 0) {
            return reverseGeocodeNominatim(lat, lng);
        }
        DireccionGeocodificada direccion =
            DireccionGeocodificada::fromGoogleGeocodingJson((*results)[std::size_t(elegido)], lat, lng);
        if (direccion.colonia.isEmpty()) {
            direccion.colonia = DireccionGeocodificada::coloniaEnResultados(*results);
        }
        return direccion;
    } catch (const std::exception& error) {
        qInfo().noquote() << QStringLiteral("Excepción en reverseGeocode Google: %1. Intentando con Nominatim...")
                                 .arg(QString::fromUtf8(error.what()));
        return reverseGeocodeNominatim(lat, lng);
    }
}

std::optional<DireccionGeocodificada> GeocodingService::reverseGeocodeNominatim(double lat, double lng) const {
    try {
        platform::HttpRequest request;
        request.url =
            _config.nominatimUrl + "/reverse" +
            consulta({{"format", "jsonv2"}, {"lat", numero(lat)}, {"lon", numero(lng)}, {"accept-language", "es"}});
        request.setHeader("User-Agent", "KorvelQuillmar/1.0 (" + _config.nominatimContactEmail + ")");
        request.timeout = kTimeout;
        const platform::HttpResponse response = _http->send(request);
        if (response.status != 200) {
            return std::nullopt;
        }
        const json::Json body = json::Json::parse(response.body);
        // The open geocoder says "no address here" as {"error": ...} with a 200.
        if (!body.is_object() || body.contains("error")) {
            return std::nullopt;
        }
        return DireccionGeocodificada::fromNominatimJson(body, lat, lng);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<json::Json> GeocodingService::buscarLugares(const QString& input) const {
    try {
        platform::HttpRequest request;
        request.url = _config.mapsApiUrl + "/maps/api/place/autocomplete/json" +
                      consulta({{"input", input.toStdString()},
                                {"key", _config.mapsApiKey},
                                {"components", "country:mx"},
                                {"language", "es"}});
        request.timeout = kTimeout;
        const platform::HttpResponse response = _http->send(request);
        if (response.status != 200) {
            return {};
        }
        const json::Json body = json::Json::parse(response.body);
        std::vector<json::Json> predicciones;
        if (const json::Json* lista = json::optArray(body, "predictions")) {
            for (const json::Json& p : *lista) {
                if (p.is_object()) {
                    predicciones.push_back(p);
                }
            }
        }
        return predicciones;
    } catch (const std::exception& error) {
        qInfo().noquote() << "Excepción en buscarLugares:" << QString::fromUtf8(error.what());
        return {};
    }
}

std::optional<json::Json> GeocodingService::obtenerDetalleLugar(const QString& placeId) const {
    try {
        platform::HttpRequest request;
        request.url = _config.mapsApiUrl + "/maps/api/place/details/json" +
                      consulta({{"place_id", placeId.toStdString()},
                                {"fields", "name,formatted_address,geometry,address_components"},
                                {"key", _config.mapsApiKey},
                                {"language", "es"}});
        request.timeout = kTimeout;
        const platform::HttpResponse response = _http->send(request);
        if (response.status != 200) {
            return std::nullopt;
        }
        const json::Json body = json::Json::parse(response.body);
        const json::Json* result = json::optObject(body, "result");
        return result != nullptr ? std::optional(*result) : std::nullopt;
    } catch (const std::exception& error) {
        qInfo().noquote() << "Excepción en obtenerDetalleLugar:" << QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

} // namespace korvel::data
