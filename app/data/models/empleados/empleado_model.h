#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/empleados/empleado.h"

#include <QString>

namespace korvel::data {

// Converts between an employee and its two rows: the `empleados_negocio` row of the business (which may carry
// the person's `profiles` row joined under "profiles") and the `profiles` row.
class EmpleadoModel {
public:
    EmpleadoModel() = delete;

    // Does not catch: a value of the wrong kind fails with TypeError, a creado_en that is not ISO-8601 with
    // FormatError.
    static domain::Empleado fromJson(const core::json::Json& row);
    // The business row. Without a PIN the row has no PIN key, so an upsert keeps the stored one; the
    // permissions travel inside filtro_kds.
    static core::json::Json toEmpleadosNegocioJson(const domain::Empleado& empleado, const QString& idNegocio);
    static core::json::Json toProfilesJson(const domain::Empleado& empleado, const QString& idNegocio);
};

} // namespace korvel::data
