#pragma once

#include <QString>

#include <optional>

namespace korvel::core {

struct Coordenadas {
    double latitud = 0;
    double longitud = 0;

    bool operator==(const Coordenadas&) const = default;
};

// Reads a latitude and longitude out of text pasted into an address form: a map link with a q, query,
// daddr or ll parameter, a map link whose path holds "/@lat,lng", or the bare pair "lat, lng". Values
// out of range (latitude -90..90, longitude -180..180) do not count. Only numbers are ever taken from
// the text, so whatever else it holds never reaches a link built from the result.
class MapsUrlParser {
public:
    static std::optional<Coordenadas> tryExtractCoordinates(const QString& text);
};

} // namespace korvel::core
