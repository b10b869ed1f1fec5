#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace korvel::domain {

// Sales of the current shift or day; the default (0, 0) is the empty summary.
struct DashboardResumen {
    double totalVentasHoy = 0.0;
    int pedidosHoy = 0;
};

// One point of the earnings chart.
struct PuntoGrafica {
    // Local time.
    QDateTime timestamp;
    double ganancia = 0.0;

    // "PuntoGrafica(timestamp: 2025-03-01 12:00:00.000, ganancia: 150.0)".
    QString toString() const;
};

// A best-selling product of a period.
struct TopProductoEstadistica {
    QString nombreProducto;
    double cantidad = 0.0;
    double monto = 0.0;
};

// Net income, number of sales and best sellers of the last 30 days.
struct ResumenUltimos30Dias {
    double ingresoNeto = 0.0;
    int numeroVentas = 0;
    std::vector<TopProductoEstadistica> topProductos;
};

// The element of a monthly statistics list that nothing fills yet; it holds no fields.
struct EstadisticaMensual {};

} // namespace korvel::domain
