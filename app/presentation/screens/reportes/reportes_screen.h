#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;

namespace korvel::ui {

class DashboardProvider;
class ReportesChartCard;
class ReportesMetricsSection;
class ReportesTopProductsCard;

// "Reportes y Métricas": the profit chart over a chosen range, the last 30 days' metrics and best sellers,
// and the entry to the product and partner report. Reads everything from the dashboard's state holder and
// writes nothing; two columns from 750 pixels wide, one below.
class ReportesScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnchoDosColumnas = 750;

    // `abrirReporte` opens the product report from the screen (its sheet, or the labelled placeholder).
    ReportesScreen(std::shared_ptr<DashboardProvider> dashboard, std::function<void(QWidget*)> abrirReporte,
                   QWidget* parent = nullptr);

    bool dosColumnas() const { return _dosColumnas; }
    ReportesChartCard* tarjetaGrafica() const { return _grafica; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void actualizar();
    void colocar(bool dosColumnas);
    void recargar();

    std::shared_ptr<DashboardProvider> _dashboard;
    std::function<void(QWidget*)> _abrirReporte;
    QStackedLayout* _cuerpo = nullptr;
    QWidget* _cargando = nullptr;
    QWidget* _vistaError = nullptr;
    QLabel* _textoError = nullptr;
    QScrollArea* _contenido = nullptr;
    QWidget* _lienzo = nullptr;
    QWidget* _entrada = nullptr;
    ReportesChartCard* _grafica = nullptr;
    ReportesMetricsSection* _metricas = nullptr;
    ReportesTopProductsCard* _top = nullptr;
    bool _dosColumnas = false;
    bool _colocado = false;
    bool _primeraCarga = false;
};

} // namespace korvel::ui
