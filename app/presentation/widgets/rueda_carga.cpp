/*
 * Draws a three-quarter arc whose start angle a timer advances. The timer runs between showEvent()
 * and hideEvent(), so a hidden wheel causes no repaints.
 */
#include "app/presentation/widgets/rueda_carga.h"

#include <QPainter>
#include <QTimer>

namespace korvel::ui {

RuedaCarga::RuedaCarga(const QColor& color, int lado, QWidget* parent)
    : QWidget(parent), _color(color), _timer(new QTimer(this)) {
    setObjectName(QStringLiteral("ruedaCarga"));
    setFixedSize(lado, lado);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _timer->setInterval(40);
    connect(_timer, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees at 40 ms make a turn in about half a second.
        _angulo = (_angulo + 30) % 360;
        update();
    });
}

void RuedaCarga::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(_color, 2.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QRectF caja = QRectF(rect()).adjusted(2, 2, -2, -2);
    // Qt counts sixteenths of a degree, anticlockwise; the negative start makes the arc turn
    // clockwise.
    p.drawArc(caja, -_angulo * 16, 270 * 16);
}

void RuedaCarga::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _timer->start();
}

void RuedaCarga::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _timer->stop();
}

} // namespace korvel::ui
