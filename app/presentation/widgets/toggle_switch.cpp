#include "app/presentation/widgets/toggle_switch.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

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

QSize ToggleSwitch::sizeHint() const {
    return {52, 44};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintarInterruptor(p, QRectF(rect()), isChecked(), isEnabled(), _accent, hasFocus());
}

void pintarInterruptor(QPainter& p, const QRectF& caja, bool activo, bool habilitado, const QColor& acento, bool foco) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pista(caja.left() + 4, caja.top() + (caja.height() - 26) / 2.0, 44, 26);
    QColor fondo = activo ? acento : core::brand::neutralBorder;
    if (!habilitado) {
        fondo.setAlpha(110);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(pista, 13, 13);
    const qreal x = activo ? pista.right() - 23 : pista.left() + 3;
    p.setBrush(theme::color(theme::Rol::superficie));
    p.drawEllipse(QRectF(x, pista.top() + 3, 20, 20));
    if (foco) {
        p.setPen(QPen(acento, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pista.adjusted(-2, -2, 2, 2), 15, 15);
    }
    p.restore();
}

} // namespace korvel::ui
