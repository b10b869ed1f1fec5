#include "app/domain/entities/horarios/excepcion_horario.h"

namespace korvel::domain {

bool ExcepcionHorario::aplicaAFecha(const QDateTime& fecha) const {
    const QDate dia = fecha.date();
    return dia >= fechaInicio.date() && dia <= fechaFin.date();
}

} // namespace korvel::domain
