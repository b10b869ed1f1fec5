/*
 * Connects the device-linking screens to the navigation registry, the staff screen's opener and
 * the settings registry, and sets up the shared cart's provider. The service bundles are built
 * once and copied into closures, which look up the business, kitchens and employees through weak
 * pointers when a screen asks. The menu and the monitor sheet refer to each other, so the menu's
 * targets live in one shared object. registerCarritoCompartido has to come before
 * registrarVinculaciones, which fetches the cart provider, and quitarVinculaciones empties the
 * process-wide entries again.
 */
#include "app/presentation/startup/vinculaciones_wiring.h"

#include "app/core/services/service_container.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/data/repositories/terminales/terminales_repository.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cart_sync_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/ajustes/ajustes_registro.h"
#include "app/presentation/screens/empleados/pestanas_empleados.h"
#include "app/presentation/screens/vinculaciones/qr_vinculacion_dialog.h"
#include "app/presentation/screens/vinculaciones/terminales_vinculadas_screen.h"
#include "app/presentation/screens/vinculaciones/vinculaciones_sheet.h"
#include "app/presentation/screens/vinculaciones/vincular_dispositivo_sheet.h"
#include "app/presentation/screens/vinculaciones/vincular_monitor_sheet.h"
#include "app/presentation/screens/vinculaciones/vincular_pc_sheet.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/page_stack.h"

#include <QPointer>

namespace korvel::ui {

namespace {

// Finds the page stack to push on: first the one the widget belongs to, then a visible one
// anywhere in its window. Null means there is none, and the caller opens a modal instead.
PageStack* pilaDe(QWidget* sobre) {
    if (sobre == nullptr) {
        return nullptr;
    }
    if (PageStack* pila = PageStack::of(sobre)) {
        return pila;
    }
    // Hidden stacks are passed over, as a page pushed there would not be seen. With one hidden and
    // one visible stack, the visible one is returned.
    for (PageStack* pila : sobre->window()->findChildren<PageStack*>()) {
        if (pila->isVisible()) {
            return pila;
        }
    }
    return nullptr;
}

TerminalesVinculadasScreen::Servicios serviciosTerminales(core::ServiceContainer& c,
                                                          std::function<std::optional<QString>()> idNegocio) {
    TerminalesVinculadasScreen::Servicios s;
    s.repositorio = std::make_shared<data::TerminalesRepository>(c.get<platform::BackendClient>());
    s.idNegocio = std::move(idNegocio);
    // The terminal's own id is read from the bridge on each call, so a change in it shows; no
    // bridge gives no value.
    s.idTerminalPropia = [bridge = std::weak_ptr(c.get<core::SupabaseAuthBridge>())]() -> std::optional<QString> {
        const auto b = bridge.lock();
        return b ? b->idTerminal() : std::nullopt;
    };
    return s;
}

} // namespace

void registrarVinculaciones(core::ServiceContainer& c) {
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    std::weak_ptr<core::SupabaseAuthBridge> bridge = c.get<core::SupabaseAuthBridge>();
    // Resolves the business at call time in a fixed order: the active one, the profile's own, then
    // the one selected in the bridge. With no active business and B in the profile, B is returned
    // and the bridge is not asked.
    auto idNegocio = [perfil, bridge]() -> std::optional<QString> {
        if (const auto p = perfil.lock()) {
            if (auto activo = p->idNegocioActivo()) {
                return activo;
            }
            if (p->profile() && p->profile()->idNegocio) {
                return p->profile()->idNegocio;
            }
        }
        const auto b = bridge.lock();
        return b ? b->idNegocioSeleccionado() : std::nullopt;
    };
    const auto terminales = serviciosTerminales(c, idNegocio);
    // Used by both the menu and the linking services. Inside a page stack the screen becomes a
    // page; elsewhere it opens as a modal, which needs a minimum size of its own.
    auto abrirTerminales = [terminales](QWidget* sobre) {
        if (PageStack* pila = pilaDe(sobre)) {
            pila->push([terminales] { return new TerminalesVinculadasScreen(terminales); });
            return;
        }
        auto* pantalla = new TerminalesVinculadasScreen(terminales);
        pantalla->setMinimumSize(480, 620);
        abrirModalAdaptable(sobre, pantalla);
    };

    ServiciosVinculacion s;
    s.funciones = c.get<platform::FunctionsClient>();
    s.auth = c.get<platform::AuthClient>();
    s.rtdb = c.get<platform::RealtimeDatabase>();
    s.idNegocio = idNegocio;
    s.abrirTerminales = abrirTerminales;

    // The monitor sheet's back arrow opens the menu again, so the menu's targets are shared.
    auto destinos = std::make_shared<VinculacionesSheet::Destinos>();
    // The bundle s is complete at this point. The closures and the monitor's services take copies,
    // so a field set on s further down would not reach those already made.
    VincularMonitorSheet::Servicios monitor;
    monitor.vinculacion = s;
    // Reads the business stored in the profile itself, unlike idNegocio above, which prefers the
    // active one.
    monitor.idNegocioPerfil = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        return p && p->profile() ? p->profile()->idNegocio : std::nullopt;
    };
    monitor.negocio = [negocio = std::weak_ptr(c.get<NegocioProvider>())]() -> std::optional<domain::Negocio> {
        const auto n = negocio.lock();
        return n ? n->negocio() : std::nullopt;
    };
    // A provider that is gone gives an empty list, so the sheet has no special case for it.
    monitor.cocinas = [printers = std::weak_ptr(c.get<PrintersProvider>())] {
        const auto p = printers.lock();
        return p ? p->cocinas() : std::vector<domain::EstacionCocina>();
    };
    monitor.empleados = [empleados = std::weak_ptr(c.get<EmpleadosProvider>())] {
        const auto e = empleados.lock();
        return e ? e->empleados() : std::vector<domain::Empleado>();
    };
    // The pointer is weak because destinos holds the monitor closure, which holds this one; a
    // strong pointer would close that circle and the targets would not be freed.
    monitor.volver = [debil = std::weak_ptr(destinos)](QWidget* sobre) {
        if (const auto d = debil.lock()) {
            VinculacionesSheet::show(sobre, *d);
        }
    };
    // Copies monitor, so it has to come after volver and the other callbacks were set.
    destinos->monitor = [monitor](QWidget* sobre) { VincularMonitorSheet::show(sobre, monitor); };
    destinos->carrito = [abrir = abridorCarritoCompartido(c)](QWidget* sobre) { abrir(sobre, false); };
    destinos->pc = [s](QWidget* sobre) { VincularPcSheet::show(sobre, s); };
    destinos->terminales = abrirTerminales;
    // This closure is what keeps destinos alive after the function returns. Without it the weak
    // pointer in volver would find nothing and the back arrow would do nothing.
    registerNavigationScreen(QStringLiteral("vinculaciones"), [destinos](const NavigationContext&) -> QWidget* {
        auto* menu = new VinculacionesSheet(*destinos);
        menu->setProperty("anchoMaximoHoja", 560);
        return menu;
    });
    registerNavigationScreen(QStringLiteral("vinculacion_windows"), [s](const NavigationContext&) -> QWidget* {
        auto* hoja = new VincularPcSheet(s);
        hoja->setProperty("anchoMaximoHoja", 560);
        return hoja;
    });
    registrarAbridorVinculacion([s](QWidget* sobre) { QrVinculacionDialog::show(sobre, s); });
    // This registry belongs to the container, and quitarVinculaciones does not touch it.
    c.get<RegistroAjustes>()->registrarPantalla(RegistroAjustes::kTerminalesVinculadas,
                                                [terminales] { return new TerminalesVinculadasScreen(terminales); });
}

void registerCarritoCompartido(core::ServiceContainer& c) {
    c.add<CartSyncProvider>(
        [](core::ServiceContainer& c) {
            auto espejo = std::make_shared<CartSyncProvider>(c.get<platform::RealtimeDatabase>());
            auto cart = c.get<CartProvider>();
            auto catalogo = c.get<CatalogoProvider>();
            auto perfil = c.get<ProfileProvider>();
            // The closure is stored in a connection from the profile to the mirror. Strong
            // pointers to either would let that connection keep its own ends alive, so both are
            // weak; the cart and the catalogue are held strongly.
            const auto alimentar = [debil = std::weak_ptr(espejo), cart, catalogo,
                                    perfilDebil = std::weak_ptr(perfil)] {
                const auto e = debil.lock();
                const auto p = perfilDebil.lock();
                if (e) {
                    // With the profile gone the mirror is still updated, but with no business.
                    e->update(cart, catalogo, p ? p->idNegocioActivo() : std::nullopt);
                }
            };
            // The signal reports later changes only, so the business that is already active is fed
            // by hand first.
            alimentar();
            // The mirror is the context object, so the connection ends with it.
            QObject::connect(perfil.get(), &ProfileProvider::changed, espejo.get(), alimentar);
            return espejo;
        },
        /*eager=*/true);
}

// The returned function holds the cart provider strongly, so it stays usable for as long as
// someone keeps the function.
std::function<void(QWidget*, bool)> abridorCarritoCompartido(core::ServiceContainer& c) {
    auto espejo = c.get<CartSyncProvider>();
    return [espejo](QWidget* sobre, bool pistaEscaner) { VincularDispositivoSheet::show(sobre, espejo, pistaEscaner); };
}

void quitarVinculaciones() {
    unregisterNavigationScreen(QStringLiteral("vinculaciones"));
    unregisterNavigationScreen(QStringLiteral("vinculacion_windows"));
    // An empty function replaces the opener that carried a copy of the linking services.
    registrarAbridorVinculacion({});
}

} // namespace korvel::ui
