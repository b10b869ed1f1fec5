#pragma once

#include "app/presentation/screens/caja/widgets/dialogs/dialogo_registrar_movimiento_caja.h"

#include <QFrame>

#include <functional>
#include <optional>

namespace korvel::ui {

// "Cajitas de Propinas" on the closing screen: every jar with its balances and members, its history and a
// withdrawal through the movement dialog; administrators also reach the management dialog. It loads nothing
// and changes no balance itself; it redraws when the cash state holder notifies.
class CorteCajitasPropinasCard : public QFrame {
    Q_OBJECT
public:
    CorteCajitasPropinasCard(MovimientoCajaServicios servicios, bool esAdmin, std::optional<QString> idCorte,
                             std::function<void()> onMovimientoRegistrado, QWidget* parent = nullptr);

private:
    void redibujar();

    MovimientoCajaServicios _s;
    bool _esAdmin;
    std::optional<QString> _idCorte;
    std::function<void()> _onMovimientoRegistrado;
    QWidget* _cuerpo = nullptr;
};

} // namespace korvel::ui
