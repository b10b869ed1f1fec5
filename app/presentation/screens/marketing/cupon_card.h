#pragma once

#include "app/domain/entities/marketing/cupon.h"
#include "app/presentation/screens/marketing/marketing_textos.h"

#include <QDateTime>
#include <QStyledItemDelegate>

class QMenu;

namespace korvel::ui {

// What one coupon's card shows, worked out once per refresh of the list.
struct VistaCupon {
    QString nombre;
    QString codigo;
    bool activo = true;
    bool publicadoB2c = false;
    EstadoCupon estado = EstadoCupon::activo;
    QString etiquetaEstado;
    QString descuento;
    QString uso;
    QString minimo;
    QString canal;
    QString vencimiento;
    // "Eliminar" only while the coupon was never used.
    bool borrable = true;
    QString textoAlternar;
};
VistaCupon vistaCupon(const domain::Cupon& cupon, const QDateTime& ahora);

// The card's actions: "Editar", "Activar" or "Desactivar", and "Eliminar" (disabled once used); each entry's data
// is "editar", "toggle" or "eliminar".
QMenu* menuCupon(const VistaCupon& vista, QWidget* parent);

// Paints one coupon of a `ModeloTarjetas<domain::Cupon, VistaCupon>`: name, code, state pill and the three-dot button,
// the three figures, then the channel and the expiry.
class CuponCard : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The three-dot button inside a card.
    static QRect rectMenu(const QRect& tarjeta);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace korvel::ui
