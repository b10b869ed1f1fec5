#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/cortes_caja/cajita_propina.h"

namespace korvel::data {

// A tip jar as the balances procedure returns it; also its copy in local preferences.
struct CajitaPropinaModel : domain::CajitaPropina {
    // Never fails on the date: an unreadable one is now.
    static CajitaPropinaModel fromJson(const core::json::Json& row);
    core::json::Json toJson() const;
};

} // namespace korvel::data
