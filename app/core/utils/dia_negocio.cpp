#include "app/core/utils/dia_negocio.h"

namespace korvel::core::dia_negocio {

QDate fechaDe(const QDateTime& instante) {
    return instante.toUTC().addSecs(-kDesfaseSegundos).date();
}

QDateTime inicioDe(const QDate& fecha) {
    return QDateTime(fecha, QTime(0, 0), Qt::UTC).addSecs(kDesfaseSegundos);
}

QDateTime inicioDelDia(const QDateTime& instante) {
    return inicioDe(fechaDe(instante));
}

QDateTime finDe(const QDate& fecha) {
    return inicioDe(fecha.addDays(1));
}

} // namespace korvel::core::dia_negocio
