/*
 * Splits mouse releases on a list row between the menu button and a hook for subclasses, using
 * geometry worked out from the row's rectangle alone.
 */
#include "app/presentation/widgets/delegado_tarjeta_consola.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QMouseEvent>

namespace korvel::ui {

using namespace tarjeta_consola;

QRect DelegadoTarjetaConsola::tarjetaDe(const QRect& fila) {
    return fila.adjusted(kMargenLado, kMargenFila, -kMargenLado, -kMargenFila);
}

QRect DelegadoTarjetaConsola::rectMenu(const QRect& fila) {
    const QRect tarjeta = tarjetaDe(fila);
    // QRect::right() is the last pixel inside, not left plus width. For a row 400 wide at the
    // origin the card spans x 16 to 383 and starts at y 6, so the button lands at (344, 13).
    return {tarjeta.right() - kRelleno / 2 - kMenu, tarjeta.top() + kRelleno / 2, kMenu, kMenu};
}

void DelegadoTarjetaConsola::pintarMenu(QPainter& p, const QRect& fila) {
    core::MaterialIcon("more_vert")
        .paint(p, QRectF(rectMenu(fila)).adjusted(6, 6, -6, -6), theme::color(theme::Rol::textoTenue));
}

bool DelegadoTarjetaConsola::pulsada(const QModelIndex&, const QRect&, const QPoint&) {
    return false;
}

bool DelegadoTarjetaConsola::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* raton = static_cast<QMouseEvent*>(event);
        const QPoint punto = raton->position().toPoint();
        // The menu button is tested first, so `pulsada` is not asked about a click on it; a click
        // taken by either skips the base class.
        if (raton->button() == Qt::LeftButton && rectMenu(option.rect).contains(punto)) {
            emit menuPedido(index.row(), raton->globalPosition().toPoint());
            return true;
        }
        if (raton->button() == Qt::LeftButton && pulsada(index, option.rect, punto)) {
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace korvel::ui
