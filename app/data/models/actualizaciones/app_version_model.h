#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/actualizaciones/app_version_info.h"

namespace korvel::data {

// A row of `versiones_app`; only ever read.
struct AppVersionModel : domain::AppVersionInfo {
    // Throws TypeError when build_number, es_obligatoria, tamano_bytes or activo hold the wrong kind.
    static AppVersionModel fromMap(const core::json::Json& row);
};

} // namespace korvel::data
