#pragma once

#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/enums/user_role.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace korvel::ui {

class CartProvider;
class CartState;
class EtiquetaElidida;
class QtyStepper;

// One cart line: thumbnail, name, detail, unit price, the quantity control (stepper, weight chip with a
// trash button, or a locked chip) and the line subtotal. Every change goes through the cart; a tap on a line
// that is not locked asks its owner to reopen the line's configuration.
class CartLineRow : public QWidget {
    Q_OBJECT
public:
    enum class Face {
        tablet,
        phone,
    };
    CartLineRow(Face face, std::shared_ptr<CartProvider> cart, const domain::CartItem& linea,
                std::optional<domain::UserRole> rol, QWidget* parent = nullptr);

    // Shows the line's new figures (quantity, amounts, detail, weight, note) in the same widgets; false when
    // the line needs another kind of row (another product, locked, weighed, a detail appearing or going),
    // which the owner builds anew.
    bool actualizar(const domain::CartItem& linea, std::optional<domain::UserRole> rol);

    const QString& idLinea() const { return _id; }
    bool bloqueada() const { return _bloqueada; }
    QtyStepper* stepper() const { return _stepper; }

signals:
    // The configuration of the line should be reopened (the modifier sheet).
    void editarLinea(const QString& idLinea);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void incrementar();
    void editarNota();
    QString forma(const domain::CartItem& linea, std::optional<domain::UserRole> rol) const;

    std::shared_ptr<CartProvider> _cart;
    QString _id;
    Face _face;
    bool _bloqueada = false;
    QString _forma;
    QtyStepper* _stepper = nullptr;
    QLabel* _detalle = nullptr;
    EtiquetaElidida* _unitario = nullptr;
    QLabel* _subtotal = nullptr;
    QLabel* _chip = nullptr; // the locked quantity or the weight
    QToolButton* _nota = nullptr;
};

// Everything a row shows of its line (texts, amounts, lock, weight, whether plus is live, note), as one
// text: a row whose text is unchanged after a cart change can stay as it is.
QString firmaFilaCarrito(const CartState& state, const domain::CartItem& linea, std::optional<domain::UserRole> rol);

// The tablet panel's row (46 thumbnail, one detail line, no note link).
class TabletCartItemRow : public CartLineRow {
    Q_OBJECT
public:
    TabletCartItemRow(std::shared_ptr<CartProvider> cart, const domain::CartItem& linea,
                      std::optional<domain::UserRole> rol, QWidget* parent = nullptr)
        : CartLineRow(Face::tablet, std::move(cart), linea, rol, parent) {}
};

// The phone cart sheet's row (50 thumbnail, two detail lines, the note link).
class CartItemTile : public CartLineRow {
    Q_OBJECT
public:
    CartItemTile(std::shared_ptr<CartProvider> cart, const domain::CartItem& linea, std::optional<domain::UserRole> rol,
                 QWidget* parent = nullptr)
        : CartLineRow(Face::phone, std::move(cart), linea, rol, parent) {}
};

// The note of one line, at most 120 characters. `onDone` gets none when cancelled or dismissed, else the
// text trimmed (possibly empty: no note).
class NotaItemSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaximo = 120;
    static NotaItemSheet* show(QWidget* anchor, const std::optional<QString>& inicial,
                               std::function<void(std::optional<QString>)> onDone);
    QPlainTextEdit* campo() const { return _campo; }

private:
    explicit NotaItemSheet(const std::optional<QString>& inicial);
    QPlainTextEdit* _campo = nullptr;
    QLabel* _contador = nullptr;
};

} // namespace korvel::ui
