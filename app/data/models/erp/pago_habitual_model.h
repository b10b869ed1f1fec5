#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/erp/pago_habitual.h"

namespace korvel::data {

// A row of `erp_pagos_habituales`, with the category, supplier and group joins for display names.
struct PagoHabitualModel : domain::PagoHabitual {
    // A number column or "activo" of the wrong kind throws TypeError.
    static PagoHabitualModel fromMap(const core::json::Json& row);
    static PagoHabitualModel fromEntity(const domain::PagoHabitual& pago);
    // "proxima_fecha" date only; instants in UTC; display names never written.
    core::json::Json toMap() const;
};

} // namespace korvel::data
