#pragma once

#include "app/domain/entities/reportes/dashboard_resumen.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace korvel::ui {

class DashboardProvider;
class GraficaGananciasInteractiva;

// The profit chart's card: heading and range subtitle, the total of the points in whole pesos, the five
// range segments and the chart area (progress, the error in red, "Sin ventas en este periodo" or the chart).
class ReportesChartCard : public QFrame {
    Q_OBJECT
public:
    explicit ReportesChartCard(std::shared_ptr<DashboardProvider> dashboard, QWidget* parent = nullptr);
    // Reads the state holder again; the chart is given its points only when they were replaced.
    void actualizar();
    GraficaGananciasInteractiva* grafica() const { return _grafica; }

private:
    std::shared_ptr<DashboardProvider> _dashboard;
    QLabel* _subtitulo = nullptr;
    QLabel* _total = nullptr;
    std::vector<QPushButton*> _segmentos;
    QStackedLayout* _area = nullptr;
    QWidget* _cargando = nullptr;
    QLabel* _error = nullptr;
    QLabel* _sinVentas = nullptr;
    GraficaGananciasInteractiva* _grafica = nullptr;
    quint64 _version = ~quint64{0};
};

// "Métricas de los últimos 30 días": net income, sales and average ticket; one under another when wide, the
// first two side by side when narrow.
class ReportesMetricsSection : public QWidget {
    Q_OBJECT
public:
    explicit ReportesMetricsSection(QWidget* parent = nullptr);
    void setDatos(const domain::ResumenUltimos30Dias& resumen, bool ancho);

private:
    QGridLayout* _rejilla = nullptr;
    QWidget* _ingreso = nullptr;
    QWidget* _ventas = nullptr;
    QWidget* _ticket = nullptr;
};

// "Productos más vendidos": one row per product, in the order given, with its position's medal colour.
class ReportesTopProductsCard : public QFrame {
    Q_OBJECT
public:
    explicit ReportesTopProductsCard(QWidget* parent = nullptr);
    void setProductos(const std::vector<domain::TopProductoEstadistica>& productos);

private:
    QVBoxLayout* _filas = nullptr;
};

// The entry to the product and partner report.
QFrame* crearTarjetaReporteProductos(std::function<void()> alTocar, QWidget* parent = nullptr);

} // namespace korvel::ui
