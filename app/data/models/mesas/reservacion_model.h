#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/mesas/reservacion.h"

namespace korvel::data {

// A row of `reservaciones`.
struct ReservacionModel : domain::Reservacion {
    // Times converted to local; an unknown state reads as pending; wrong kinds throw TypeError, an
    // unreadable required time FormatError.
    static ReservacionModel fromJson(const core::json::Json& row);
    static ReservacionModel fromEntity(const domain::Reservacion& reservacion);
    // Without id and row times (the backend assigns them); fecha_hora in UTC. An emptied phone or notes
    // is written as null, so an edit clears them.
    core::json::Json toJson() const;
};

} // namespace korvel::data
