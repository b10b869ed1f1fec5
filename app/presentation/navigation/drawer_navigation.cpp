/*
 * Turns the tap on a menu entry into a screen, a sheet, a dialog, an action or a return home. A
 * fixed table gives each id its access check and kind, while two registries filled at run time
 * supply what to build or run. A tap passes through them in a set order: table, check, action,
 * home, then the registered screen or its placeholder. The registries are shared by the whole
 * process and have no lock, so registration and taps belong on the GUI thread.
 */
#include "app/presentation/navigation/drawer_navigation.h"

#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QDialog>

#include <map>

namespace korvel::ui {

using domain::UserRole;

namespace {

// Created on first use, so a registration made during static initialisation of another source file
// still finds a constructed map.
std::map<QString, NavScreenFactory>& registry() {
    static std::map<QString, NavScreenFactory> factories;
    return factories;
}

std::map<QString, NavAction>& actions() {
    static std::map<QString, NavAction> registered;
    return registered;
}

// The suffix keeps the body's name apart from its container's: "PedidosScreen" gives
// "PedidosScreenBody".
QWidget* placeholderBody(const NavDestination& destination) {
    return makePlaceholderScreen(destination.screen + QStringLiteral("Body"), destination.title);
}

// Builds the registered screen, or none when it threw (the error is logged, the user told).
QWidget* buildRegistered(QWidget* from, const NavScreenFactory& factory, const NavigationContext& context,
                         bool& failed) {
    // Exceptions stop here because Qt does not support them passing through its event loop, where
    // taps are handled.
    try {
        return factory(context);
    } catch (const std::exception& error) {
        qWarning().noquote() << "No se pudo construir la pantalla:" << error.what();
    } catch (...) {
        qWarning().noquote() << "No se pudo construir la pantalla";
    }
    // Separates a factory that threw from one that returned null: both give a null widget, but
    // only the first ends the opening, while the second falls back to the placeholder.
    failed = true;
    SnackBar::show(from, QStringLiteral("No se pudo abrir la pantalla. Inténtalo de nuevo."), SnackBar::Kind::error);
    return nullptr;
}

} // namespace

// Built once and never changed afterwards, so pointers into it, such as those findDestination
// returns, stay valid while the program runs. Ids must be unique, since the search stops at the
// first match.
const std::vector<NavDestination>& navigationTable() {
    static const std::vector<NavDestination> table = [] {
        const auto row = [](const char16_t* id, NavCheck check, NavKind kind, const char16_t* screen,
                            const char16_t* title) {
            return NavDestination{QString::fromUtf16(id), check, kind, QString::fromUtf16(screen),
                                  QString::fromUtf16(title)};
        };
        using C = NavCheck;
        using K = NavKind;
        return std::vector<NavDestination>{
            row(u"pos", C::none, K::home, u"HomeScreen", u"Punto de Venta"),
            row(u"catalog", C::none, K::page, u"CatalogoListaScreen", u"Catálogo"),
            row(u"precios_programados", C::none, K::page, u"PreciosProgramadosScreen", u"Precios Programados"),
            row(u"ai_stock", C::hasNegocio, K::page, u"AIChatStockScreen", u"Asistente de inventario"),
            row(u"marketing", C::none, K::page, u"MarketingScreen", u"Marketing"),
            row(u"visibilidad_b2c", C::none, K::page, u"VisibilidadB2cScreen", u"App Korvel"),
            row(u"schedules", C::none, K::page, u"HorariosScreen", u"Horarios de Atención"),
            row(u"settings", C::none, K::page, u"AjustesScreen", u"Ajustes"),
            row(u"kds", C::notWaiter, K::page, u"KdsScreen", u"Historial & KDS"),
            row(u"orders", C::none, K::page, u"PedidosScreen", u"Pedidos"),
            row(u"agenda", C::notWaiter, K::page, u"AgendaScreen", u"Agenda"),
            row(u"cash", C::cashRole, K::page, u"CorteCajaScreen", u"Corte de Caja"),
            row(u"cuentas_por_cobrar", C::cashRole, K::page, u"CuentasPorCobrarScreen", u"Cuentas por Cobrar"),
            row(u"activity_log", C::admin, K::page, u"RegistroActividadScreen", u"Registro de Actividad"),
            row(u"registros_no_sincronizados", C::admin, K::page, u"RegistrosNoSincronizadosScreen",
                u"Registros no sincronizados"),
            row(u"reports", C::admin, K::page, u"ReportesScreen", u"Reportes y Métricas"),
            row(u"erp", C::admin, K::sheet, u"DialogoPinErp", u"Acceso a la consola ERP"),
            row(u"deuda_korvel", C::none, K::page, u"DeudaKorvelScreen", u"Deuda con Korvel"),
            row(u"staff", C::none, K::page, u"EmpleadosScreen", u"Empleados"),
            row(u"repartidores_estatus", C::none, K::page, u"EstatusRepartidoresScreen", u"Estatus de Repartidores"),
            row(u"mandados", C::none, K::page, u"FormularioMandadoScreen", u"Nuevo Mandado"),
            row(u"flotilla_finanzas", C::none, K::page, u"FlotillaFinanzasScreen", u"Finanzas de la Flotilla"),
            row(u"vinculaciones", C::admin, K::sheet, u"VinculacionesSheet", u"Vinculaciones"),
            row(u"vinculacion_windows", C::admin, K::sheet, u"VincularPcSheet", u"Vincular PC"),
            row(u"perfil_negocio", C::admin, K::page, u"PerfilNegocioScreen", u"Perfil del Negocio"),
            row(u"diagnostico_soporte", C::none, K::dialog, u"DiagnosticoSoporteDialog", u"Reportar Problema"),
        };
    }();
    return table;
}

const NavDestination* findDestination(const QString& id) {
    for (const NavDestination& destination : navigationTable()) {
        if (destination.id == id) {
            return &destination;
        }
    }
    return nullptr;
}

// An empty role compares unequal to every role. Without one, notWaiter therefore passes, whereas
// cashRole passes only through the admin flag. That flag is taken from the context as given and is
// not derived from the role here.
bool passesCheck(NavCheck check, const NavigationContext& context) {
    switch (check) {
    case NavCheck::none:
        return true;
    case NavCheck::notWaiter:
        return context.rol != UserRole::mesero && context.rol != UserRole::lavador;
    case NavCheck::cashRole:
        return context.admin || context.rol == UserRole::cajero;
    case NavCheck::admin:
        return context.admin;
    case NavCheck::hasNegocio:
        return !context.idNegocio.isEmpty();
    }
    // Reached only by a value outside the enumerators; it is refused.
    return false;
}

// Registering an id again replaces its earlier factory. The id is not compared with the table, so
// a misspelt one is stored but no tap reaches it.
void registerNavigationScreen(const QString& id, NavScreenFactory factory) {
    registry()[id] = std::move(factory);
}

void unregisterNavigationScreen(const QString& id) {
    registry().erase(id);
}

void registerNavigationAction(const QString& id, NavAction action) {
    actions()[id] = std::move(action);
}

void unregisterNavigationAction(const QString& id) {
    actions().erase(id);
}

NavOutcome handleDrawerNavigation(QWidget* from, const QString& id, const NavigationContext& context) {
    Haptics::selection();
    const NavDestination* destination = findDestination(id);
    if (destination == nullptr) {
        return NavOutcome::unknown;
    }
    // The check comes before every way of opening, so registered actions and the return home are
    // covered as well.
    if (!passesCheck(destination->check, context)) {
        return NavOutcome::refused;
    }
    // An action registered as an empty function is passed over and the entry goes on as a screen.
    // Because the lookup precedes the home branch, an action can also take over "pos".
    if (const auto action = actions().find(id); action != actions().end() && action->second) {
        action->second(from, context);
        return NavOutcome::opened;
    }
    PageStack* stack = PageStack::of(from);
    // In kitchen-display mode the root page stands for the kitchen screen, so "kds" goes back to
    // it instead of pushing another page.
    const bool kdsHome = id == QStringLiteral("kds") && context.kdsMode;
    if (destination->kind == NavKind::home || kdsHome) {
        if (stack != nullptr) {
            stack->popToRoot();
        }
        // Only "pos" leaves kitchen-display mode; "kds" shares this branch but keeps the station
        // pinned. The callback may be empty, hence the test before the call.
        if (id == QStringLiteral("pos") && context.kdsMode && context.unpinKitchenStation) {
            context.unpinKitchenStation();
        }
        return NavOutcome::home;
    }

    const auto found = registry().find(id);
    const bool registered = found != registry().end();
    switch (destination->kind) {
    case NavKind::page: {
        if (stack == nullptr) {
            return NavOutcome::failed;
        }
        // The factory is copied so that one which unregisters its own id while building does not
        // destroy the function being run.
        const NavScreenFactory factory = registered ? found->second : NavScreenFactory{};
        const NavDestination row = *destination;
        // The lambda holds references to locals of this call, so push has to run it before
        // returning.
        QWidget* page = stack->push([&]() -> QWidget* {
            if (factory) {
                QWidget* screen = factory(context);
                // A name the factory chose itself is kept; only an unnamed screen takes the
                // table's.
                if (screen != nullptr && screen->objectName().isEmpty()) {
                    screen->setObjectName(row.screen);
                }
                return screen;
            }
            return makePage(row.screen, row.title, placeholderBody(row));
        });
        if (page == nullptr) {
            return NavOutcome::failed;
        }
        return registered ? NavOutcome::opened : NavOutcome::placeholder;
    }
    case NavKind::sheet:
    case NavKind::dialog: {
        bool failed = false;
        // An entry with nothing registered leaves `built` null and `failed` false, which leads to
        // the placeholder below.
        QWidget* built = registered ? buildRegistered(from, found->second, context, failed) : nullptr;
        if (failed) {
            return NavOutcome::failed;
        }
        if (auto* dialog = qobject_cast<QDialog*>(built)) {
            if (dialog->parentWidget() == nullptr && from != nullptr) {
                // The flags are passed along because setParent with a parent alone resets them,
                // which would embed the dialog in the window as an ordinary child.
                dialog->setParent(from->window(), dialog->windowFlags() | Qt::Dialog);
            }
            // open() returns at once and nothing here keeps the pointer, so the dialog deletes
            // itself when closed. The outcome reports that it was shown, not what the user
            // answered.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
            return NavOutcome::opened;
        }
        QWidget* content = built != nullptr ? built : placeholderBody(*destination);
        if (built == nullptr) {
            content->setAutoFillBackground(false); // the sheet's white shows through
        }
        // Only the placeholder gets a floor of 220: a minimum of 0 becomes 220 and one of 300
        // stays. Registered content is compared with 0 and so keeps its own minimum.
        content->setMinimumHeight(std::max(content->minimumHeight(), built != nullptr ? 0 : 220));
        BottomSheet::Options options;
        // A sheet may ask for a narrower panel than the default.
        if (const QVariant ancho = content->property("anchoMaximoHoja"); ancho.isValid()) {
            // The width is a dynamic property set on the content by its factory. Setting it also
            // raises the height limit to 0.95; without it both options keep their defaults.
            options.maxWidth = ancho.toInt();
            options.maxHeightFactor = 0.95;
        }
        auto* sheet = BottomSheet::show(from, content, options);
        sheet->panel()->setObjectName(QStringLiteral("sheetPanel"));
        // Every sheet's panel has the same object name, so this property is what tells one open
        // sheet from another.
        sheet->setProperty("screen", destination->screen);
        return built != nullptr ? NavOutcome::opened : NavOutcome::placeholder;
    }
    // Home entries have already returned above; the case keeps the switch complete.
    case NavKind::home:
        break;
    }
    return NavOutcome::unknown;
}

} // namespace korvel::ui
