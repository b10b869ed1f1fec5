#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"

namespace korvel::data {

// A row of `movimientos_caja`. A tip-jar tag " [Cajita:<id>]" in the concept is taken out on reading.
struct MovimientoCajaModel : domain::MovimientoCaja {
    // Missing required keys or wrong kinds throw TypeError; an unknown kind InvalidArgumentError.
    static MovimientoCajaModel fromJson(const core::json::Json& row);
    static MovimientoCajaModel fromEntity(const domain::MovimientoCaja& movimiento);
    core::json::Json toJson() const;
};

} // namespace korvel::data
