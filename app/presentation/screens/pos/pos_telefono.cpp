/*
 * Builds the phone's selling page as a column with PosHeader above PosBody and wires both to the
 * providers in ShellServicios and DrawerState. The body is made first, because its order actions
 * decide whether the header gets a table action. Taps travel from the header through the callbacks
 * to the catalogue, the order actions and the sheets. Changes come back through the providers'
 * changed signals, which run small functions that write the current values into the header. Those
 * functions also run once while the page is built, because a signal reports only later changes.
 */
#include "app/presentation/screens/pos/pos_telefono.h"

#include "app/core/theme/app_theme.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pos/pos_body.h"
#include "app/presentation/screens/pos/widgets/pos_header.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/tablet_layout_rules.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/pos/categorias_sheet.h"
#include "app/presentation/widgets/pos/continuous_scanner_sheet.h"
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"
#include "app/presentation/widgets/pos/notifications/notificaciones_vista.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"
#include "app/presentation/widgets/pos/pos_search_bar.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Gives nothing both when there is no operator provider and when it has no active employee, so
// callers treat the two alike. The reference must be valid: callers test the servicios pointer
// first.
std::optional<domain::Empleado> operadorDe(const ShellServicios& s) {
    return s.operador ? s.operador->empleadoActivo() : std::nullopt;
}

} // namespace

QWidget* makePosTelefono(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                         AccionesPaginaTelefono acciones, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("PhonePosPage"));
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("#PhonePosPage { background: %1; }").arg(core::brand::panelBackground.name()));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* body = new PosBody(servicios, drawer);
    // The callbacks below are stored in the header and run at some later tap. A QPointer turns
    // null when its widget is destroyed, so they can test it instead of using a dangling pointer.
    QPointer<PosBody> cuerpo(body);
    QPointer<QWidget> pagina(page);
    const auto catalogo = servicios ? servicios->catalogo : nullptr;
    const auto cart = servicios ? servicios->cart : nullptr;

    PosHeader::Acciones a;
    a.menu = acciones.menu;
    a.pedidos = acciones.pedidos;
    // Decided once, at build time. Without this callback PosHeader keeps the title as plain text,
    // whatever tocable value setMesa is given later.
    if (body->acciones() != nullptr && body->acciones()->puedeElegirMesa()) {
        a.mesa = [cuerpo] {
            if (cuerpo == nullptr || cuerpo->acciones() == nullptr) {
                return;
            }
            // Asked at the tap and not at build time, so a page built before the business was
            // loaded offers the table choice once it is there.
            if (!cuerpo->acciones()->hayNegocio()) {
                SnackBar::show(cuerpo, QStringLiteral("Error: Negocio no cargado"), SnackBar::Kind::error, 4000);
                return;
            }
            (void)cuerpo->acciones()->tocarMesa();
        };
    }
    // Set unconditionally, so the header always builds the scan button; seguirCarrito then shows
    // or hides it.
    a.escanear = [pagina, servicios] {
        if (pagina != nullptr) {
            ContinuousScannerSheet::show(
                pagina, {servicios ? servicios->catalogo : nullptr, servicios ? servicios->cart : nullptr, nullptr});
        }
    };
    // Without a catalogue these callbacks stay empty: the two cards are still drawn, but a tap on
    // them changes nothing. The lambdas hold the shared pointer by value, which keeps the
    // catalogue alive as long as the header holds them.
    if (catalogo) {
        a.categorias = [pagina, catalogo, servicios] {
            if (pagina != nullptr) {
                // The operator is read again at each opening, so the restriction is that of
                // whoever is active at that moment.
                CategoriasSheet::show(pagina, *catalogo, catalogoRestringidoDe(operadorDe(*servicios)));
            }
        };
        a.favoritos = [catalogo] {
            Haptics::selection();
            catalogo->setFiltroPOS(CatalogoProvider::kFavoritos);
        };
        a.alBuscar = [catalogo](const QString& texto) { catalogo->setQueryBusqueda(texto); };
        a.alLimpiar = [catalogo] { catalogo->clearQueryBusqueda(); };
    }
    // The active employee's role wins; the roles in the drawer state count only when there is no
    // such employee. The lambda is called on the spot, so the role, and with it the presence of
    // the bell, is fixed for the life of this header.
    const auto rol = [&]() -> std::optional<domain::UserRole> {
        if (const auto o = servicios ? operadorDe(*servicios) : std::nullopt) {
            return o->rol;
        }
        return actingRole(drawer.rolOperador, drawer.rolPerfil);
    }();
    if (tablet::notificacionesPermitidas(rol, drawer.puedeRecibirNotificaciones)) {
        a.notificaciones = [pagina, servicios] {
            if (pagina == nullptr) {
                return;
            }
            abrirHojaNotificaciones(pagina, servicios ? servicios->vistaNotificaciones : nullptr);
        };
    }
    // The actions are moved into the header, so every callback must be assigned before this line.
    // The bell's badge starts at 0.
    auto* header = new PosHeader(std::move(a), pedidosHoy(drawer), 0, acciones.extra);
    // A header built anew (the counter's layout left for the phone's) shows the search the grid is filtered by.
    if (catalogo && !catalogo->queryBusqueda().isEmpty()) {
        header->busqueda()->campo()->setText(catalogo->queryBusqueda());
    }
    if (servicios && servicios->notificaciones) {
        // The object name is the link to the badge that PosHeader creates, so the two strings must
        // change together. The header makes that badge only when it was given a notifications
        // action.
        seguirCuentaBandeja(header->findChild<NotificationBadge*>(QStringLiteral("insigniaNotificaciones")),
                            servicios->notificaciones.get(), servicios->veAutorizaciones);
    }
    column->addWidget(header);
    // The orders badge follows the board's list of today and the dashboard's count.
    const auto seguirPedidos = [header, drawer] { header->setPedidosHoy(pedidosHoy(drawer)); };
    if (drawer.pedidos) {
        // With the header as context object, Qt drops the connection when the header is destroyed,
        // so the captured raw pointer is not used after that.
        QObject::connect(drawer.pedidos.get(), &PedidosProvider::changed, header, seguirPedidos);
    }
    if (drawer.dashboard) {
        QObject::connect(drawer.dashboard.get(), &DashboardProvider::changed, header, seguirPedidos);
    }
    column->addWidget(body, 1);

    // The title follows the cart's table; the table choice is not offered while an order is being edited. The scan
    // button follows the barcode module.
    const auto modulos = servicios ? servicios->modulos : nullptr;
    // A missing modules provider counts as both modules being on. With tables on and an order
    // being edited, the table's name is still shown but tocable is false; when the edit ends, the
    // next change signal makes it tappable again.
    const auto seguirCarrito = [header, cart, modulos] {
        header->setEscaner(!modulos || modulos->configuracion().codigoBarras);
        if (!cart) {
            header->setMesa(std::nullopt, false);
            return;
        }
        const bool conMesas = !modulos || modulos->configuracion().mesas;
        header->setMesa(cart->state().mesa(), conMesas && !cart->state().editingVentaId());
    };
    seguirCarrito();
    if (cart) {
        QObject::connect(cart.get(), &CartProvider::changed, header, seguirCarrito);
    }
    // Shares the cart's function because whether the title can be tapped depends on both
    // providers.
    if (modulos) {
        QObject::connect(modulos.get(), &ModulosProvider::changed, header, seguirCarrito);
    }
    if (catalogo) {
        const auto seguirCatalogo = [header, catalogo] {
            header->setGrupos(static_cast<int>(catalogo->categorias().size()));
            // Choosing a category or the favourites empties the catalogue's search: the field follows, after
            // the current event.
            if (catalogo->queryBusqueda().isEmpty() && !header->busqueda()->campo()->text().isEmpty()) {
                QTimer::singleShot(0, header, [header, catalogo] {
                    // Asked a second time because a new search may have begun between the signal
                    // and this timer; clearing then would wipe what was just typed.
                    if (catalogo->queryBusqueda().isEmpty()) {
                        header->busqueda()->campo()->clear(); // not an edit: the search is not called
                    }
                });
            }
        };
        seguirCatalogo();
        QObject::connect(catalogo.get(), &CatalogoProvider::changed, header, seguirCatalogo);
    }
    return page;
}

} // namespace korvel::ui
