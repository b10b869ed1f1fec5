#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/nominas/repartidor_local.h"

namespace korvel::data {

// A `repartidores_locales` row.
struct RepartidorLocalModel : domain::RepartidorLocal {
    // Throws TypeError when id, id_negocio or nombre is missing or not text.
    static RepartidorLocalModel fromJson(const core::json::Json& row);
    // Without created_at; telefono only when there is one.
    core::json::Json toJson() const;
};

} // namespace korvel::data
