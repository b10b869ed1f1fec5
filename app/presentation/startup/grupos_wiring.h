#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The console's "Cuentas (Grupos)": the accounts screen behind the drawer entry. The template's business name is
// the preference "erp_nombre_plantilla_grupos" (default "Car Wash, Restaurante y Bar").
void registrarPantallaGruposErp(core::ServiceContainer& c);

} // namespace korvel::ui
