#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/erp/proveedor.h"

namespace korvel::data {

// A row of `proveedores`. Strict: required keys and kinds are enforced.
struct ProveedorModel : domain::Proveedor {
    // A missing required key or a value of another kind throws TypeError; an unreadable "creado_en"
    // FormatError.
    static ProveedorModel fromJson(const core::json::Json& row);
    static ProveedorModel fromEntity(const domain::Proveedor& proveedor);
    // Every optional column is written, null when absent or empty, so an edit that empties one clears it.
    core::json::Json toJson() const;
};

} // namespace korvel::data
