#pragma once

#include <QDateTime>
#include <QString>

namespace korvel::domain {

// One point of the ledger's cash-flow chart.
struct ErpPuntoFlujo {
    QDateTime fecha;
    // Axis label.
    QString etiqueta;
    double ingresos = 0.0;
    double egresos = 0.0;
};

} // namespace korvel::domain
