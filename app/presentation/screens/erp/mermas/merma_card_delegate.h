#pragma once

#include "app/domain/entities/erp/erp_merma.h"
#include "app/presentation/widgets/modelo_registros.h"

#include <QStyledItemDelegate>

#include <vector>

namespace korvel::ui::erp {

// The shown waste records, one row each.
class MermasListModel : public ModeloRegistros<domain::ErpMerma> {
    Q_OBJECT
public:
    using ModeloRegistros::ModeloRegistros;

    void setMermas(std::vector<domain::ErpMerma> mermas) { setFilas(std::move(mermas)); }
    const std::vector<domain::ErpMerma>& mermas() const { return filas(); }
    const domain::ErpMerma* merma(int indice) const { return fila(indice); }

protected:
    QString texto(const domain::ErpMerma& m) const override;
};

// The texts a card shows, so tests read what the painter writes.
struct TextosMermaCard {
    QString titulo;
    QString variante; // empty: no line
    QString motivo;
    QString perdida; // "-$25.00"
    QString detalle; // "2.50 u. × $10.00"
    QString notas;   // empty: no line
    QString fecha;   // "dd/MM/yyyy"
    QString usuario; // empty: none
    bool stockDescontado = false;
};
TextosMermaCard textosMermaCard(const domain::ErpMerma& merma);

// Paints one record as a card (MermaCard): the reason's icon on its tint, the product and variant, the reason's
// badge, the loss in red with quantity × cost, the notes, and the date, user and stock mark under a divider; a
// menu button at the top right. A press on that button emits menuPedido with the row.
class MermaCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where a card in `fila` (the item's rectangle) draws its menu button.
    static QRect rectMenu(const QRect& fila);

signals:
    void menuPedido(int fila, const QPoint& global);
};

} // namespace korvel::ui::erp
