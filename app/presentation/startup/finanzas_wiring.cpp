/*
 * Registers the navigation screens for the activity log, the debt and the fleet's finances, each
 * from a bundle filled once at registration and copied into its factory. Business and user ids are
 * not frozen in the bundles: callbacks read them from the profile on each call, so a later change
 * of business or user is seen. The debt and fleet bundles use the same set of voucher services.
 */
#include "app/presentation/startup/finanzas_wiring.h"

#include "app/core/services/r2_storage_service.h"
#include "app/core/services/service_container.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/link_opener.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/qt_clipboard.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/screens/actividad/registro_actividad_screen.h"
#include "app/presentation/screens/finanzas/deuda_korvel_screen.h"
#include "app/presentation/screens/flotilla/flotilla_finanzas_screen.h"
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"
#include "app/presentation/utils/ticket_navigation_helper.h"

namespace korvel::ui {

namespace {

// The answer is worked out on each call: a non-empty active business comes first, then the
// business of the profile. With an active id of "" and a profile business of "n1" the result is
// "n1". The weak pointer keeps the callback from extending the holder's life, and a holder that is
// gone gives nullopt.
std::function<std::optional<QString>()> negocioDe(std::weak_ptr<ProfileProvider> perfil) {
    return [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        if (!p) {
            return std::nullopt;
        }
        if (auto activo = p->idNegocioActivo(); activo && !activo->isEmpty()) {
            return activo;
        }
        // idNegocio is itself optional, so a loaded profile without a business gives nullopt just
        // as a missing profile does.
        return p->profile() ? p->profile()->idNegocio : std::nullopt;
    };
}

RegistroActividadScreen::Servicios serviciosActividad(core::ServiceContainer& c) {
    RegistroActividadScreen::Servicios s;
    s.registros = c.get<RegistroActividadProvider>();
    s.idNegocio = negocioDe(c.get<ProfileProvider>());
    // Both conditions must hold: an approved entry of a kind the helper cannot reprint is refused,
    // and so is a supported one that is not approved.
    s.reimprimible = [](const domain::RegistroActividad& r) {
        return r.esAprobado() && ReimpresionComprobantesHelper::soportaReimpresion(r);
    };
    s.reimprimir = [](QWidget* contexto, const domain::RegistroActividad& r) {
        (void)ReimpresionComprobantesHelper::reimprimirDesdeRegistroActividad(contexto, r);
    };
    // The business comes from the log entry and not from the active one, so the ticket is opened
    // with the business under which the activity was recorded.
    s.abrirTicket = [](QWidget* contexto, const domain::RegistroActividad& r, const domain::TicketRelacionadoRef& t) {
        (void)TicketNavigationHelper::abrirTicket(contexto, r.creadoEn, r.idNegocio, t);
    };
    return s;
}

ServiciosComprobante serviciosComprobante(core::ServiceContainer& c) {
    ServiciosComprobante s;
    s.picker = c.get<platform::ImagePicker>();
    s.backend = c.get<platform::BackendClient>();
    s.subir = [almacen = c.get<core::R2StorageService>()](const QByteArray& bytes, const QString& ruta) {
        return almacen->uploadBytes(bytes, ruta);
    };
    return s;
}

DeudaKorvelScreen::Servicios serviciosDeuda(core::ServiceContainer& c) {
    DeudaKorvelScreen::Servicios s;
    s.backend = c.get<platform::BackendClient>();
    s.idNegocio = negocioDe(c.get<ProfileProvider>());
    s.comprobante = serviciosComprobante(c);
    // The capture is the only owner of this clipboard wrapper, so the wrapper lives as long as a
    // copy of the callback does.
    s.copiar = [portapapeles = std::make_shared<platform::QtClipboard>()](const QString& texto) {
        portapapeles->setText(texto);
    };
    std::weak_ptr<PrintersProvider> printers = c.get<PrintersProvider>();
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    // Without a printers holder or its cashier coordinator this returns without printing and
    // without telling the caller. The name on the voucher is the first non-empty one of the
    // business's name, the profile's name and "Mi Negocio"; with no business loaded and a profile
    // named "Ana" it is "Ana".
    s.imprimir = [printers, negocio, perfil](QWidget* contexto, const deuda::Comprobante& v, double deudaRestante) {
        const auto p = printers.lock();
        if (!p || !p->cashier()) {
            return;
        }
        QString nombre;
        if (const auto n = negocio.lock(); n && n->negocio()) {
            nombre = n->negocio()->nombre;
        }
        if (const auto pf = perfil.lock(); nombre.isEmpty() && pf && pf->profile()) {
            nombre = pf->profile()->nombre;
        }
        if (nombre.isEmpty()) {
            nombre = QStringLiteral("Mi Negocio");
        }
        (void)p->cashier()->imprimirComprobantePagoKorvel(contexto, v.fecha, v.folio, v.metodo, nombre, v.monto,
                                                          deudaRestante, v.nota);
    };
    return s;
}

FlotillaFinanzasScreen::Servicios serviciosFlotilla(core::ServiceContainer& c) {
    FlotillaFinanzasScreen::Servicios s;
    s.backend = c.get<platform::BackendClient>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    s.usuario = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        // The explicit std::optional gives both branches a common type; a holder that is gone and
        // a profile not yet loaded both end in nullopt.
        return p && p->profile() ? std::optional(p->profile()->id) : std::nullopt;
    };
    s.comprobante = serviciosComprobante(c);
    s.enlaces = c.get<platform::LinkOpener>();
    return s;
}

} // namespace

// The bundles are built in the lambda captures, so the container must have their services when
// this runs; the factories do not use `c` afterwards.
void registrarPantallasFinanzas(core::ServiceContainer& c) {
    registerNavigationScreen(QStringLiteral("activity_log"), [s = serviciosActividad(c)](const NavigationContext&) {
        return new RegistroActividadScreen(s);
    });
    registerNavigationScreen(QStringLiteral("deuda_korvel"),
                             [s = serviciosDeuda(c)](const NavigationContext&) { return new DeudaKorvelScreen(s); });
    registerNavigationScreen(QStringLiteral("flotilla_finanzas"), [s = serviciosFlotilla(c)](const NavigationContext&) {
        return new FlotillaFinanzasScreen(s);
    });
}

// The names have to match those registered above, so a screen added there needs its removal here
// too.
void quitarPantallasFinanzas() {
    unregisterNavigationScreen(QStringLiteral("activity_log"));
    unregisterNavigationScreen(QStringLiteral("deuda_korvel"));
    unregisterNavigationScreen(QStringLiteral("flotilla_finanzas"));
}

} // namespace korvel::ui
