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

    // The fallback service's reverse answer at that position: street, number, city, state and postcode from its
    // `address`, the colonia from the first place value that names one, else from the display name.
    static DireccionGeocodificada fromNominatimJson(const core::json::Json& reply, double latitud, double longitud);

    // Of a geocoding answer's results, the first street address or premise, else the first; -1 when empty.
    static int indiceResultadoPreferido(const core::json::Json& results);
    // The first neighbourhood named anywhere in the results (trimmed), for a chosen result without one.
    static QString coloniaEnResultados(const core::json::Json& results);

    // "Calle 12", "Núm. 12", the formatted address, or "Ubicación seleccionada".
    QString calleNumero() const;
    // "Col. X, City, State, C.P. 12345", or the coordinates when none is known.
    QString subtituloUbicacion() const;
    // The one-line address the forms prefill.
    QString direccionFormulario() const;
};

} // namespace korvel::data
