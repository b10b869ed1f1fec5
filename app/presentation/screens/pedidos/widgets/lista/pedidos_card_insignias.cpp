/*
 * Lays out and paints the rounded badges of an order card in two passes joined by a list of
 * rectangles. The layout pass measures each text and reports any extra height; the paint pass
 * draws badge n in rectangle n. Both must receive the same badges, in the same order, and the same
 * base font, or texts and boxes stop matching.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_insignias.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace korvel::ui::pedidos_card {

namespace {

constexpr qreal kAlto = 20;
constexpr qreal kEspacio = 6;

QFont fuenteInsignia(const QFont& base) {
    QFont f = base;
    f.setPixelSize(11);
    f.setWeight(QFont::Bold);
    return f;
}

} // namespace

DisposicionInsignias disponerInsignias(const std::vector<Insignia>& fila, qreal x, qreal finTexto, qreal derecha,
                                       qreal y, const QFont& base) {
    DisposicionInsignias d;
    if (fila.empty()) {
        return d;
    }
    const QFontMetricsF m(fuenteInsignia(base));
    const qreal linea = std::max(derecha - x, qreal(1));
    std::vector<qreal> anchos;
    qreal total = 0;
    for (const auto& i : fila) {
        // The 34 covers the 24 before the text and 8 after it used in painting, plus 2 spare so a
        // full text is not elided. A badge wider than the line is cut to the line.
        anchos.push_back(std::min(m.horizontalAdvance(i.texto) + 34, linea));
        total += anchos.back() + (anchos.size() > 1 ? kEspacio : 0);
    }
    // With x 10, text ending at 100 and right edge 300, badges start no earlier than 112, so up to
    // 188 fits.
    const qreal desde = finTexto > x ? finTexto + 2 * kEspacio : x;
    if (desde + total <= derecha) {
        // Right-aligned at the end of the line.
        qreal cx = derecha - total;
        for (const qreal w : anchos) {
            d.donde.emplace_back(cx, y - 2, w, kAlto);
            cx += w + kEspacio;
        }
        return d;
    }
    qreal cx = x;
    qreal cy = y + kAltoLineaInsignias;
    d.bajada = kAltoLineaInsignias;
    for (const qreal w : anchos) {
        // The first badge of a line never wraps, which avoids leaving an empty line above it.
        if (cx > x && cx + w > derecha) {
            cx = x;
            cy += kAltoLineaInsignias;
            d.bajada += kAltoLineaInsignias;
        }
        d.donde.emplace_back(cx, cy - 2, w, kAlto);
        cx += w + kEspacio;
    }
    return d;
}

void pintarInsignias(QPainter& p, const std::vector<Insignia>& fila, const DisposicionInsignias& d, const QFont& base) {
    const QFont f = fuenteInsignia(base);
    const QFontMetricsF m(f);
    p.setFont(f);
    for (size_t n = 0; n < fila.size() && n < d.donde.size(); ++n) {
        const auto& i = fila[n];
        const QRectF& r = d.donde[n];
        p.setPen(QPen(i.borde, 1));
        p.setBrush(i.fondo);
        p.drawRoundedRect(r, 10, 10);
        i.icono.paint(p, QRectF(r.left() + 7, r.top() + 3, 14, 14), i.colorIcono);
        p.setPen(i.color);
        const QString cabe = m.elidedText(i.texto, Qt::ElideRight, r.right() - 8 - (r.left() + 24));
        p.drawText(QPointF(r.left() + 24, r.top() + 3 + m.ascent()), cabe);
    }
}

} // namespace korvel::ui::pedidos_card
