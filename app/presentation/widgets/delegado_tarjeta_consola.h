#pragma once

#include <QStyledItemDelegate>

namespace korvel::ui {

// The measures every card of a console list shares (the painters use them unqualified).
namespace tarjeta_consola {
inline constexpr int kMargenFila = 6; // above and below each card
inline constexpr int kMargenLado = 16;
inline constexpr int kRelleno = 14;
inline constexpr int kMenu = 32; // the menu button's side
} // namespace tarjeta_consola

// A card of a console list: inset kMargenLado from the list's sides and kMargenFila from its neighbours, with a
// menu button at its top right. A left click on that button emits menuPedido; one elsewhere on the card goes to
// `pulsada`, for the card's own buttons.
class DelegadoTarjetaConsola : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The card inside the item's rectangle `fila`, and its menu button.
    static QRect tarjetaDe(const QRect& fila);
    static QRect rectMenu(const QRect& fila);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void menuPedido(int fila, const QPoint& global);

protected:
    // A left click at `punto` (the list's viewport) on the card `index`, off its menu button; true: taken.
    virtual bool pulsada(const QModelIndex& index, const QRect& fila, const QPoint& punto);
};

} // namespace korvel::ui
