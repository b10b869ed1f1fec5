/*
 * Decides whether the store is open from one reading of the clock, checking closing exceptions
 * before the weekly hours.
 */
#include "app/domain/usecases/horarios/verificar_tienda_abierta_use_case.h"

#include "app/core/utils/clock.h"

namespace korvel::domain {

bool VerificarTiendaAbiertaUseCase::evaluarEnMemoria(const std::vector<ExcepcionHorario>& excepciones,
                                                     const std::vector<HorarioEstandar>& horarios) const {
    const QDateTime ahora = core::Clock::now();
    for (const ExcepcionHorario& excepcion : excepciones) {
        // Only closing exceptions count here; others leave the weekly hours in charge.
        if (excepcion.estaCerrado && excepcion.aplicaAFecha(ahora)) {
            return false;
        }
    }
    // Qt numbers days from 1 (Monday) to 7 (Sunday), and diaSemana is compared on that scale.
    const int hoy = ahora.date().dayOfWeek();
    const int segundos = HorarioEstandar::_parseTimeToSeconds(ahora.time().toString(QStringLiteral("HH:mm:ss")));
    for (const HorarioEstandar& horario : horarios) {
        if (horario.diaSemana != hoy) {
            continue;
        }
        const int apertura = HorarioEstandar::_parseTimeToSeconds(horario.horaApertura);
        const int cierre = HorarioEstandar::_parseTimeToSeconds(horario.horaCierre);
        if (apertura <= segundos && segundos <= cierre) {
            // One matching range is enough, so a day may have several.
            return true;
        }
    }
    return false;
}

} // namespace korvel::domain
