#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/marketing/cupon.h"

namespace korvel::data {

// A row of `cupones`.
struct CuponModel : domain::Cupon {
    // Required texts, stock_maximo and creado_en missing, or of the wrong kind, throw.
    static CuponModel fromJson(const core::json::Json& row);
    static CuponModel fromCupon(const domain::Cupon& cupon);
    // The insert map (id only when set; the backend sets creado_en).
    core::json::Json toJson() const;
    // The update map: never id, business, uses or creation time; null clears expiry and customer.
    core::json::Json toUpdateJson() const;
};

} // namespace korvel::data
