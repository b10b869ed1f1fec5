#pragma once

#include "app/domain/entities/catalogo/producto.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace korvel::ui::erp {

// The suggestions of the waste form's product search: with an empty text the first ten products, otherwise every
// product whose lower-cased name contains the lower-cased text, in the list's order.
std::vector<int> sugerenciasProducto(const std::vector<QString>& nombresMinusculas, const QString& texto);

// The form's products (already the active ones) and the suggestions for the current text, for a QCompleter that
// shows the model as it is (its own filtering off).
class ProductosSugeridosModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kSugerenciasIniciales = 10;

    using QAbstractListModel::QAbstractListModel;

    void setProductos(std::vector<domain::Producto> productos);
    const std::vector<domain::Producto>& productos() const { return _productos; }
    void filtrar(const QString& texto);
    // The product behind a suggestion row.
    const domain::Producto* producto(int fila) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<domain::Producto> _productos;
    std::vector<QString> _nombres;
    std::vector<int> _visibles;
};

} // namespace korvel::ui::erp
