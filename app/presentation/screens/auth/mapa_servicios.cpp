/*
 * Adapts the blocking calls of the geocoding service to the callback style the map screens use,
 * and brings raw map coordinates back into range. Each lookup runs through enSegundoPlano with the
 * caller's context object, and its result goes to the caller's callback. The closures share
 * ownership of the service, so it lives as long as the returned struct or a running lookup needs
 * it.
 */
#include "app/presentation/screens/auth/mapa_servicios.h"

#include "app/data/services/geocoding_service.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/map/map_view.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui {

core::Coordenadas coordenadaDeMapa(double lat, double lng) {
    // The second fmod handles negative remainders: 190 gives 10 and ends as -170, while -190 gives
    // -10, then 350, and ends as 170. An input of 180 comes out as -180.
    const double envuelta = std::fmod(std::fmod(lng + 180.0, 360.0) + 360.0, 360.0) - 180.0;
    return {std::clamp(lat, -90.0, 90.0), envuelta};
}

MapaServicios mapaServiciosDe(std::shared_ptr<data::GeocodingService> geocoding,
                              std::shared_ptr<platform::Geolocalizacion> geolocalizacion,
                              std::shared_ptr<TileSource> tiles) {
    MapaServicios s;
    s.reverseGeocode = [geocoding](double lat, double lng, QObject* contexto, MapaServicios::AlDireccion alResponder) {
        enSegundoPlano(
            contexto, [geocoding, lat, lng] { return geocoding->reverseGeocode(lat, lng); },
            [alResponder](const Resultado<std::optional<data::DireccionGeocodificada>>& r) {
                // A failed call is passed on as "no address", so the caller can't tell the two
                // apart.
                alResponder(r.valor ? *r.valor : std::nullopt);
            });
    };
    s.buscarLugares = [geocoding](const QString& texto, QObject* contexto,
                                  std::function<void(std::vector<core::json::Json>)> alResponder) {
        enSegundoPlano(
            contexto, [geocoding, texto] { return geocoding->buscarLugares(texto); },
            [alResponder](const Resultado<std::vector<core::json::Json>>& r) {
                alResponder(r.valor ? *r.valor : std::vector<core::json::Json>{});
            });
    };
    s.detalleLugar = [geocoding](const QString& id, QObject* contexto,
                                 std::function<void(std::optional<core::json::Json>)> alResponder) {
        enSegundoPlano(
            contexto, [geocoding, id] { return geocoding->obtenerDetalleLugar(id); },
            [alResponder](const Resultado<std::optional<core::json::Json>>& r) {
                alResponder(r.valor ? *r.valor : std::nullopt);
            });
    };
    s.geolocalizacion = std::move(geolocalizacion);
    s.tiles = std::move(tiles);
    return s;
}

} // namespace korvel::ui
