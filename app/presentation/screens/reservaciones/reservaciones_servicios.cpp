/*
 * Reads the active business, giving none when no provider is set, and keeps one shared set of
 * services, created on first use.
 */
#include "app/presentation/screens/reservaciones/reservaciones_servicios.h"

#include "app/presentation/providers/negocio_provider.h"

namespace korvel::ui {

std::optional<domain::Negocio> ReservacionesServicios::negocioActivo() const {
    return negocio ? negocio->negocio() : std::nullopt;
}

ReservacionesServicios& ReservacionesServicios::predeterminado() {
    static ReservacionesServicios servicios;
    return servicios;
}

} // namespace korvel::ui
