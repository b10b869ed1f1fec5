/*
 * Paints PIN progress as a centred row of circles. The setters store the count, lock or size and
 * ask for a repaint; paintEvent then reads those fields and centres the row by sizeHint, so both
 * must keep the same spacing.
 */
#include "app/presentation/widgets/pin/pin_dots.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QPainter>

namespace korvel::ui {

PinDots::PinDots(int length, int dotSize, QWidget* parent)
    : QWidget(parent), _length(std::max(1, length)), _dotSize(dotSize) {
    setObjectName(QStringLiteral("PinDots"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PinDots::setFilled(int filled) {
    filled = std::clamp(filled, 0, _length);
    if (filled != _filled) {
        _filled = filled;
        update();
    }
}

void PinDots::setLocked(bool locked) {
    if (locked != _locked) {
        _locked = locked;
        update();
    }
}

void PinDots::setDotSize(int dotSize) {
    _dotSize = dotSize;
    updateGeometry();
    update();
}

QSize PinDots::sizeHint() const {
    const int gap = _dotSize;
    // Six dots of 18 with gaps of 18 give 108 + 90 + 4 = 202 wide and 22 high; the 4 leaves 2 px
    // at each edge.
    return {_length * _dotSize + (_length - 1) * gap + 4, _dotSize + 4};
}

void PinDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize hint = sizeHint();
    const double left = (width() - hint.width()) / 2.0 + 2;
    const double top = (height() - _dotSize) / 2.0;
    for (int i = 0; i < _length; ++i) {
        const QRectF dot(left + i * 2.0 * _dotSize, top, _dotSize, _dotSize);
        if (i < _filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(_locked ? core::brand::danger : core::brand::primary);
        } else {
            painter.setPen(QPen(theme::color(theme::Rol::bordeFuerte), 2));
            painter.setBrush(theme::color(theme::Rol::superficie));
        }
        // The ring's 2 px pen is centred on the outline, so the inset of 1 keeps it inside the
        // dot's square.
        painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
    }
}

} // namespace korvel::ui
