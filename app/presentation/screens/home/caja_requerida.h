#pragma once

#include "app/domain/enums/user_role.h"

#include <optional>

namespace korvel::ui {

// What the home screen shows before selling: a progress page while the cash state is being checked, the
// opening screen while the one selling has no register, else the selling layouts.
enum class PasoCajaHome {
    cargando,
    apertura,
    vender,
};

struct EstadoCajaHome {
    bool comprobando = false; // the cash state holder is initial or checking
    bool tieneCorteActivo = false;
    bool hayCajaAbiertaNegocio = false;
    bool tieneCajaActivaSuperAdmin = false;
};

// Cooks and kitchen devices never open a register; a cashier needs their own cut; an administrator needs one
// regular register open in the business (a super administrator's own test register is enough for it).
PasoCajaHome pasoCajaHome(std::optional<domain::UserRole> rol, bool dispositivoCocina, const EstadoCajaHome& estado);

} // namespace korvel::ui
