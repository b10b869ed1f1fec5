#pragma once

#include "app/presentation/screens/admin/estatus_repartidores_screen.h"
#include "app/presentation/screens/agenda/agenda_screen.h"
#include "app/presentation/screens/mandados/formulario_mandado_screen.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The agenda's collaborators from the container (scheduled orders, reservations, the order detail, links).
AgendaServicios serviciosAgenda(core::ServiceContainer& container);
FormularioMandadoServicios serviciosMandado(core::ServiceContainer& container);
EstatusRepartidoresServicios serviciosEstatusRepartidores(core::ServiceContainer& container);
// Registers "agenda", "mandados" and "repartidores_estatus"; quitarPantallasAgenda takes them away again.
void registrarPantallasAgenda(core::ServiceContainer& container);
void quitarPantallasAgenda();

} // namespace korvel::ui
