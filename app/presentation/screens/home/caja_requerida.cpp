/*
 * The rules run as early returns whose order matters: an unfinished check outranks every role, and
 * a case that no rule catches, an empty role included, goes on to sell.
 */
#include "app/presentation/screens/home/caja_requerida.h"

namespace korvel::ui {

using domain::UserRole;

PasoCajaHome pasoCajaHome(std::optional<UserRole> rol, bool dispositivoCocina, const EstadoCajaHome& estado) {
    if (estado.comprobando) {
        return PasoCajaHome::cargando;
    }
    if (rol == UserRole::cocinero || dispositivoCocina) {
        return PasoCajaHome::vender;
    }
    if (rol == UserRole::cajero && !estado.tieneCorteActivo) {
        return PasoCajaHome::apertura;
    }
    // With no business register open but their own active one, a superAdmin passes on to vender,
    // while an admin gets apertura.
    if ((rol == UserRole::admin || rol == UserRole::superAdmin) && !estado.hayCajaAbiertaNegocio &&
        !(rol == UserRole::superAdmin && estado.tieneCajaActivaSuperAdmin)) {
        return PasoCajaHome::apertura;
    }
    return PasoCajaHome::vender;
}

} // namespace korvel::ui
