#pragma once

#include "app/domain/entities/reportes/dashboard_resumen.h"
#include "app/domain/entities/reportes/reporte_producto_item.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// The dashboard's and reports' figures, read from backend procedures. Calls block and throw on failure.
class DashboardRepository {
public:
    virtual ~DashboardRepository() = default;

    // The day's totals since the start of the current day at UTC-6: a fleet's orders and earnings, a
    // business's sales over all its cuts (the cut no longer narrows them).
    virtual DashboardResumen getResumen(const QString& idNegocio, bool esFlotilla,
                                        const std::optional<QString>& idCorte) = 0;
    // `rango`: "1d", "1w", "1m" or "1y".
    virtual std::vector<PuntoGrafica> getDatosGrafica(const QDateTime& fechaFin, const QDateTime& fechaInicio,
                                                      const QString& idNegocio, const QString& rango) = 0;
    virtual ResumenUltimos30Dias getResumenUltimos30Dias(const QString& idNegocio) = 0;
    virtual std::vector<ReporteProductoItem>
    getReporteProductosVendidos(const QDateTime& fechaFin, const QDateTime& fechaInicio, const QString& idNegocio,
                                const std::optional<QStringList>& idsCategorias,
                                const std::optional<QStringList>& idsProductosExcluidos,
                                const std::optional<QStringList>& idsProductosIncluidos) = 0;
};

} // namespace korvel::domain
