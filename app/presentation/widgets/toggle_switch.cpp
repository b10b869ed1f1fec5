/*
 * Leaves the checked state, clicks and keys to QAbstractButton and paints from that state at each
 * repaint, so the accent colour is the only data kept here.
 */
#include "app/presentation/widgets/toggle_switch.h"

#include "app/core/theme/app_theme.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QPainter>

namespace korvel::ui {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent), _accent(core::brand::primary) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::setAccent(const QColor& accent) {
    _accent = accent;
    update();
}

// With the fixed size policy, layouts give the switch exactly this size.
QSize ToggleSwitch::sizeHint() const {
    return {52, 44};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintura::interruptor(p, QRectF(rect()), isChecked(), _accent, isEnabled(), hasFocus());
}

} // namespace korvel::ui
