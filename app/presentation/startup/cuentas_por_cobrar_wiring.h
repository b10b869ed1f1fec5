#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

struct CuentasPorCobrarServicios;

// What the page reaches, from the container.
CuentasPorCobrarServicios serviciosCuentasPorCobrar(core::ServiceContainer& c);

// The accounts-receivable page: the drawer and rail entry "cuentas_por_cobrar" and the opener with a phone and a
// name (the customer identification dialog, payroll).
void registrarPantallaCuentasPorCobrar(core::ServiceContainer& c);
void quitarPantallaCuentasPorCobrar();

} // namespace korvel::ui
