#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/nominas/nomina.h"

namespace korvel::data {

// Converts an `erp_nominas` row (with the joined "empleados_negocio", "profiles" and "grupos_negocio") to
// and from a paid payroll.
class NominaModel {
public:
    NominaModel() = delete;

    static domain::Nomina fromMap(const core::json::Json& row);
    // The period as dates; the payment time as a UTC instant, so a read-modify-write keeps it.
    static core::json::Json toMap(const domain::Nomina& nomina);
};

} // namespace korvel::data
