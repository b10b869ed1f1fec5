/*
 * Paints a catalogue card's thumbnail and text pills straight onto a QPainter the caller supplies,
 * with no widgets involved. Both functions save and restore the painter, so the clip, font, pen
 * and brush set here don't leak into the rest of the card.
 */
#include "app/presentation/screens/catalogo/widgets/catalogo_pintura.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/catalogo/product_palette.h"
#include "app/presentation/widgets/gradient_thumb.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace korvel::ui::catalogo_pintura {

void miniatura(QPainter& p, const QRectF& caja, const QString& nombre, const QString& semilla, const QImage& imagen,
               double radio) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(caja, radio, radio);
    p.setClipPath(forma);
    if (!imagen.isNull()) {
        // Cover: the picture's middle fills the tile.
        const QSizeF escala = QSizeF(imagen.size()).scaled(caja.size(), Qt::KeepAspectRatioByExpanding);
        // The scaled picture covers the tile and may overflow it on one axis: 200x100 in a 50x50
        // tile becomes 100x50, shifted 25 left, and the rounded clip cuts both sides.
        const QRectF destino(caja.center().x() - escala.width() / 2, caja.center().y() - escala.height() / 2,
                             escala.width(), escala.height());
        p.drawImage(destino, imagen);
    } else {
        QLinearGradient fondo(caja.topLeft(), caja.bottomRight());
        fondo.setStops(ProductPalette::gradientStopsFor(semilla));
        p.fillPath(forma, fondo);
        // Initials scale with the tile but stop shrinking at 10: a 52 high tile gives 17.68.
        QFont f = core::AppFonts::font(std::max(10.0, caja.height() * 0.34), core::FontWeight::extraBold);
        p.setFont(f);
        p.setPen(theme::color(theme::Rol::textoInverso));
        p.drawText(caja, Qt::AlignCenter, GradientThumb::initialsOf(nombre));
    }
    p.restore();
}

double pildora(QPainter& p, double x, double centroY, const QString& texto, const QColor& color, const QColor& fondo) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = core::AppFonts::font(11, core::FontWeight::bold);
    p.setFont(f);
    const QFontMetricsF m(f);
    // The 14 extra leaves 7 on each side; the returned width includes it, but no gap before the
    // next pill.
    const double ancho = m.horizontalAdvance(texto) + 14;
    const QRectF caja(x, centroY - 9, ancho, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(caja, 9, 9);
    p.setPen(color);
    p.drawText(caja, Qt::AlignCenter, texto);
    p.restore();
    return ancho;
}

} // namespace korvel::ui::catalogo_pintura
