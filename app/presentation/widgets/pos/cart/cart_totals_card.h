#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;

namespace korvel::ui {

class CartProvider;
class CartState;

// The ticket's totals row by row, as the cart computes them. The delivery, tip, extra-charge and tax rows
// open the ticket adjustments (`ajustesRequested`). Compact (tablet): smaller type and whole pesos.
class CartTotalsCard : public QWidget {
    Q_OBJECT
public:
    CartTotalsCard(std::shared_ptr<CartProvider> cart, bool compact, QWidget* parent = nullptr);
    // A still copy of a ticket's figures (the order summary): every row but the total, none of them tappable.
    explicit CartTotalsCard(const CartState& ticket, QWidget* parent = nullptr);
    ~CartTotalsCard() override;
    // Shows the cart's figures (the owner calls it when the cart changed); the rows are built again only
    // when another row shows or a row reads differently.
    void refrescar();
    // The row names shown, top to bottom ("subtotal", "descuento", ..., "total").
    QStringList filas() const;

signals:
    void ajustesRequested();

private:
    std::shared_ptr<CartProvider> _cart;
    std::unique_ptr<const CartState> _fijo;
    bool _compact;
    // The rows shown (all but their amounts) and their amount labels, top to bottom.
    QString _forma;
    std::vector<QLabel*> _montos;
};

} // namespace korvel::ui
