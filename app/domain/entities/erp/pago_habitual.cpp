#include "app/domain/entities/erp/pago_habitual.h"

#include "app/domain/entities/erp/dias_hasta_vencimiento.h"

#include "app/core/utils/clock.h"

namespace korvel::domain {

int PagoHabitual::diasParaVencer() const {
    return diasHastaVencimiento(proximaFecha, core::Clock::now().date());
}

bool PagoHabitual::porVencer() const {
    if (!activo) {
        return false;
    }
    const int dias = diasParaVencer();
    return dias > 0 && dias <= recordatorioDiasAntes;
}

double PagoHabitual::compromisoMensualNormalizado() const {
    if (frecuencia == u"semanal") {
        return montoEstimado * 4.33;
    }
    if (frecuencia == u"quincenal") {
        return montoEstimado * 2;
    }
    if (frecuencia == u"bimestral") {
        return montoEstimado / 2;
    }
    if (frecuencia == u"anual") {
        return montoEstimado / 12;
    }
    return montoEstimado;
}

} // namespace korvel::domain
