#pragma once

#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <QDateTime>
#include <QFrame>

#include <functional>
#include <optional>

namespace korvel::ui {

// What the agenda's cards do and read beyond their record; the agenda screen fills it.
struct AgendaTarjetasServicios {
    QDateTime ahora;
    std::function<void(const domain::Venta&)> abrirPedido;
    // Opens a tel: or click-to-chat link when the platform can; otherwise nothing happens.
    std::function<void(const QString& enlace)> abrirEnlace;
    std::function<void(const QString& texto)> copiar;
    std::function<void(const domain::Reservacion&)> cambiarEstatus;
    std::function<void(const domain::Reservacion&)> sentar;
    std::function<void(const domain::Reservacion&)> editar;
    std::function<void(const domain::Reservacion&)> imprimir;
    std::function<void(const domain::Reservacion&)> confirmarAnticipo;
    std::function<std::optional<QString>(const QString& idMesa)> nombreMesa;
    // The active business's name; empty: "Korvel".
    QString nombreNegocio;
    // A phone's width: rows of chips and buttons wrap onto further lines instead of widening the card.
    bool angosta = false;
};

// One scheduled order or appointment; a tap anywhere (or "Cobrar saldo") opens it.
class PedidoAgendadoCard : public QFrame {
    Q_OBJECT
public:
    PedidoAgendadoCard(const domain::Venta& venta, const AgendaTarjetasServicios& servicios, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    domain::Venta _venta;
    std::function<void(const domain::Venta&)> _abrir;
};

// One table reservation with its state pill and, while active, its actions.
class ReservacionCard : public QFrame {
    Q_OBJECT
public:
    ReservacionCard(const domain::Reservacion& reservacion, const AgendaTarjetasServicios& servicios,
                    QWidget* parent = nullptr);
};

} // namespace korvel::ui
