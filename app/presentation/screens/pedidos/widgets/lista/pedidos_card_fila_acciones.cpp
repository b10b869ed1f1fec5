/*
 * Splits an order's actions into one primary chip and a menu, works out where the chips go, paints
 * them and tells which one a point falls on. The steps feed each other: filaAcciones gives the
 * content, disponerFila turns it into rectangles, and painting and hit-testing both read those.
 * Chip widths come from measured text, so layout and painting must be given the same base font.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_fila_acciones.h"

#include "app/core/theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace korvel::ui::pedidos_card {

namespace {

constexpr qreal kAltoChip = 28;
constexpr qreal kIcono = 16;
constexpr qreal kRelleno = 10;
const QString kMas = QStringLiteral("Más");

QFont fuenteChip(const QFont& base) {
    QFont f = base;
    f.setPixelSize(12);
    f.setWeight(QFont::Bold);
    return f;
}

qreal anchoChip(const QString& texto, const QFont& base) {
    // Padding, icon, gap, text, padding: a label 50 wide gives 10 + 16 + 6 + 50 + 10 = 92.
    return kRelleno + kIcono + 6 + QFontMetricsF(fuenteChip(base)).horizontalAdvance(texto) + kRelleno;
}

void chip(QPainter& p, const QRectF& r, const core::MaterialIcon& icono, const QString& texto, const QColor& fondo,
          const QColor& borde, const QColor& acento, const QFont& base) {
    QPainterPath forma;
    forma.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(QPen(borde, 1));
    p.setBrush(fondo);
    p.drawPath(forma);
    const QRectF areaIcono(r.left() + kRelleno, r.center().y() - kIcono / 2, kIcono, kIcono);
    icono.paint(p, areaIcono, acento);
    p.setFont(fuenteChip(base));
    p.setPen(acento);
    // One unit wider than the measured label (51 for a text of 50), so rounding does not cut its
    // last letter.
    p.drawText(QRectF(areaIcono.right() + 6, r.top(), r.right() - areaIcono.right() - 6 - kRelleno + 1, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, texto);
}

} // namespace

FilaAcciones filaAcciones(const domain::Venta& venta, std::optional<domain::UserRole> rol) {
    FilaAcciones fila;
    const auto acciones = construirAcciones(venta, rol);
    const auto primaria = accionPrimaria(acciones, rol);
    for (size_t i = 0; i < acciones.size(); ++i) {
        if (primaria && i == *primaria) {
            fila.primaria = acciones[i];
        } else {
            fila.menu.push_back(acciones[i]);
        }
    }
    return fila;
}

DisposicionFila disponerFila(const FilaAcciones& fila, qreal x, qreal y, qreal ancho, const QFont& base) {
    DisposicionFila d;
    // Centres the chip in the row: (36 - 28) / 2 leaves 4 above and 4 below.
    const qreal arriba = y + (kAltoFilaAcciones - kAltoChip) / 2;
    qreal derecha = x + ancho;
    // "Más" is placed first because it keeps its full width and the primary chip gets what is
    // left. With x 0, width 200 and "Más" 60 wide, the primary chip may reach 132, even if its
    // label asks for 150.
    if (!fila.menu.empty()) {
        const qreal w = anchoChip(kMas, base);
        d.mas = QRectF(derecha - w, arriba, w, kAltoChip);
        derecha = d.mas->left() - 8;
    }
    if (fila.primaria) {
        d.primaria = QRectF(x, arriba, std::min(anchoChip(fila.primaria->etiqueta, base), derecha - x), kAltoChip);
    }
    return d;
}

void pintarFila(QPainter& p, const FilaAcciones& fila, const DisposicionFila& d, const QFont& base) {
    if (fila.primaria && d.primaria) {
        const auto& a = *fila.primaria;
        chip(p, *d.primaria, a.icono, a.etiqueta, a.fondo, a.borde, a.acento, base);
    }
    if (d.mas) {
        chip(p, *d.mas, core::MaterialIcon("more_horiz"), kMas, core::brand::neutralFill, core::brand::neutralBorder,
             core::brand::textSecondary, base);
    }
}

// A point in the gap between the chips, or above or below them, gives nullopt.
std::optional<BotonFila> botonFilaEn(const DisposicionFila& d, const QPointF& punto) {
    if (d.primaria && d.primaria->contains(punto)) {
        return BotonFila::primaria;
    }
    if (d.mas && d.mas->contains(punto)) {
        return BotonFila::mas;
    }
    return std::nullopt;
}

} // namespace korvel::ui::pedidos_card
