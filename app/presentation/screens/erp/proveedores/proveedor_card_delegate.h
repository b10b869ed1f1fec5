#pragma once

#include <QRect>
#include <QStyledItemDelegate>

namespace korvel::ui::erp {

// What a tap on a supplier card asks for.
enum class AccionTarjetaProveedor {
    abrir,
    llamar,
    whatsapp,
    editar,
};

// Paints one supplier card of the directory (avatar, name and contact, total, credit badge, call, WhatsApp and edit
// buttons, chevron) and reports taps; the call and WhatsApp buttons only for a supplier with a phone.
class ProveedorCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kAltoFila = 140;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The card inside a row's rectangle, and one action button inside the card (empty when not shown).
    static QRect rectTarjeta(const QRect& fila);
    static QRect rectAccion(const QRect& tarjeta, AccionTarjetaProveedor accion, bool conTelefono);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void accionPedida(int fila, korvel::ui::erp::AccionTarjetaProveedor accion);
};

} // namespace korvel::ui::erp
