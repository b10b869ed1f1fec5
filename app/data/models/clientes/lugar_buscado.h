#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>

namespace korvel::data {

// One suggestion of the place search, as the address finder lists it.
struct PrediccionLugar {
    QString placeId;
    // The description up to its first ", ".
    QString titulo;
    // The rest of the description, else the suggestion's secondary text.
    QString subtitulo;
    // A business or landmark rather than a street address.
    bool establecimiento = false;

    static PrediccionLugar fromJson(const core::json::Json& prediccion);
};

// The details of a chosen place; none without a position.
struct DetalleLugar {
    double lat = 0.0;
    double lng = 0.0;
    QString nombre;
    QString direccionFormateada;
    // The address components as the service gave them (a JSON list, "[]" when none).
    QString componentesJson;

    static std::optional<DetalleLugar> fromJson(const core::json::Json& detalle);
};

} // namespace korvel::data
