/*
 * Answers the screen's role and business questions by asking the credit dialogs' services, so both
 * read one source.
 */
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_servicios.h"

namespace korvel::ui {

bool esAdministradorCxc(const CuentasPorCobrarServicios& s) {
    return actorCredito(s.dialogos).esAdministrador;
}

QString idNegocioCxc(const CuentasPorCobrarServicios& s) {
    return idNegocioCredito(s.dialogos);
}

} // namespace korvel::ui
