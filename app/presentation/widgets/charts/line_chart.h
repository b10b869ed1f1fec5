#pragma once

#include "app/presentation/widgets/charts/chart_geometry.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui::charts {

// An area-filled line chart of one series over evenly spaced x, scaled from 0 to the series' top value,
// with three labelled guide lines and no axes. Pressing and holding, or dragging sideways, selects the point
// nearest the pointer's x: a dashed marker, discs on the point and a tooltip follow it until the press ends.
// It repaints only when its series, colour, selection, theme or size change.
class LineChart : public QWidget {
    Q_OBJECT
public:
    static constexpr double kAltoTooltip = 52;

    // The two lines of a point's tooltip.
    using Etiquetas = std::function<std::pair<QString, QString>(int indice)>;

    explicit LineChart(QWidget* parent = nullptr);

    // A new series clears the selection.
    void setSerie(std::vector<double> valores);
    void setColor(const QColor& color);
    void setOscuro(bool oscuro);
    void setEtiquetas(Etiquetas etiquetas) { _etiquetas = std::move(etiquetas); }

    const std::vector<double>& valores() const { return _valores; }
    double tope() const { return _tope; }
    // Where each value is drawn at the present size.
    const std::vector<QPointF>& posiciones() const { return _posiciones; }
    std::optional<int> seleccionado() const { return _seleccion; }
    std::optional<QPointF> posicionToque() const { return _toque; }
    // The tooltip's box while a point is selected.
    std::optional<QRectF> cajaTooltipActual() const;
    QColor color() const { return _color; }

    QSize sizeHint() const override { return {320, 200}; }

signals:
    void seleccionCambiada(std::optional<int> indice);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void recalcular();
    void tocar(const QPointF& posicion);
    void soltar();
    void pintarTooltip(QPainter& p, int indice) const;

    std::vector<double> _valores;
    std::vector<QPointF> _posiciones;
    double _tope = 100;
    QColor _color;
    bool _oscuro = false;
    Etiquetas _etiquetas;

    // The press that may become a hold or a sideways drag.
    std::optional<QPointF> _presion;
    QTimer _sostener;
    std::optional<QPointF> _toque;
    std::optional<int> _seleccion;
};

} // namespace korvel::ui::charts
