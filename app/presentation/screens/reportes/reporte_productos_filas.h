#pragma once

#include "app/domain/entities/reportes/reporte_producto_item.h"

#include <QStyledItemDelegate>

#include <vector>

class QStandardItemModel;

namespace korvel::ui {

// The report's rows as list items: the quantity badge ("3x", "2.50x"), the product, "category  •  P. Prom: $x"
// and the money taken at the right.
void llenarFilas(QStandardItemModel& modelo, const std::vector<domain::ReporteProductoItem>& filas);

class FilaReporteDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kRolCantidad = Qt::UserRole + 1;
    static constexpr int kRolDetalle = Qt::UserRole + 2;
    static constexpr int kRolTotal = Qt::UserRole + 3;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace korvel::ui
