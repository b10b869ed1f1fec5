/*
 * Draws the round supplier avatar into a transparent square pixmap and builds the scroll bar style
 * from two strengths of the inverse text colour.
 */
#include "app/presentation/screens/erp/proveedores/proveedor_avatar.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/erp_icon_helper.h"

#include <QPainter>

namespace korvel::ui::erp {

QPixmap avatarProveedor(const QString& color, const QString& icono, int lado) {
    QPixmap px(lado, lado);
    // A new pixmap's pixels are undefined, so without this fill the corners outside the disc could
    // show rubbish.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tinta = core::ErpIconHelper::parseColor(color);
    QColor fondo = tinta;
    fondo.setAlphaF(0.25F);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawEllipse(QRectF(0, 0, lado, lado));
    // A quarter on each side: a 40 px avatar gets a 20 px icon.
    const qreal margen = lado * 0.25;
    core::ErpIconHelper::getIcon(icono).paint(p, QRectF(margen, margen, lado - 2 * margen, lado - 2 * margen), tinta);
    return px;
}

QString hojaBarrasConsola() {
    return theme::hojaBarrasDesplazamiento(theme::hoja("@textoInverso(50)"), theme::hoja("@textoInverso(100)"));
}

} // namespace korvel::ui::erp
