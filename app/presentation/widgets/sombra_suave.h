#pragma once

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QWidget>

class QPainter;

namespace korvel::ui {

// How a shadow under an opaque rounded widget looks, in the terms of QGraphicsDropShadowEffect.
struct EstiloSombra {
    qreal desenfoque = 0;   // the effect's blur radius
    QPointF desplazamiento; // the effect's offset
    QColor color;
    qreal radioEsquina = 0; // the widget's corner radius

    bool operator==(const EstiloSombra& otra) const = default;
};

// How far the shadow reaches past the widget's rectangle on each side.
QMargins alcanceSombra(const EstiloSombra& estilo);

// Paints the shadow of an opaque rounded rectangle `caja` (painter coordinates) the way
// QGraphicsDropShadowEffect blurs it, from a small blurred model kept per look and cut in nine slices: the
// effect renders the widget offscreen and blurs its whole size again at every paint, this blurs once and
// then only copies.
void pintarSombra(QPainter& painter, const QRect& caja, const EstiloSombra& estilo, qreal razonPixeles);

// A shadow under one opaque rounded widget, in place of a QGraphicsDropShadowEffect on it: a sibling
// stacked right below it that follows its place, size and visibility and lets every click through.
class SombraSuave : public QWidget {
public:
    SombraSuave(QWidget* objetivo, const EstiloSombra& estilo);

    const EstiloSombra& estilo() const { return _estilo; }
    void setColor(const QColor& color);

protected:
    bool eventFilter(QObject* observado, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void seguir();

    QWidget* _objetivo;
    EstiloSombra _estilo;
};

} // namespace korvel::ui
