#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <functional>

namespace korvel::ui {

// A viewer that pans and zooms one picture widget: the wheel zooms about the pointer, a drag pans, a pinch
// (touch screen or touchpad) zooms, a double click goes back to the fitted picture. The picture never leaves
// the view: zoomed in, its edges stay at or beyond the view's; at the fitted size it is centred.
class VisorZoom : public QWidget {
public:
    static constexpr double kEscalaMaxima = 5.0;

    // `contenido` shows the picture fitted inside its own rectangle (contain); the viewer owns it and sizes it.
    // `tamanoNatural` gives the picture's size when known (an empty size until it has loaded).
    VisorZoom(QWidget* contenido, std::function<QSize()> tamanoNatural, QWidget* parent = nullptr);

    double escala() const { return _escala; }
    QPointF desplazamiento() const { return _desplazamiento; }
    // Where the picture itself is drawn now, in the viewer's coordinates.
    QRectF rectanguloImagen() const;
    QWidget* contenido() const { return _contenido; }

    // Zooms by `factor` keeping the point `ancla` (viewer coordinates) where it is.
    void zoomEn(double factor, QPointF ancla);
    void ajustar();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRectF rectanguloAjustado() const;
    void acotar();
    void colocar();

    QWidget* _contenido;
    std::function<QSize()> _tamanoNatural;
    double _escala = 1.0;
    QPointF _desplazamiento;
    QPointF _ultimo;
    bool _arrastrando = false;
};

} // namespace korvel::ui
