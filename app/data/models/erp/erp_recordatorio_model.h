#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/erp/erp_recordatorio.h"

namespace korvel::data {

// A row of `erp_recordatorios`, with the group, supplier, customer and payment joins for display names.
struct ErpRecordatorioModel : domain::ErpRecordatorio {
    // A non-number "monto_sugerido" or a non-boolean "notificar_local" throws TypeError.
    static ErpRecordatorioModel fromMap(const core::json::Json& row);
    static ErpRecordatorioModel fromEntity(const domain::ErpRecordatorio& recordatorio);
    // "fecha_limite" date only; instants in UTC; display names never written.
    core::json::Json toMap() const;
};

} // namespace korvel::data
