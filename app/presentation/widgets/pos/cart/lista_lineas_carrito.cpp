#include "app/presentation/widgets/pos/cart/lista_lineas_carrito.h"

#include "app/presentation/providers/cart_provider.h"

#include <QSet>
#include <QVBoxLayout>

namespace korvel::ui {

void retirarWidget(QWidget* w) {
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

ListaLineasCarrito::ListaLineasCarrito(CartLineRow::Face face, std::shared_ptr<CartProvider> cart,
                                       std::optional<domain::UserRole> rol, QWidget* parent)
    : QWidget(parent), _face(face), _cart(std::move(cart)), _rol(rol) {
    setObjectName(QStringLiteral("lista"));
    setStyleSheet(QStringLiteral("#lista { background: transparent; }"));
    _lista = new QVBoxLayout(this);
    _lista->setContentsMargins(0, 0, 0, 12);
    _lista->setSpacing(6);
    refrescar();
}

void ListaLineasCarrito::refrescar() {
    const CartState& s = _cart->state();
    QHash<QString, Fila> anteriores;
    anteriores.swap(_filas);
    std::vector<CartLineRow*> nuevas;
    nuevas.reserve(s.items().size());
    for (const auto& linea : s.items()) {
        const QString firma = firmaFilaCarrito(s, linea, _rol);
        CartLineRow* row = nullptr;
        // A row still showing this line keeps its widgets: unchanged, or with its new figures set in place.
        if (const auto it = anteriores.find(linea.id);
            it != anteriores.end() && it->row && (it->firma == firma || it->row->actualizar(linea, _rol))) {
            row = it->row;
            anteriores.erase(it);
        } else {
            row = _face == CartLineRow::Face::tablet
                      ? static_cast<CartLineRow*>(new TabletCartItemRow(_cart, linea, _rol))
                      : new CartItemTile(_cart, linea, _rol);
            connect(row, &CartLineRow::editarLinea, this, &ListaLineasCarrito::editarLinea);
        }
        nuevas.push_back(row);
        _filas.insert(linea.id, {firma, row});
    }
    colocar(nuevas);
    for (const Fila& vieja : std::as_const(anteriores)) {
        if (vieja.row) {
            retirarWidget(vieja.row);
        }
    }
}

void ListaLineasCarrito::colocar(const std::vector<CartLineRow*>& filas) {
    // The same number of lines (a quantity, a note, a price changed): rows swapped in place, so the list's
    // layout is not rebuilt around a hundred rows.
    const int n = static_cast<int>(filas.size());
    bool enSuLugar = _lista->count() == n + 1;
    QSet<QWidget*> colocadas;
    for (int i = 0; enSuLugar && i < n; ++i) {
        colocadas.insert(_lista->itemAt(i)->widget());
    }
    for (int i = 0; enSuLugar && i < n; ++i) {
        // A kept row must stand where it stood; only new rows take a place.
        QWidget* fila = filas[static_cast<size_t>(i)];
        enSuLugar = fila == _lista->itemAt(i)->widget() || !colocadas.contains(fila);
    }
    if (enSuLugar) {
        for (int i = 0; i < n; ++i) {
            QWidget* actual = _lista->itemAt(i)->widget();
            if (actual != filas[static_cast<size_t>(i)]) {
                delete _lista->replaceWidget(actual, filas[static_cast<size_t>(i)]);
            }
        }
        return;
    }
    // The rows stay children of the list while they are taken out of its layout and put back in order.
    while (QLayoutItem* item = _lista->takeAt(0)) {
        delete item;
    }
    for (CartLineRow* row : filas) {
        _lista->addWidget(row);
    }
    _lista->addStretch();
}

QStringList ListaLineasCarrito::idsLineas() const {
    QStringList ids;
    for (int i = 0; i < _lista->count(); ++i) {
        if (auto* row = qobject_cast<CartLineRow*>(_lista->itemAt(i)->widget())) {
            ids << row->idLinea();
        }
    }
    return ids;
}

} // namespace korvel::ui
