#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/reportes/estadistica_tiempo_lavado.h"

namespace korvel::data {

// The result of the car-wash timing procedure: washes and average duration of four periods.
struct EstadisticaTiempoLavadoModel : domain::EstadisticaTiempoLavado {
    // What the sales data source uses when the procedure fails or answers something other than a map.
    static const EstadisticaTiempoLavadoModel& vacia();

    // A period that is not a map reads as zero; a count or average that is not a number throws TypeError.
    static EstadisticaTiempoLavadoModel fromJson(const core::json::Json& result);
    static domain::MetricaPeriodoLavado parseMetrica(const core::json::Json* periodo);
    core::json::Json toJson() const;
};

} // namespace korvel::data
