#pragma once

#include "app/core/json/json.h"
#include "app/data/models/clientes/direccion_geocodificada.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel::platform {
class HttpClient;
}

namespace korvel::data {

// Where the maps web services live and the key they take (settings of the deployment, from .env).
struct GeocodingConfig {
    std::string mapsApiUrl;
    std::string mapsApiKey;
    std::string nominatimUrl;
    std::string nominatimContactEmail;
};

// Addresses from map points and places from typed text. Reverse geocoding asks the maps geocoder and falls
// back to the open reverse geocoder; place search and details use the places services (Spanish, Mexico
// only). Every call blocks for at most its time-out, never throws and never retries: callers see an answer or
// none. Safe to call from several threads.
class GeocodingService {
public:
    static constexpr std::chrono::milliseconds kTimeout{10000};

    GeocodingService(std::shared_ptr<platform::HttpClient> http, GeocodingConfig config);

    const std::string& apiKey() const { return _config.mapsApiKey; }

    std::optional<DireccionGeocodificada> reverseGeocode(double lat, double lng) const;
    // The predictions of the autocomplete answer, as they came; empty on any failure.
    std::vector<core::json::Json> buscarLugares(const QString& input) const;
    // The place details' `result`; none on any failure.
    std::optional<core::json::Json> obtenerDetalleLugar(const QString& placeId) const;

private:
    std::optional<DireccionGeocodificada> reverseGeocodeNominatim(double lat, double lng) const;

    std::shared_ptr<platform::HttpClient> _http;
    GeocodingConfig _config;
};

} // namespace korvel::data
