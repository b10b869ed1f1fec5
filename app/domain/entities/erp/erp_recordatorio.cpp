/*
 * Counts the days left to a reminder's deadline, reading the clock afresh on each call.
 */
#include "app/domain/entities/erp/erp_recordatorio.h"

#include "app/domain/entities/erp/dias_hasta_vencimiento.h"

#include "app/core/utils/clock.h"

namespace korvel::domain {

int ErpRecordatorio::diasParaVencer() const {
    return diasHastaVencimiento(fechaLimite, core::Clock::now().date());
}

} // namespace korvel::domain
