#include "app/domain/entities/horarios/horario_estandar.h"

#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/hora_del_dia.h"

namespace korvel::domain {

int HorarioEstandar::_parseTimeToSeconds(const QString& hora) {
    const PartesHora partes = partesHora(hora);
    const auto minutos = partes.minutosDelDia();
    if (!minutos || (partes.piezas > 2 && !partes.segundos)) {
        throw core::FormatError(QStringLiteral("Hora inválida: ") + hora);
    }
    return *minutos * 60 + partes.segundos.value_or(0);
}

} // namespace korvel::domain
