#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class QAbstractScrollArea;

namespace korvel::ui {

// Scroll speed in logical pixels per frame for a pointer `distancia` below (positive) or above the anchor:
// nothing within 12, then a tenth of the distance past it, capped at 45.
double velocidadAutoScroll(double distancia);
// The offset after one frame at `velocidad`, kept within 0..maximo; none when it would not move.
std::optional<double> siguienteOffsetAutoScroll(double actual, double velocidad, double maximo);

// Middle-click autoscroll around a vertically scrolling view: a middle press sets an anchor and the
// pointer's distance from it scrolls the view every frame until a further press, a click or Escape. The
// cursor is hidden while it runs and a marker shows the anchor and the direction.
class MiddleClickAutoScroll : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 16;

    // Takes `vista` into itself.
    explicit MiddleClickAutoScroll(QAbstractScrollArea* vista, QWidget* parent = nullptr);

    bool activo() const { return _activo; }
    QPoint ancla() const { return _ancla; }
    // Runs one frame now (what the frame timer calls).
    void tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Capa;

    void iniciar(QPoint punto);
    void detener();

    QPointer<QAbstractScrollArea> _vista;
    Capa* _capa = nullptr;
    QTimer _ticker;
    bool _activo = false;
    QPoint _ancla;
    QPoint _actual;
    double _offset = 0;
};

} // namespace korvel::ui
