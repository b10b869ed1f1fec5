#pragma once

#include "app/presentation/widgets/modelo_registros.h"

#include <QPainter>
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
    // The menu button's three dots.
    static void pintarMenu(QPainter& p, const QRect& fila);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void menuPedido(int fila, const QPoint& global);

protected:
    // A left click at `punto` (the list's viewport) on the card `index`, off its menu button; true: taken.
    virtual bool pulsada(const QModelIndex& index, const QRect& fila, const QPoint& punto);
};

// A console card that paints one record of a ModeloRegistros<T>: the card gets the record of its row, antialiased,
// and takes its height plus kMargenFila above and below; a row without a record paints nothing and takes none.
template <typename T>
class DelegadoTarjetaRegistro : public DelegadoTarjetaConsola {
public:
    using DelegadoTarjetaConsola::DelegadoTarjetaConsola;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final {
        const T* registro = ModeloRegistros<T>::registroDe(index);
        if (registro == nullptr) {
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        pintar(*painter, option.rect, tarjetaDe(option.rect), *registro);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const final {
        const int ancho = anchoFila(option);
        const T* registro = ModeloRegistros<T>::registroDe(index);
        if (registro == nullptr) {
            return {ancho, 0};
        }
        return {ancho,
                altoTarjeta(*registro, ancho - 2 * tarjeta_consola::kMargenLado) + 2 * tarjeta_consola::kMargenFila};
    }

protected:
    // The card's height for `registro` at the card's width `ancho`.
    virtual int altoTarjeta(const T& registro, int ancho) const = 0;
    // Paints `registro` in `tarjeta`, the card inside the item's rectangle `fila`.
    virtual void pintar(QPainter& p, const QRect& fila, const QRect& tarjeta, const T& registro) const = 0;
    // How wide a row is laid out.
    virtual int anchoFila(const QStyleOptionViewItem& option) const { return option.rect.width(); }
};

} // namespace korvel::ui
