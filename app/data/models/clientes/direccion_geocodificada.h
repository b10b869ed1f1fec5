#pragma once

#include "app/core/json/json.h"

#include <QString>

namespace korvel::data {

// The parts of an address resolved from a map position by the geocoding web service.
struct DireccionGeocodificada {
    QString direccionFormateada;
    QString calle;
    QString numero;
    QString colonia;
    QString codigoPostal;
    QString ciudad;
    QString estado;
    double latitud = 0.0;
    double longitud = 0.0;

    // One result of the geocoding answer at that position; a malformed component throws TypeError.
    static DireccionGeocodificada fromGoogleGeocodingJson(const core::json::Json& result, double latitud,
                                                          double longitud);

    // "Calle 12", "Núm. 12", the formatted address, or "Ubicación seleccionada".
    QString calleNumero() const;
    // "Col. X, City, State, C.P. 12345", or the coordinates when none is known.
    QString subtituloUbicacion() const;
    // The one-line address the forms prefill.
    QString direccionFormulario() const;
};

} // namespace korvel::data
