#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/cortes_caja/cajita_propina.h"

namespace korvel::data {

// One entry of a tip jar's history as its procedure returns it.
struct MovimientoPropinaHistorialModel : domain::MovimientoPropinaHistorial {
    // The date converted to local time; an unreadable one is now.
    static MovimientoPropinaHistorialModel fromJson(const core::json::Json& row);
    core::json::Json toJson() const;
};

} // namespace korvel::data
