#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"

namespace korvel::data {

// A row of `cortes_caja`, possibly with the user's name in a joined row. Also the form of the cuts kept
// in local preferences while offline.
struct CorteCajaModel : domain::CorteCaja {
    // Missing ids or opening time, or values of the wrong kind, throw.
    static CorteCajaModel fromJson(const core::json::Json& row);
    static CorteCajaModel fromEntity(const domain::CorteCaja& corte);
    core::json::Json toJson() const;
};

} // namespace korvel::data
