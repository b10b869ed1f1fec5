/*
 * Gathers the providers and callbacks that the credit dialogs work with. Most come from the
 * container, while the cuts and the profile come from the cash opening services, so both screens
 * share the same ones. The business name and the connection check are callbacks, evaluated when a
 * dialog asks and not when the bundle is built.
 */
#include "app/presentation/startup/creditos_dialogos_wiring.h"

#include "app/core/services/offline_guard.h"
#include "app/core/services/service_container.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/startup/pos_order_wiring.h"

namespace korvel::ui {

ServiciosDialogosCredito serviciosDialogosCredito(core::ServiceContainer& c, const AperturaCajaServicios& apertura) {
    ServiciosDialogosCredito s;
    s.creditos = c.get<CreditosProvider>();
    s.cortes = apertura.cortes;
    s.erp = c.get<ErpProvider>();
    s.impresoras = c.get<PrintersProvider>();
    s.bitacora = c.get<RegistroActividadProvider>();
    s.preferencias = c.get<platform::Preferences>();
    s.autorizacion = fuentesAutorizacionAdmin(c, apertura);
    s.perfil = apertura.perfil;
    auto perfil = c.get<ProfileProvider>();
    // Read on each call, so a change of business shows up without rebuilding the bundle; with no
    // current business the name is empty.
    s.nombreNegocio = [perfil] {
        const auto negocio = perfil->negocioActual();
        return negocio ? negocio->nombre : QString();
    };
    // The guard is optional: if the container has none, the pointer stays null and every action is
    // let through.
    std::shared_ptr<core::OfflineGuard> guardia;
    if (c.contains<core::OfflineGuard>()) {
        guardia = c.get<core::OfflineGuard>();
    }
    s.requiereInternet = [guardia](const QString& accion) { return !guardia || guardia->requiereInternet(accion); };
    return s;
}

} // namespace korvel::ui
