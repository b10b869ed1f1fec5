#pragma once

#include "app/domain/enums/user_role.h"

#include <QPushButton>

#include <functional>
#include <optional>

namespace korvel::ui {

class CartState;

// The adjustments button's label and whether it shows as active, by role.
struct BotonAjustes {
    QString texto;
    bool activo = false;
};
BotonAjustes botonAjustes(std::optional<domain::UserRole> rol, double propina, double cargosExtra, bool tieneAjustes);

// The outlined button under the cart's rows that opens the ticket adjustments; brand blue while something is
// set. The owner calls `refrescar` when the cart changed.
class BotonAjustesCarrito : public QPushButton {
    Q_OBJECT
public:
    BotonAjustesCarrito(std::optional<domain::UserRole> rol, std::function<void()> alTocar, QWidget* parent = nullptr);
    void refrescar(const CartState& estado);

private:
    std::optional<domain::UserRole> _rol;
    QString _firma;
};

} // namespace korvel::ui
