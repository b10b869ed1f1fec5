/*
 * Renders a chart point as readable text, with milliseconds in the time and the shortest form of
 * the amount.
 */
#include "app/domain/entities/reportes/dashboard_resumen.h"

#include "app/core/utils/formatters.h"

namespace korvel::domain {

QString PuntoGrafica::toString() const {
    QString instante = timestamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Only a UTC time is marked; a local one has no suffix.
    if (timestamp.timeSpec() == Qt::UTC) {
        instante += QLatin1Char('Z');
    }
    return QStringLiteral("PuntoGrafica(timestamp: ") + instante + QStringLiteral(", ganancia: ") +
           core::formatShortestReal(ganancia) + QLatin1Char(')');
}

} // namespace korvel::domain
