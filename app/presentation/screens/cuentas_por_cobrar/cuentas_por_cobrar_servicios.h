#pragma once

#include "app/core/utils/enlaces_externos.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/servicios_dialogos_credito.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_sheet.h"

#include <memory>

namespace korvel::platform {
class LinkOpener;
}

namespace korvel::ui {

class ActiveEmpleadoProvider;
class EmpleadosProvider;
class ErpConfiguracionProvider;
class ProfileProvider;

// What the accounts-receivable screen and its cards reach. The credit state holder is the dialogs' one.
struct CuentasPorCobrarServicios {
    ServiciosDialogosCredito dialogos;
    // Watched so that the role-dependent parts follow a change of operator or profile.
    std::shared_ptr<ActiveEmpleadoProvider> operador;
    std::shared_ptr<ProfileProvider> perfil;
    // The staff list: a debtor whose phone matches a staff member is on the payroll.
    std::shared_ptr<EmpleadosProvider> empleados;
    std::shared_ptr<ErpConfiguracionProvider> erpConfiguracion;
    // The WhatsApp statement goes through these; no opener: the statement cannot be sent.
    std::shared_ptr<platform::LinkOpener> enlaces;
    core::EnlacesExternos direcciones;
    // The employee form of the payroll action.
    EmpleadoFormServicios formularioEmpleado;
};

// The acting user is an administrator (the operator's role, else the profile's).
bool esAdministradorCxc(const CuentasPorCobrarServicios& s);
// The business every call of the screen uses; empty when none is resolved.
QString idNegocioCxc(const CuentasPorCobrarServicios& s);

} // namespace korvel::ui
