#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/mesas/seccion_area.h"

#include <QString>

namespace korvel::data {

// Conversions of a `secciones_areas` row.
class SeccionAreaModel {
public:
    SeccionAreaModel() = delete;

    // Values of the wrong kind throw TypeError.
    static domain::SeccionArea fromJson(const core::json::Json& row);
    static core::json::Json toJson(const domain::SeccionArea& seccion, const QString& idNegocio);
};

} // namespace korvel::data
