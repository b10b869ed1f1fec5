/*
 * Turns a supplier's written phone into a call or WhatsApp address and asks the platform to open
 * it.
 */
#include "app/presentation/screens/erp/proveedores/proveedores_servicios.h"

#include "app/platform/link_opener.h"
#include "app/presentation/screens/erp/proveedores/proveedores_reglas.h"

namespace korvel::ui::erp {

void ProveedoresServicios::abrirSiSePuede(const QUrl& direccion) const {
    // The opener may be absent, so it is tested before use. When a check fails, nothing opens and
    // the caller isn't told.
    if (enlaces && direccion.isValid() && enlaces->canOpen(direccion)) {
        (void)enlaces->open(direccion);
    }
}

void ProveedoresServicios::abrirLlamada(const QString& telefono) const {
    abrirSiSePuede(direccionLlamada(telefono));
}

void ProveedoresServicios::abrirWhatsapp(const QString& telefono) const {
    abrirSiSePuede(direccionWhatsApp(direcciones, telefono));
}

} // namespace korvel::ui::erp
