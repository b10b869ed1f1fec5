#pragma once

#include "app/presentation/widgets/pos/cart/filas_cliente_carrito.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace korvel::ui {

class CartProvider;
class HorariosProvider;

// The rows the cart's modality asks for under the modality tiles: the table and an optional customer for
// local, the customer (required for a reservation), delivery or pick-up for take-away, and the scheduling picker
// for take-away, delivery and reservations. Rebuilt only when what they show changed; hidden while the modality asks
// for nothing.
class FilasModalidadCarrito : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        // The cart, the role and what the table and customer rows open.
        AccionesFilasCliente acciones;
        // The counter's panel (tablet rows) or the phone's sheet.
        bool tablet = false;
        // The scheduling picker's sources; without hours every day reads closed.
        std::shared_ptr<HorariosProvider> horarios;
        std::function<int()> intervaloReserva;
        QString idNegocio;
    };
    explicit FilasModalidadCarrito(Dependencias deps, QWidget* parent = nullptr);

    // Follows the cart; the owner calls it once the rows are placed and then on every cart change.
    void refrescar();

private:
    void reconstruir();

    Dependencias _deps;
    QString _firma = QStringLiteral("-");
};

} // namespace korvel::ui
