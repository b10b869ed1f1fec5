#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"

namespace korvel::data {

// Converts an `asistencias_empleados` row (with the employee's name and role put in by the data source and
// the joined "profiles") to and from an attendance day.
class AsistenciaEmpleadoModel {
public:
    AsistenciaEmpleadoModel() = delete;

    // Does not catch: a join that is not a map, a minute count that is not a number or a non-empty date text
    // that is not ISO-8601 fail.
    static domain::AsistenciaEmpleado fromMap(const core::json::Json& row);
    // The day as its local date; check-in and check-out as UTC instants, so a read-modify-write keeps them.
    static core::json::Json toMap(const domain::AsistenciaEmpleado& asistencia);
};

} // namespace korvel::data
