#pragma once

#include "app/core/utils/maps_url_parser.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::platform {

// The device's position, behind what a screen asks of it: whether the service is on, the permission (asked for
// when denied) and one fix at the best accuracy offered.
class Geolocalizacion {
public:
    enum class Estado {
        ok,
        servicioApagado,
        permisoDenegado,
        permisoDenegadoSiempre,
        fallo
    };
    struct Resultado {
        Estado estado = Estado::fallo;
        std::optional<core::Coordenadas> posicion;
        QString error; // for `fallo`
    };

    virtual ~Geolocalizacion() = default;
    // Answers once, on the GUI thread.
    virtual void posicionActual(std::function<void(Resultado)> alResponder) = 0;
};

// A computer without a positioning service: every fix fails with a Spanish reason.
std::shared_ptr<Geolocalizacion> geolocalizacionSinServicio();

// The system's positioning service through Qt Positioning (on Linux the location daemon, on Windows its
// location API); without one, as geolocalizacionSinServicio.
std::shared_ptr<Geolocalizacion> geolocalizacionDelSistema();

} // namespace korvel::platform
