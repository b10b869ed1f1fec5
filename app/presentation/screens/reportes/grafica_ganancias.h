#pragma once

#include "app/domain/entities/reportes/dashboard_resumen.h"

#include <QWidget>

#include <vector>

class QStackedLayout;
class QLabel;

namespace korvel::ui::charts {
class LineChart;
}

namespace korvel::ui {

// The profit chart of a range: the line chart of the points' earnings, blue when the last point is not below
// the first and red otherwise, its tooltip the point's time (by range) and earnings; "Sin datos para graficar"
// without points.
class GraficaGananciasInteractiva : public QWidget {
    Q_OBJECT
public:
    explicit GraficaGananciasInteractiva(QWidget* parent = nullptr);

    // Another list (not only other contents) clears the selection.
    void setPuntos(const std::vector<domain::PuntoGrafica>& puntos, const QString& rango);
    charts::LineChart* grafica() const { return _grafica; }

private:
    std::vector<domain::PuntoGrafica> _puntos;
    QString _rango;
    QStackedLayout* _pila = nullptr;
    QLabel* _vacio = nullptr;
    charts::LineChart* _grafica = nullptr;
};

} // namespace korvel::ui
