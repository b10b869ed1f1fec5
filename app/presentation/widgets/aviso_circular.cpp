/*
 * Paints an icon centred on a filled circle, both in one accent colour, in a widget of fixed
 * square size.
 */
#include "app/presentation/widgets/aviso_circular.h"

#include <QPainter>

namespace korvel::ui {

AvisoCircular::AvisoCircular(core::MaterialIcon icono, theme::Rol acento, int diametro, int tamanoIcono,
                             QWidget* parent)
    : QWidget(parent), _icono(icono), _acento(acento), _tamanoIcono(tamanoIcono) {
    setObjectName(QStringLiteral("icono"));
    setFixedSize(diametro, diametro);
}

void AvisoCircular::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // An alpha of 31 out of 255 is the 12 % tint.
    p.setBrush(theme::color(_acento, 31));
    p.drawEllipse(rect());
    // Dividing by 2.0 keeps half pixels: a 35 icon in a 72 circle starts at 18.5.
    const QRectF caja((width() - _tamanoIcono) / 2.0, (height() - _tamanoIcono) / 2.0, _tamanoIcono, _tamanoIcono);
    _icono.paint(p, caja, theme::color(_acento));
}

} // namespace korvel::ui
