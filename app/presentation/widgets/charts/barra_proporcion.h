#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

namespace korvel::ui::charts {

// A share drawn as a rounded bar: a faint track the full width and, over it from the left, the fill to
// `fraccion` (kept within 0 to 1) in the bar's colour.
class BarraProporcion : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAlto = 8;

    explicit BarraProporcion(const QColor& color, QWidget* parent = nullptr);

    void setFraccion(double fraccion);
    double fraccion() const { return _fraccion; }
    QColor color() const { return _color; }
    // The filled part at a width of `ancho`; empty at 0.
    static QRectF relleno(double fraccion, double ancho, double alto = kAlto);

    QSize sizeHint() const override { return {120, kAlto}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color;
    double _fraccion = 0;
};

} // namespace korvel::ui::charts
