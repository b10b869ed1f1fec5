#include "app/presentation/screens/erp/mermas/productos_sugeridos_model.h"

namespace korvel::ui::erp {

std::vector<int> sugerenciasProducto(const std::vector<QString>& nombresMinusculas, const QString& texto) {
    std::vector<int> filas;
    const int total = static_cast<int>(nombresMinusculas.size());
    if (texto.isEmpty()) {
        for (int i = 0; i < std::min(total, ProductosSugeridosModel::kSugerenciasIniciales); ++i) {
            filas.push_back(i);
        }
        return filas;
    }
    const QString buscado = texto.toLower();
    for (int i = 0; i < total; ++i) {
        if (nombresMinusculas[static_cast<std::size_t>(i)].contains(buscado)) {
            filas.push_back(i);
        }
    }
    return filas;
}

void ProductosSugeridosModel::setProductos(std::vector<domain::Producto> productos) {
    beginResetModel();
    _productos = std::move(productos);
    _nombres.clear();
    _nombres.reserve(_productos.size());
    for (const auto& p : _productos) {
        _nombres.push_back(p.nombre.toLower());
    }
    _visibles = sugerenciasProducto(_nombres, {});
    endResetModel();
}

void ProductosSugeridosModel::filtrar(const QString& texto) {
    beginResetModel();
    _visibles = sugerenciasProducto(_nombres, texto);
    endResetModel();
}

const domain::Producto* ProductosSugeridosModel::producto(int fila) const {
    if (fila < 0 || fila >= static_cast<int>(_visibles.size())) {
        return nullptr;
    }
    return &_productos[static_cast<std::size_t>(_visibles[static_cast<std::size_t>(fila)])];
}

int ProductosSugeridosModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_visibles.size());
}

QVariant ProductosSugeridosModel::data(const QModelIndex& index, int role) const {
    const domain::Producto* p = producto(index.row());
    if (p == nullptr || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return p->nombre;
}

} // namespace korvel::ui::erp
