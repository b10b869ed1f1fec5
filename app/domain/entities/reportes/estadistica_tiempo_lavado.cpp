/*
 * Turns a wash duration in seconds into short text, choosing seconds, minutes or hours by size.
 */
#include "app/domain/entities/reportes/estadistica_tiempo_lavado.h"

#include "app/core/utils/rounding.h"

#include <cmath>

namespace korvel::domain {

QString MetricaPeriodoLavado::tiempoLegible() const {
    return EstadisticaTiempoLavado::formatearDuracion(promedioSegundos);
}

QString EstadisticaTiempoLavado::formatearDuracion(double segundos) {
    // Rounding comes before the checks, so 0.4 becomes 0 and shows "--".
    const double redondeado = core::roundMoney(segundos, 0);
    // NaN and absurdly long durations have no readable form.
    if (!(redondeado > 0) || redondeado > 9.0e15) {
        return QStringLiteral("--");
    }
    const auto s = static_cast<qint64>(redondeado);
    // Leftover seconds are dropped: 119 gives "1 min".
    const qint64 m = s / 60;
    if (m == 0) {
        return QString::number(s) + QStringLiteral(" seg");
    }
    if (m < 60) {
        return QString::number(m) + QStringLiteral(" min");
    }
    const qint64 h = m / 60;
    // For 3725 seconds, m is 62, h is 1 and r is 2: "1 h 2 min".
    const qint64 r = m - 60 * h;
    if (r == 0) {
        return QString::number(h) + QStringLiteral(" h");
    }
    return QString::number(h) + QStringLiteral(" h ") + QString::number(r) + QStringLiteral(" min");
}

} // namespace korvel::domain
