#pragma once

#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"

#include <QFrame>

#include <functional>

class QPushButton;

namespace korvel::ui {

// The detail's action bar: the main buttons and the secondary ones the order's state and the acting role
// allow. The wide form is a card headed "ACCIONES" with the secondary buttons two per row; the phone form a bar
// with all of them in one row. Every button is disabled while an operation runs.
class PedidoAcciones : public QFrame {
    Q_OBJECT
public:
    PedidoAcciones(const pedido_detalle::BarraAcciones& barra, bool ancho, bool procesando,
                   std::function<void(pedido_detalle::Boton)> alPulsar, QWidget* parent = nullptr);

    // The button of that kind, or none when the bar does not offer it.
    QPushButton* boton(pedido_detalle::Boton tipo) const;
};

} // namespace korvel::ui
