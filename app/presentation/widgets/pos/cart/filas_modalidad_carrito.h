#pragma once

#include "app/domain/enums/user_role.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace korvel::ui {

class CartProvider;
class HorariosProvider;

// The rows the cart's modality asks for under the modality tiles: the table and an optional customer for
// local, the customer (required for a reservation), and the scheduling picker for take-away, delivery and
// reservations. Rebuilt only when what they show changed; hidden while the modality asks for nothing.
class FilasModalidadCarrito : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<CartProvider> cart;
        std::optional<domain::UserRole> rol;
        // Opens the customer identification from the customer row; none: the row is inert.
        std::function<void(QWidget*)> identificarCliente;
        // Take-away: "Envío" opens the delivery customer and address selector; none: no such button.
        std::function<void(QWidget*)> envioDomicilio;
        // Opens the table picker from the table row; none: the row is inert.
        std::function<void(QWidget*)> elegirMesa;
        // The scheduling picker's sources; without hours every day reads closed.
        std::shared_ptr<HorariosProvider> horarios;
        std::function<int()> intervaloReserva;
        QString idNegocio;
    };
    explicit FilasModalidadCarrito(Dependencias deps, QWidget* parent = nullptr);

    // Follows the cart; the owner calls it once the rows are placed and then on every cart change.
    void refrescar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reconstruir();

    Dependencias _deps;
    QString _firma = QStringLiteral("-");
};

} // namespace korvel::ui
