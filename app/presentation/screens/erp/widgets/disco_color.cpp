#include "app/presentation/screens/erp/widgets/disco_color.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/erp_icon_helper.h"

#include <QPainter>

namespace korvel::ui::erp {

using theme::Rol;

DiscoColor::DiscoColor(QString texto, QWidget* parent) : QAbstractButton(parent), _texto(std::move(texto)) {
    setCheckable(true);
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setToolTip(_texto);
}

void DiscoColor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(core::ErpIconHelper::parseColor(_texto));
    p.drawEllipse(caja);
    if (isChecked()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(theme::color(Rol::textoInverso), 3));
        p.drawEllipse(caja.adjusted(1.5, 1.5, -1.5, -1.5));
        core::MaterialIcon("check").paint(p, caja.adjusted(8, 8, -8, -8), theme::color(Rol::textoInverso));
    }
}

} // namespace korvel::ui::erp
