/*
 * Paints a filled rounded box and lays a dashed outline over it from a cached pixmap. Each paint
 * asks `borde` for the outline, which compares the current look with the one it was last drawn for
 * and strokes again on a difference.
 */
#include "app/presentation/widgets/dashed_border_box.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {
constexpr qreal kTrazo = 1.6;
}

DashedBorderBox::DashedBorderBox(QWidget* child, const QColor& fill, int padding, const QColor& border, qreal radius,
                                 QWidget* parent)
    : QWidget(parent), _child(child), _fill(fill), _border(border), _radius(radius) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(padding, padding, padding, padding);
    // The layout makes the child a child of this box, which then deletes it. A null child leaves
    // an empty box.
    if (child != nullptr) {
        v->addWidget(child);
    }
}

void DashedBorderBox::setFill(const QColor& fill) {
    _fill = fill;
    update();
}

void DashedBorderBox::setBorder(const QColor& border) {
    _border = border;
    update();
}

void DashedBorderBox::setRadius(qreal radius) {
    _radius = radius;
    update();
}

const QPixmap& DashedBorderBox::borde() {
    const qreal dpr = devicePixelRatioF();
    // The pixel ratio counts too, so moving to a screen with another scale redraws the outline
    // sharply.
    if (_cacheSize == size() && _cacheColor == _border && _cacheRadius == _radius && !_cache.isNull() &&
        _cache.devicePixelRatio() == dpr) {
        return _cache;
    }
    ++_trazos;
    // Sized in device pixels: a 200 by 80 box at ratio 2 gets 400 by 160, while drawing stays in
    // widget units.
    _cache = QPixmap(size() * dpr);
    _cache.setDevicePixelRatio(dpr);
    _cache.fill(Qt::transparent);
    QPainter p(&_cache);
    p.setRenderHint(QPainter::Antialiasing);
    // The pattern comes to 3.75 and 2.5 pen widths; flat caps keep the dashes from growing into
    // the gaps.
    QPen pen(_border, kTrazo);
    // Dash lengths are in units of the pen width.
    pen.setDashPattern({6.0 / kTrazo, 4.0 / kTrazo});
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Inset by half the stroke, 0.8, so its outer half is not clipped; the fill uses the same
    // rectangle.
    const QRectF r = QRectF(rect()).adjusted(kTrazo / 2, kTrazo / 2, -kTrazo / 2, -kTrazo / 2);
    p.drawRoundedRect(r, _radius, _radius);
    _cacheSize = size();
    _cacheColor = _border;
    _cacheRadius = _radius;
    return _cache;
}

void DashedBorderBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(kTrazo / 2, kTrazo / 2, -kTrazo / 2, -kTrazo / 2), _radius, _radius);
    p.drawPixmap(0, 0, borde());
}

} // namespace korvel::ui
