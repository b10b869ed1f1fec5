/*
 * Holds two series, a drawing mode and a selected index, and leaves the drawing and the hit test
 * to the plane's code. Presses and drags go through one touch function, which stores the index,
 * gives haptic feedback, signals and repaints, in that order.
 */
#include "app/presentation/widgets/charts/grafica_dos_series.h"

#include "app/presentation/widgets/haptics.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvel::ui::charts {

GraficaDosSeries::GraficaDosSeries(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GraficaDosSeries"));
}

void GraficaDosSeries::setDatos(DatosDosSeries datos) {
    // Data equal to the present series returns early, so a caller may set it again freely without
    // causing a repaint.
    if (datos.a == _datos.a && datos.b == _datos.b && datos.etiquetas == _datos.etiquetas) {
        return;
    }
    _datos = std::move(datos);
    update();
}

void GraficaDosSeries::setBarras(bool barras) {
    if (barras != _barras) {
        _barras = barras;
        update();
    }
}

std::optional<int> GraficaDosSeries::seleccionVisible() const {
    if (_seleccion && *_seleccion < puntos()) {
        return _seleccion;
    }
    return std::nullopt;
}

void GraficaDosSeries::tocar(double x) {
    const auto nuevo = PlanoDosSeries::indiceEn(x, width(), puntos());
    // A drag that stays nearest the same point ends here, so the haptic and the signal come once
    // per change of point, not once per mouse move.
    if (!nuevo || nuevo == _seleccion) {
        return;
    }
    _seleccion = nuevo;
    Haptics::selection();
    emit seleccionCambiada(_seleccion);
    update();
}

void GraficaDosSeries::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || puntos() == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    _presionado = true;
    tocar(event->position().x());
    event->accept();
}

void GraficaDosSeries::mouseMoveEvent(QMouseEvent* event) {
    // Moves count only after a left press that found points; others take the base class's
    // handling.
    if (!_presionado) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    tocar(event->position().x());
    event->accept();
}

void GraficaDosSeries::mouseReleaseEvent(QMouseEvent* event) {
    _presionado = false;
    QWidget::mouseReleaseEvent(event);
}

void GraficaDosSeries::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The raw selection is passed, even when past the end; pintarDosSeries checks its range before
    // it draws the marker.
    pintarDosSeries(p, QSizeF(size()), _datos, _barras, _seleccion);
}

} // namespace korvel::ui::charts
