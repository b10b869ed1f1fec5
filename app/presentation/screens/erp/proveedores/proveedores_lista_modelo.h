#pragma once

#include "app/domain/entities/erp/proveedor.h"

#include <QAbstractListModel>
#include <QHash>

#include <cstdint>
#include <vector>

namespace korvel::ui::erp {

// The directory's shown cards: the filtered suppliers with the centavos booked against each, and after the last one
// an empty row that keeps it clear of the floating button.
class ProveedoresListaModelo : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol {
        // The row's supplier (const domain::Proveedor*; valid until the next change).
        ProveedorRol = Qt::UserRole + 1,
        // Centavos booked against it (qint64).
        TotalCentavosRol,
    };

    using QAbstractListModel::QAbstractListModel;

    void setProveedores(std::vector<domain::Proveedor> proveedores);
    // Changes only the totals shown (one ledger revision).
    void setTotales(QHash<QString, std::int64_t> totales);

    int cantidad() const { return static_cast<int>(_proveedores.size()); }
    const domain::Proveedor& proveedor(int fila) const { return _proveedores.at(static_cast<std::size_t>(fila)); }
    std::int64_t totalCentavos(const QString& idProveedor) const { return _totales.value(idProveedor, 0); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<domain::Proveedor> _proveedores;
    QHash<QString, std::int64_t> _totales;
};

} // namespace korvel::ui::erp
