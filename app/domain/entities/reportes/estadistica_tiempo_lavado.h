#pragma once

#include <QString>

namespace korvel::domain {

// The car washes of one period; the default (0 washes, 0 s) stands for a period without data.
struct MetricaPeriodoLavado {
    int totalLavados = 0;
    double promedioSegundos = 0.0;

    QString tiempoLegible() const;
};

// Car-wash timing statistics of a business.
struct EstadisticaTiempoLavado {
    MetricaPeriodoLavado dia;
    MetricaPeriodoLavado semana;
    MetricaPeriodoLavado mes;
    MetricaPeriodoLavado seisMeses;

    // Seconds (rounded half away from zero) as "--", "45 seg", "59 min", "1 h" or "1 h 5 min".
    static QString formatearDuracion(double segundos);
};

} // namespace korvel::domain
