#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo.h"

#include <QFuture>
#include <QWidget>

#include <functional>

class QTimer;

namespace korvel::ui {

// The board card's vehicle block of a car wash, on the phone's order detail: the same decision
// (`pedidos_card_vehiculo::construir`) and the same painter, so both places show and offer the same. A tap on a
// painted button runs `alAccion`; while its future runs the block shows the spinner instead of its buttons.
class PedidoVehiculoBloque : public QWidget {
    Q_OBJECT
public:
    using Accion = std::function<QFuture<void>(pedidos_card_vehiculo::AccionLavado accion)>;
    PedidoVehiculoBloque(const domain::Venta& venta, Accion alAccion, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;
    bool ocupado() const { return _ocupado; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajustarAlto();
    pedidos_card_vehiculo::SeccionVehiculo seccion() const;

    domain::Venta _venta;
    Accion _alAccion;
    bool _ocupado = false;
    QTimer* _reloj = nullptr;
};

} // namespace korvel::ui
