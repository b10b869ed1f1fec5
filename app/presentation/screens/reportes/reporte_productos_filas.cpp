/*
 * Fills a list model with the product report's rows and paints each as a rounded box with a
 * quantity badge, two lines of text and a total. llenarFilas formats the texts once and stores
 * them under the delegate's roles; paint reads them back from the index. The two must agree on
 * those roles, as a role left unset paints as empty text.
 */
#include "app/presentation/screens/reportes/reporte_productos_filas.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/reportes/reportes_formato.h"

#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>

namespace korvel::ui {

using theme::Rol;

// Replaces the model's contents rather than adding to them, and rows keep the order of `filas`.
void llenarFilas(QStandardItemModel& modelo, const std::vector<domain::ReporteProductoItem>& filas) {
    modelo.clear();
    for (const auto& f : filas) {
        auto* item = new QStandardItem(f.nombreProducto);
        item->setData(reportes::formatCantidad(f.cantidadTotal) + QLatin1Char('x'), FilaReporteDelegate::kRolCantidad);
        item->setData(f.nombreCategoria + QStringLiteral("  •  P. Prom: ") + core::formatMoney(f.precioPromedio),
                      FilaReporteDelegate::kRolDetalle);
        item->setData(core::formatMoney(f.totalGenerado), FilaReporteDelegate::kRolTotal);
        // Enabled alone leaves out selecting and editing, so a row is for display only.
        item->setFlags(Qt::ItemIsEnabled);
        // The model takes ownership of the item, which is why it is never deleted here.
        modelo.appendRow(item);
    }
}

// Badge and total are measured first, and the name and detail share what is left between them. The
// painter is shared among rows, so its state is restored at the end.
void FilaReporteDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(option.rect).adjusted(2, 3, -2, -3);
    QPainterPath fondo;
    fondo.addRoundedRect(caja, 10, 10);
    p->fillPath(fondo, theme::color(Rol::superficie));
    p->setPen(QPen(theme::color(Rol::borde), 1));
    p->drawPath(fondo);

    const QFont fuenteInsignia = core::AppFonts::font(12, core::FontWeight::bold);
    const QString cantidad = index.data(kRolCantidad).toString();
    // 44 keeps short quantities in badges of equal width: a 20 pixel text would need 36 and still
    // gets 44, while a 40 pixel one grows the badge to 56.
    const int anchoInsignia = std::max(44, QFontMetrics(fuenteInsignia).horizontalAdvance(cantidad) + 16);
    const QRectF insignia(caja.left() + 10, caja.center().y() - 16, anchoInsignia, 32);
    QPainterPath ruta;
    ruta.addRoundedRect(insignia, 8, 8);
    p->fillPath(ruta, theme::color(Rol::primarioFondo));
    p->setFont(fuenteInsignia);
    p->setPen(theme::color(Rol::primario));
    p->drawText(insignia, Qt::AlignCenter, cantidad);

    const QFont fuenteTotal = core::AppFonts::font(14, core::FontWeight::bold);
    const QString total = index.data(kRolTotal).toString();
    const int anchoTotal = QFontMetrics(fuenteTotal).horizontalAdvance(total) + 4;
    const QRectF zonaTotal(caja.right() - 12 - anchoTotal, caja.top(), anchoTotal, caja.height());
    p->setFont(fuenteTotal);
    p->setPen(theme::color(Rol::textoPrincipal));
    p->drawText(zonaTotal, Qt::AlignRight | Qt::AlignVCenter, total);

    const qreal x = insignia.right() + 12;
    // In a 320 wide row at x 0 the box runs from 2 to 318. With a 44 wide badge ending at 56 and a
    // total zone of 60 starting at 246, x is 68 and the width left is 246 - 12 - 68 = 166. Longer
    // texts are cut with an ellipsis to this width.
    const qreal ancho = zonaTotal.left() - 12 - x;
    const QFont fuenteNombre = core::AppFonts::font(13, core::FontWeight::semiBold);
    const QFont fuenteDetalle = core::AppFonts::font(11, core::FontWeight::regular);
    // The pen is still the one set for the total, so the name shares its colour; reordering these
    // blocks would change it.
    p->setFont(fuenteNombre);
    p->drawText(QRectF(x, caja.top() + 8, ancho, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(fuenteNombre)
                    .elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, static_cast<int>(ancho)));
    p->setFont(fuenteDetalle);
    p->setPen(theme::color(Rol::textoSecundario));
    p->drawText(QRectF(x, caja.top() + 30, ancho, 18), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(fuenteDetalle)
                    .elidedText(index.data(kRolDetalle).toString(), Qt::ElideRight, static_cast<int>(ancho)));
    p->restore();
}

// The fixed 62 leaves a 56 high box after the 3 pixel margins, and the detail line ends 48 below
// its top. The width of 320 stands in while the view has given none.
QSize FilaReporteDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width() > 0 ? option.rect.width() : 320, 62};
}

} // namespace korvel::ui
