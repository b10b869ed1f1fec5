#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/actividad/registro_actividad.h"

namespace korvel::data {

// A row of `registro_actividad`; its map is also the payload of the queued activity-log mutation, so
// toMap reads back through fromMap into the same values.
struct RegistroActividadModel : domain::RegistroActividad {
    static RegistroActividadModel fromMap(const core::json::Json& row);
    static RegistroActividadModel fromEntity(const domain::RegistroActividad& registro);
    // The insert row: optional texts trimmed (blank becomes null), creado_en in UTC, id_registro last and
    // only when set.
    core::json::Json toMap() const;
};

} // namespace korvel::data
