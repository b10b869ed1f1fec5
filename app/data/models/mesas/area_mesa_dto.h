#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/mesas/area_mesa.h"

#include <QString>

namespace korvel::data {

// A row of `areas_mesas`.
struct AreaMesaDto {
    QString id;
    QString nombre;
    bool activa = true;
    int orden = 0;

    // "orden" must be an integer (2.0 fails).
    static AreaMesaDto fromJson(const core::json::Json& row);
    static AreaMesaDto fromDomain(const domain::AreaMesa& area);
    core::json::Json toJson() const;
    domain::AreaMesa toDomain() const;
};

} // namespace korvel::data
