#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <vector>

namespace korvel::ui {

// The debtors list's rows: pointers into the credit state holder's portfolio, as its filtered and sorted read
// gives them. Replace them whenever the holder notifies (its portfolio may have been replaced).
class DeudoresModelo : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setCuentas(std::vector<const domain::CreditoCliente*> cuentas);
    const domain::CreditoCliente* cuenta(int fila) const;

    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;

private:
    std::vector<const domain::CreditoCliente*> _cuentas;
};

// One debtor: initial badge, name, phone, total owed in red and the tickets and vouchers count.
class DeudorDelegado : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kAlto = 64;
    static constexpr int kSeparacion = 6;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
};

} // namespace korvel::ui
