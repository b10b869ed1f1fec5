#pragma once

#include "app/domain/enums/order_modality.h"
#include "app/domain/enums/user_role.h"

#include <QAbstractButton>
#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

namespace korvel::ui {

class CartProvider;

// One modality tile: icon and label (phone: title and subtitle), selected and disabled looks.
class ModalityTile : public QAbstractButton {
    Q_OBJECT
public:
    ModalityTile(domain::OrderModality modalidad, bool tablet, bool selected, QWidget* parent = nullptr);
    domain::OrderModality modalidad() const { return _modalidad; }
    bool isSelected() const { return _selected; }
    QString titulo() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    domain::OrderModality _modalidad;
    bool _tablet;
    bool _selected;
};

// The three modalities the cart offers (local, take-away, reservation; never delivery). A tap sets the
// cart's modality, a tap on the selected one clears it; waiters without the permission get only "local".
class ModalidadGrid : public QWidget {
    Q_OBJECT
public:
    ModalidadGrid(std::shared_ptr<CartProvider> cart, std::optional<domain::UserRole> rol,
                  std::optional<bool> puedeCrearPedidosDomicilio, bool tablet, QWidget* parent = nullptr);
    ModalityTile* tile(domain::OrderModality modalidad) const;

private:
    void refrescar();

    std::shared_ptr<CartProvider> _cart;
    bool _restringido; // a waiter without the permission: only local
    bool _tablet;
    ModalityTile* _tiles[3] = {nullptr, nullptr, nullptr};
};

class TabletModalidadGrid : public ModalidadGrid {
    Q_OBJECT
public:
    TabletModalidadGrid(std::shared_ptr<CartProvider> cart, std::optional<domain::UserRole> rol,
                        std::optional<bool> puedeCrearPedidosDomicilio, QWidget* parent = nullptr)
        : ModalidadGrid(std::move(cart), rol, puedeCrearPedidosDomicilio, true, parent) {}
};

class ModalidadSelectorGrid : public ModalidadGrid {
    Q_OBJECT
public:
    ModalidadSelectorGrid(std::shared_ptr<CartProvider> cart, std::optional<domain::UserRole> rol,
                          std::optional<bool> puedeCrearPedidosDomicilio, QWidget* parent = nullptr)
        : ModalidadGrid(std::move(cart), rol, puedeCrearPedidosDomicilio, false, parent) {}
};

// Who picks the take-away order up at the store: the customer identification dialog with its defaults,
// writing into the cart. Completes when the dialog closes; it changes nothing itself.
QFuture<void> mostrarDialogoRetiro(QWidget* contexto);

} // namespace korvel::ui
