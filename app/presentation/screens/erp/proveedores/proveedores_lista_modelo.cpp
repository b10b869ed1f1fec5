/*
 * Serves the suppliers and, apart from them, their totals by supplier id, so either can be
 * replaced without the other. A supplier missing from the totals reads as zero.
 */
#include "app/presentation/screens/erp/proveedores/proveedores_lista_modelo.h"

namespace korvel::ui::erp {

void ProveedoresListaModelo::setProveedores(std::vector<domain::Proveedor> proveedores) {
    beginResetModel();
    _proveedores = std::move(proveedores);
    endResetModel();
}

void ProveedoresListaModelo::setTotales(QHash<QString, std::int64_t> totales) {
    _totales = std::move(totales);
    // With no suppliers the last index would be invalid, so there is nothing to announce.
    if (!_proveedores.empty()) {
        emit dataChanged(index(0), index(cantidad() - 1), {TotalCentavosRol});
    }
}

int ProveedoresListaModelo::rowCount(const QModelIndex& parent) const {
    // An empty list has no spare row either.
    if (parent.isValid() || _proveedores.empty()) {
        return 0;
    }
    return cantidad() + 1;
}

QVariant ProveedoresListaModelo::data(const QModelIndex& index, int role) const {
    // Also catches the spare last row, which has no supplier behind it.
    if (!index.isValid() || index.row() >= cantidad()) {
        return {};
    }
    const domain::Proveedor& p = proveedor(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return p.nombre;
    case ProveedorRol:
        return QVariant::fromValue(static_cast<const void*>(&p));
    case TotalCentavosRol:
        return QVariant::fromValue<qint64>(totalCentavos(p.idProveedor));
    default:
        return {};
    }
}

} // namespace korvel::ui::erp
