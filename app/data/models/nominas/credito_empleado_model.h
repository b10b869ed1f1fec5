#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/creditos/credito_empleado.h"

namespace korvel::data {

// A `creditos_empleados` row; only the employee, the kind and the amount are kept.
struct CreditoEmpleadoModel : domain::CreditoEmpleado {
    static CreditoEmpleadoModel fromMap(const core::json::Json& row);
};

} // namespace korvel::data
