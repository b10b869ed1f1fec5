#pragma once

#include "app/core/json/json.h"
#include "app/data/models/clientes/direccion_geocodificada.h"
#include "app/platform/location/geolocalizacion.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::data {
class GeocodingService;
}

namespace korvel::ui {

class TileSource;

// What the map screens use: reverse geocoding and place search (answers on the GUI thread, for as long as
// `contexto` lives), the device's position and the map tiles.
struct MapaServicios {
    using AlDireccion = std::function<void(std::optional<data::DireccionGeocodificada>)>;
    std::function<void(double lat, double lng, QObject* contexto, AlDireccion alResponder)> reverseGeocode;
    std::function<void(const QString& texto, QObject* contexto,
                       std::function<void(std::vector<core::json::Json>)> alResponder)>
        buscarLugares;
    std::function<void(const QString& placeId, QObject* contexto,
                       std::function<void(std::optional<core::json::Json>)> alResponder)>
        detalleLugar;
    std::shared_ptr<platform::Geolocalizacion> geolocalizacion;
    std::shared_ptr<TileSource> tiles;
};

// The map services over the geocoding service, each call on the thread pool.
MapaServicios mapaServiciosDe(std::shared_ptr<data::GeocodingService> geocoding,
                              std::shared_ptr<platform::Geolocalizacion> geolocalizacion,
                              std::shared_ptr<TileSource> tiles);

// Latitude clamped to [-90, 90], longitude wrapped into [-180, 180).
core::Coordenadas coordenadaDeMapa(double lat, double lng);

} // namespace korvel::ui
