#pragma once

#include "app/domain/enums/user_role.h"
#include "app/presentation/widgets/pos/cart/cart_item_rows.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace korvel::ui {

class CartProvider;

// The cart's lines as rows, in insertion order (the first line added on top): the tablet's rows or the phone's
// tiles. A cart change rebuilds only the rows that show something else, and swaps rows in place when the
// number of lines is the same, so a long ticket is not laid out again for one quantity.
class ListaLineasCarrito : public QWidget {
    Q_OBJECT
public:
    ListaLineasCarrito(CartLineRow::Face face, std::shared_ptr<CartProvider> cart, std::optional<domain::UserRole> rol,
                       QWidget* parent = nullptr);

    void refrescar();
    QStringList idsLineas() const;

signals:
    // The configuration of a line should be reopened.
    void editarLinea(const QString& idLinea);

private:
    void colocar(const std::vector<CartLineRow*>& filas);

    struct Fila {
        QString firma;
        QPointer<CartLineRow> row;
    };
    CartLineRow::Face _face;
    std::shared_ptr<CartProvider> _cart;
    std::optional<domain::UserRole> _rol;
    QHash<QString, Fila> _filas;
    QVBoxLayout* _lista = nullptr;
};

// Takes a rebuilt part out at once; it is deleted after the current event (a tap inside it may be running).
void retirarWidget(QWidget* w);

} // namespace korvel::ui
