/*
 * Builds the tablet shell: a side rail, a page stack whose base page is the selling or kitchen
 * view, and the cart and notification panels around it. Rail taps, back keys, printer changes and
 * resizes alter a few shared fields (_shellView, _selectedKey, _overlay, _geo), after which
 * refrescarRail, reconstruirRaiz and colocar bring the widgets in line with them. Those fields
 * therefore have to be set before the three are called. View switches asked for by providers are
 * put off to the event loop, so that widgets are not swapped in the middle of a signal.
 */
#include "app/presentation/tablet/tablet_layout.h"

#include "app/presentation/providers/modulos_provider.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/navigation/pos_nav_items.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/tablet/tablet_pos_view.h"
#include "app/presentation/tablet/widgets/rail/opciones_sucursal_rail.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/pos/notifications/notificaciones_vista.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::UserRole;

namespace {

// Read by the constructor and written by setPinned; with a different key the stored choice would
// no longer be found.
const QString kPinKey = QStringLiteral("tablet_rail_pinned");

// A dimmed area that closes what lies over it when tapped.
class ShellScrim : public QWidget {
public:
    // The name is both the object name and the selector in the style, so the dimming applies to
    // this widget and is not inherited by the panel on top of it.
    ShellScrim(QWidget* parent, const QString& name, int alpha, std::function<void()> onTap)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(name);
        // Qt does not paint a style sheet background on a plain QWidget subclass unless this
        // attribute is set.
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(theme::hoja("#%1 { background: @sombra(%2); }").arg(name).arg(alpha));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // A press that a child ignores travels up to its parent, so presses inside the panel can
        // arrive here too. A tap closes only when no child lies under the point.
        if (childAt(event->position().toPoint()) == nullptr) {
            event->accept();
            _onTap();
        }
    }

private:
    std::function<void()> _onTap;
};

bool esFlotilla(UserRole rol) {
    return rol == UserRole::fleetManager || rol == UserRole::fleetOperator;
}

} // namespace

// Collects what the branch menu shows and the actions it can start. The data is a snapshot taken
// now, while the actions are closures that run later, so they hold shared pointers and a guarded
// window rather than references to the arguments.
OpcionesSucursal opcionesSucursal(QWidget* anchor, const DrawerState& drawer, const ShellServicios& s) {
    OpcionesSucursal o;
    const auto rol = actingRole(drawer.rolOperador, drawer.rolPerfil);
    o.esAdmin = isAdministrator(rol);
    // Registering a branch and the super admin flag follow the profile's role alone, whereas
    // esAdmin follows the role resolved from operator and profile.
    o.puedeRegistrarSucursal = isAdministrator(drawer.rolPerfil);
    o.esSuperAdminPerfil = drawer.rolPerfil == UserRole::superAdmin;
    o.printers = s.printers;
    if (s.profile) {
        o.sucursales = s.profile->sucursales();
        o.idActivo = s.profile->idNegocioActivo();
        // Fallback for a profile without a branch list: its current business becomes the single
        // entry.
        if (o.sucursales.empty()) {
            if (const auto actual = s.profile->negocioActual()) {
                o.sucursales.push_back(*actual);
            }
        }
    }
    // Second fallback, reached when the profile gave nothing at all. The active id is then set to
    // that same business, so the single entry and the active one match.
    if (o.sucursales.empty() && s.negocio && s.negocio->negocio()) {
        o.sucursales.push_back(*s.negocio->negocio());
        o.idActivo = s.negocio->negocio()->id;
    }
    if (s.operador && s.operador->empleadoActivo()) {
        const auto& empleado = *s.operador->empleadoActivo();
        // True from two assigned roles on; with one role there is nothing to switch to.
        o.variosRoles = empleado.rolesAsignados().size() > 1;
        o.rolActualEtiqueta = domain::displayLabel(empleado.rol);
    }
    o.relevoTurno = s.relevoTurno;
    o.cambiarRol = s.cambiarRol;
    o.cerrarSesion = s.cerrarSesion;
    // The window is kept rather than the anchor, because the menu's actions may run after the
    // anchor is gone. anchor itself must not be null.
    QPointer<QWidget> host(anchor->window());
    auto cart = s.cart;
    auto profile = s.profile;
    // Switching with a ticket in progress would send its lines, table and customer to the other branch.
    auto cambiar = [cart, profile](QWidget* desde, const QString& id) {
        if (desde == nullptr) {
            return;
        }
        // The ticket is checked before anything changes, by its number of lines and by whether a
        // stored sale is being edited. Without a cart there is no ticket to protect and the check
        // is skipped.
        if (cart && !tablet::puedeCambiarSucursal(static_cast<int>(cart->state().items().size()),
                                                  cart->state().editingVentaId().has_value())) {
            SnackBar::show(desde, tablet::kMensajeTicketEnCurso, SnackBar::Kind::error);
            return;
        }
        if (!profile) {
            return;
        }
        try {
            // If the switch throws, the cart is not cleared and the ticket stays as it was; the
            // error is shown in the catch block.
            profile->cambiarSucursalActiva(id);
            if (cart) {
                cart->clear(); // table, customer, coupon and modality belonged to the old branch
            }
        } catch (const std::exception& error) {
            SnackBar::show(desde, QStringLiteral("Error: ") + QString::fromUtf8(error.what()), SnackBar::Kind::error);
        }
    };
    o.abrirRegistro = [host, registro = s.pantallaRegistro, cambiar](bool nuevoNegocio) {
        if (host == nullptr) {
            return;
        }
        if (PageStack* stack = PageStack::of(host->findChild<PageStack*>())) {
            stack->push([nuevoNegocio, registro, cambiar]() -> QWidget* {
                // Without a registration screen from the shell, a titled placeholder page is
                // pushed instead.
                if (registro) {
                    return registro(nuevoNegocio, cambiar);
                }
                return makePage(QStringLiteral("SolicitudRegistroScreen"),
                                nuevoNegocio ? QStringLiteral("Crear Nuevo Negocio")
                                             : QStringLiteral("Registrar Sucursal"),
                                makePlaceholderScreen(QStringLiteral("SolicitudRegistroBody"),
                                                      QStringLiteral("Solicitud de registro")));
            });
        }
    };
    // A window that is gone turns into null here, and cambiar then returns without doing anything.
    o.cambiarSucursal = [host, cambiar](const QString& id) { cambiar(host, id); };
    return o;
}

void abrirOpcionesSucursal(QWidget* anchor, const DrawerState& drawer, const ShellServicios& servicios) {
    mostrarOpcionesSucursalRail(anchor, opcionesSucursal(anchor, drawer, servicios));
}

// A null services bundle is replaced by an empty one, so _servicios can be dereferenced everywhere
// and only its members need a check. Role, pin, starting view and geometry are settled before the
// closing refrescarRail and reconstruirRaiz, which read them.
TabletLayout::TabletLayout(DrawerState drawer, std::shared_ptr<const ShellServicios> servicios, QWidget* parent)
    : QWidget(parent), _drawer(std::move(drawer)),
      _servicios(servicios ? std::move(servicios) : std::make_shared<const ShellServicios>()) {
    setObjectName(QStringLiteral("TabletLayout"));
    setFocusPolicy(Qt::StrongFocus);
    _rol = actingRole(_drawer.rolOperador, _drawer.rolPerfil);
    if (_servicios->preferences) {
        _pinned = _servicios->preferences->getBool(kPinKey).value_or(false);
    }
    if (_servicios->printers) {
        const auto cocina = _servicios->printers->localCocina();
        // The pinned kitchen is noted before the signal is connected, so the first change is
        // compared with the state at start and not with an empty value.
        _lastLocalCocinaId = cocina ? std::optional(cocina->id) : std::nullopt;
        _conexiones << connect(_servicios->printers.get(), &PrintersProvider::changed, this,
                               &TabletLayout::onPrintersChanged);
    }
    if (_servicios->notificaciones) {
        // A clicked desktop notice (or the agenda) asks for the inbox: the shell shows its panel.
        _conexiones << connect(_servicios->notificaciones.get(), &NotificationsProvider::changed, this, [this] {
            auto& bandeja = *_servicios->notificaciones;
            // When the shell is hidden or the role may not see notifications, the request is left
            // unconsumed, so a later change can still honour it.
            if (!bandeja.shouldOpenNotificationsSheet() || !isVisible() || !notificacionesPermitidasAqui()) {
                return;
            }
            bandeja.consumeOpenNotificationsSheet();
            // Put off to the event loop so the root is not rebuilt while the provider is still
            // emitting. As the shell is the timer's context, the call is dropped if it is
            // destroyed first.
            QTimer::singleShot(0, this, [this] {
                _inner->popToRoot();
                if (!_overlay) {
                    _overlay = true;
                    reconstruirRaiz();
                    refrescarRail();
                }
            });
        });
    }
    if (_servicios->accionesPedido) {
        _acciones = new PosOrderActions(_servicios->accionesPedido(), PosOrderActions::tableta(), this, this);
    }
    _shellView = tablet::vistaInicial(_rol, cocinaFijada());
    _selectedKey = _shellView;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // An empty strip that reserves room for the rail. The rail itself floats outside the layout,
    // so it can grow wider than the strip and cover the content without pushing it aside.
    _railStrip = new QWidget;
    _railStrip->setObjectName(QStringLiteral("railStrip"));
    _railStrip->setFixedWidth(tablet::kRailCollapsedWidth);
    row->addWidget(_railStrip);
    _root = new QWidget;
    _root->setObjectName(QStringLiteral("tabletRoot"));
    auto* rootLayout = new QHBoxLayout(_root);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);
    // _root is the base page of the stack, so sections are pushed over it and its content can be
    // rebuilt without touching the stack.
    _inner = new PageStack(_root);
    _inner->setObjectName(QStringLiteral("tabletContent"));
    // Lets the shell see the back keys before the page stack handles them.
    _inner->installEventFilter(this);
    row->addWidget(_inner, 1);
    connect(_inner, &PageStack::pagesChanged, this, [this] {
        // Nothing to pop means that just the root view is left. Comparing the keys spares a rail
        // refresh when the selection already matches.
        if (!_inner->canPop() && _selectedKey != _shellView) {
            _selectedKey = _shellView; // a section was left: the root view's key is selected again
            refrescarRail();
        }
    });

    _rail = new TabletRail(this);
    connect(_rail, &TabletRail::selected, this, &TabletLayout::onRailSelect);
    connect(_rail, &TabletRail::pinChanged, this, &TabletLayout::setPinned);
    connect(_rail, &TabletRail::openPerfil, this, [this] {
        if (isAdministrator(_rol)) {
            handleDrawerNavigation(this, QStringLiteral("perfil_negocio"), contexto());
        }
    });
    connect(_rail, &TabletRail::operadorTapped, this, [this] { abrirOpcionesSucursal(this, _drawer, *_servicios); });
    connect(_rail, &TabletRail::widthChanged, this, [this] { colocar(); });
    connect(_rail, &TabletRail::resumenCambiarEmpleado, this, [this] {
        if (_servicios->relevoTurno) {
            _servicios->relevoTurno();
        }
    });
    connect(_rail, &TabletRail::resumenRefrescar, this, [this] {
        // The figures follow the dashboard; the catalogue is reloaded for the active business. Quietly: the
        // catalogue keeps its own failure.
        if (_drawer.dashboard) {
            _drawer.dashboard->refresh();
        }
        if (_servicios->catalogo && !_drawer.idNegocio.isEmpty()) {
            (void)_servicios->catalogo->sincronizarCatalogo(_drawer.idNegocio);
        }
        if (_servicios->modificadores && !_drawer.idNegocio.isEmpty()) {
            (void)_servicios->modificadores->cargarGrupos(_drawer.idNegocio);
        }
    });
    // Changes in the business, profile, modules, orders and dashboard refresh the rail alone; the
    // root view is left as it is.
    if (_servicios->negocio) {
        _conexiones << connect(_servicios->negocio.get(), &NegocioProvider::changed, this,
                               &TabletLayout::refrescarRail);
    }
    if (_servicios->profile) {
        _conexiones << connect(_servicios->profile.get(), &ProfileProvider::changed, this,
                               &TabletLayout::refrescarRail);
    }
    if (_servicios->modulos) {
        _conexiones << connect(_servicios->modulos.get(), &ModulosProvider::changed, this,
                               &TabletLayout::refrescarRail);
    }
    if (_drawer.pedidos) {
        _conexiones << connect(_drawer.pedidos.get(), &PedidosProvider::changed, this, &TabletLayout::refrescarRail);
    }
    if (_drawer.dashboard) {
        _conexiones << connect(_drawer.dashboard.get(), &DashboardProvider::changed, this,
                               &TabletLayout::refrescarRail);
    }
    // The first geometry comes from the size the widget has before any layout; resizeEvent
    // corrects it once the real size is known.
    _geo = tablet::tabletGeometry(size(), _pinned);
    refrescarRail();
    reconstruirRaiz();
}

// Qt would drop these connections in the QObject destructor, after this class's members are gone.
// Cutting them here keeps a provider's signal from reaching a half-destroyed shell.
TabletLayout::~TabletLayout() {
    for (const auto& c : _conexiones) {
        disconnect(c);
    }
}

// Climbs the parents until it meets a shell. True means a shell was found, not that the view
// changed: the switch is queued, and onRailSelect may still turn it down for the role.
bool TabletLayout::abrirKdsSiAplica(QWidget* from) {
    for (QWidget* w = from; w != nullptr; w = w->parentWidget()) {
        if (auto* shell = qobject_cast<TabletLayout*>(w)) {
            QPointer<TabletLayout> guard(shell);
            // The caller may sit inside the view that the switch replaces, so it is allowed to
            // finish first.
            QTimer::singleShot(0, shell, [guard] {
                if (guard != nullptr) {
                    guard->onRailSelect(tablet::kVistaKds);
                }
            });
            return true;
        }
    }
    return false;
}

bool TabletLayout::cocinaFijada() const {
    return _servicios->printers && _servicios->printers->esModoKdsDispositivo();
}

NavigationContext TabletLayout::contexto() const {
    NavigationContext c;
    c.rol = _rol;
    c.admin = isAdministrator(_rol);
    c.kdsMode = cocinaFijada();
    c.idNegocio = _drawer.idNegocio;
    return c;
}

bool TabletLayout::notificacionesPermitidasAqui() const {
    return tablet::notificacionesPermitidas(_rol, _drawer.puedeRecibirNotificaciones);
}

int TabletLayout::notificacionesCount() const {
    if (!_servicios->notificaciones) {
        return 0;
    }
    // An unset veAutorizaciones counts as false, so authorizations are asked for just when the
    // function exists and says yes.
    return cuentaBandeja(*_servicios->notificaciones, _servicios->veAutorizaciones && _servicios->veAutorizaciones());
}

// A key takes one of three routes: the selling and kitchen keys swap the root view, window-level
// targets open over the shell, and the rest become a page in the stack. Keys that the role may not
// open are dropped first.
void TabletLayout::onRailSelect(const QString& key) {
    if (!tablet::puedeAbrirClave(key, _rol)) {
        return;
    }
    if (key == tablet::kVistaPos) {
        // Choosing the selling view on a device fixed to a kitchen also releases that kitchen. For
        // a cook the pin is kept.
        if (cocinaFijada() && _rol != UserRole::cocinero) {
            _servicios->printers->setLocalCocina(std::nullopt);
        }
        mostrarVista(tablet::kVistaPos);
        return;
    }
    if (key == tablet::kVistaKds) {
        mostrarVista(tablet::kVistaKds);
        return;
    }
    const NavDestination* destino = findDestination(key);
    if (key == QStringLiteral("cash") || destino->kind != NavKind::page) {
        // Over the whole window (the home screen's pages), or a sheet or dialog: the selection stays.
        handleDrawerNavigation(this, key, contexto());
        return;
    }
    // An open section is left first, so sections replace one another instead of piling up.
    _inner->popToRoot();
    // Started from _root, which lies inside the page stack, while the branch above starts from the
    // shell. The key is set after the pop because the pagesChanged handler puts the root view's
    // key back when no section is left; a failed navigation leaves it as it is.
    if (handleDrawerNavigation(_root, key, contexto()) != NavOutcome::failed) {
        _selectedKey = key;
    }
    refrescarRail();
}

void TabletLayout::mostrarVista(const QString& vista) {
    _inner->popToRoot();
    // Computed before the fields are overwritten. Tapping the selling view while already there
    // just refreshes the rail, but with the notifications open it rebuilds, as the panel has to
    // go.
    const bool cambia = vista != _shellView || _overlay;
    _shellView = vista;
    _selectedKey = vista;
    _overlay = false;
    if (cambia) {
        reconstruirRaiz();
    }
    refrescarRail();
}

void TabletLayout::setPinned(bool pinned) {
    _pinned = pinned;
    if (_servicios->preferences) {
        _servicios->preferences->setBool(kPinKey, pinned);
    }
    // Pinning does not resize the shell, so resizeEvent will not run; geometry, rail and placement
    // are updated here instead.
    _geo = tablet::tabletGeometry(size(), _pinned);
    refrescarRail();
    colocar();
}

void TabletLayout::toggleNotifs() {
    _overlay = !_overlay;
    reconstruirRaiz();
    refrescarRail();
}

// Unlike abrirKdsSiAplica this acts at once. A button inside the root view may still call it,
// because reconstruirRaiz deletes the old view later and not on the spot.
bool TabletLayout::alternarNotificacionesDesde(QWidget* desde) {
    for (QWidget* w = desde; w != nullptr; w = w->parentWidget()) {
        if (auto* shell = qobject_cast<TabletLayout*>(w)) {
            shell->toggleNotifs();
            return true;
        }
    }
    return false;
}

bool TabletLayout::isEndDrawerOpen() const {
    return _drawerScrim != nullptr && _drawerScrim->isVisible();
}

void TabletLayout::abrirEndDrawer() {
    // In the expanded layout the cart has its own place beside the selling view, so there is no
    // drawer to open.
    if (_geo.expanded) {
        return;
    }
    // Built on first use and then merely hidden and shown, so its cart panel survives closing.
    // resizeEvent deletes it when the layout changes, since its width is fixed when it is built.
    if (_drawerScrim == nullptr) {
        _drawerScrim = new ShellScrim(this, QStringLiteral("endDrawerScrim"), 90, [this] { cerrarEndDrawer(); });
        _drawerPanel = new QWidget(_drawerScrim);
        _drawerPanel->setObjectName(QStringLiteral("endDrawer"));
        _drawerPanel->setAttribute(Qt::WA_StyledBackground, true);
        _drawerPanel->setStyleSheet(theme::hoja("#endDrawer { background: @superficie; }"));
        auto* column = new QVBoxLayout(_drawerPanel);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(makeTabletCartPanel(_servicios, _drawer, _geo.endDrawerWidth, true, this));
    }
    _drawerScrim->show();
    colocar();
    _drawerScrim->raise();
}

void TabletLayout::cerrarEndDrawer() {
    if (_drawerScrim != nullptr) {
        _drawerScrim->hide();
    }
}

bool TabletLayout::esTeclaAtras(const QKeyEvent* event) const {
    // Alt has to be the sole modifier: Alt+Left goes back, Alt+Shift+Left does not.
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
           (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
}

// Collects the state, lets decidirAtras choose, and carries out one step per key press. With
// several things open, it takes one press for each.
void TabletLayout::atras() {
    tablet::EstadoAtras estado;
    estado.drawerAbierto = isEndDrawerOpen();
    estado.overlay = _overlay;
    estado.seccionAbierta = _inner->canPop();
    estado.vistaKds = _shellView == tablet::kVistaKds;
    estado.cocinaFijada = cocinaFijada();
    estado.rol = _rol;
    switch (tablet::decidirAtras(estado)) {
    case tablet::AccionAtras::cerrarDrawer:
        cerrarEndDrawer();
        break;
    case tablet::AccionAtras::cerrarOverlay:
        _overlay = false;
        reconstruirRaiz();
        refrescarRail();
        break;
    case tablet::AccionAtras::volverSeccion:
        // The key needs no change here: the pagesChanged handler selects the root view's key again
        // once the last section is gone.
        _inner->pop();
        break;
    case tablet::AccionAtras::quitarPinCocina:
        // Relies on this action being chosen only while a kitchen is pinned, which implies that
        // printers is set.
        _servicios->printers->setLocalCocina(std::nullopt); // the pin listener switches to the selling view
        break;
    case tablet::AccionAtras::nada:
        break;
    }
}

// Returning true keeps the key from the stack and from travelling on to keyPressEvent below, where
// the same press would count as a second step back.
bool TabletLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _inner && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (esTeclaAtras(key)) {
            key->accept();
            atras();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Catches the back keys that arrive from outside the page stack, such as when the rail or the
// shell has the focus.
void TabletLayout::keyPressEvent(QKeyEvent* event) {
    if (esTeclaAtras(event)) {
        event->accept();
        atras();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The signal covers more than the pinned kitchen, so the id is compared with the last one seen.
// From none to K1 shows the kitchen, from K1 to none returns to selling, and K1 again just
// refreshes the rail. Connected only when printers is set, so it is used here without a check.
void TabletLayout::onPrintersChanged() {
    const auto cocina = _servicios->printers->localCocina();
    const std::optional<QString> nuevo = cocina ? std::optional(cocina->id) : std::nullopt;
    if (nuevo == _lastLocalCocinaId) {
        refrescarRail();
        return;
    }
    const bool habia = _lastLocalCocinaId.has_value();
    // Stored before the switch is queued, so another signal arriving meanwhile sees the new id and
    // does not queue the switch again.
    _lastLocalCocinaId = nuevo;
    QPointer<TabletLayout> guard(this);
    if (nuevo) {
        QTimer::singleShot(0, this, [guard] {
            if (guard != nullptr) {
                guard->mostrarVista(tablet::kVistaKds);
            }
        });
    } else if (habia && _rol != UserRole::cocinero) {
        QTimer::singleShot(0, this, [guard] {
            if (guard != nullptr) {
                guard->mostrarVista(tablet::kVistaPos);
            }
        });
    } else {
        // Reached when a cook's kitchen was released: the view stays and the rail alone is
        // updated.
        refrescarRail();
    }
}

// Returns a copy of the drawer state with its flags brought up to date. Modules count only when
// loaded for the same business: with A in the state and B loaded, serviciosAgenda keeps its old
// value. A state without a business accepts whatever is loaded.
DrawerState estadoCajonVivo(DrawerState estado, const ShellServicios& servicios) {
    const auto& modulos = servicios.modulos;
    if (modulos && modulos->status() == ModulosProvider::Status::loaded &&
        (estado.idNegocio.isEmpty() || modulos->idNegocioCargado() == estado.idNegocio)) {
        estado.serviciosAgenda = modulos->configuracion().serviciosAgenda;
    }
    if (servicios.profile) {
        estado.administraFlotilla = servicios.profile->administraFlotilla();
    }
    return estado;
}

// Asks for a load when the modules belong to another business or were not requested yet. For the
// same business, any status other than initial is left alone, so repeated calls do not start
// repeated loads.
void cargarModulosDelCajon(const DrawerState& estado, const ShellServicios& servicios) {
    const auto& modulos = servicios.modulos;
    if (!modulos || estado.idNegocio.isEmpty()) {
        return;
    }
    const bool deEsteNegocio = modulos->idNegocioCargado() == estado.idNegocio;
    if (!deEsteNegocio || modulos->status() == ModulosProvider::Status::initial) {
        (void)modulos->cargar(estado.idNegocio);
    }
}

// Gathers the rail's data from scratch on each call, so any handler can call it without saying
// what changed. It does not alter the shell's own fields.
void TabletLayout::refrescarRail() {
    RailDatos d;
    const DrawerState vivo = estadoCajonVivo(_drawer, *_servicios);
    const bool admin = isAdministrator(_rol);
    d.admin = admin;
    d.entradas = buildPosNavItems(cocinaFijada(), admin, _rol, vivo.serviciosAgenda, vivo.administraFlotilla);
    d.idNegocio = _drawer.idNegocio;
    d.nombreNegocio = _drawer.nombreNegocio;
    d.urlPortada = _drawer.urlPortada;
    d.urlLogo = _drawer.urlLogo;
    // The live business wins over the copy in the drawer state. A missing image becomes an empty
    // URL, so a picture removed from the business does not linger from the older copy.
    if (_servicios->negocio && _servicios->negocio->negocio()) {
        const auto& negocio = *_servicios->negocio->negocio();
        d.nombreNegocio = negocio.nombre;
        d.urlPortada = negocio.urlPortada.value_or(QString());
        d.urlLogo = negocio.urlLogo.value_or(QString());
    }
    d.pedidosHoy = pedidosHoy(_drawer);
    d.ventasHoy = _drawer.dashboard ? _drawer.dashboard->ventasTurno() : 0.0;
    d.cargandoResumen = _drawer.dashboard && _drawer.dashboard->status() == DashboardProvider::Status::loading;
    d.nombreOperador = !_drawer.nombreOperador.isEmpty() ? _drawer.nombreOperador : _drawer.displayName;
    d.rolEtiqueta = rolLabel(_rol);
    // Decided by the profile's role and not by the acting one: a fleet profile shows its fleet's
    // name, others the business name, or the app's name when that is empty.
    if (_drawer.rolPerfil && esFlotilla(*_drawer.rolPerfil)) {
        d.lugar = _drawer.nombreFlotilla.value_or(QStringLiteral("Mi Flotilla"));
    } else {
        d.lugar = d.nombreNegocio.isEmpty() ? QStringLiteral("Korvel") : d.nombreNegocio;
    }
    d.realtime = _drawer.realtime;
    d.negocio = _servicios->negocio;
    d.horarios = _servicios->horarios;
    _rail->setDatos(d);
    // Sends the pin as the geometry reports it, not _pinned: tabletGeometry takes the wish and
    // returns its own value.
    _rail->setEstado(_selectedKey, _overlay, _geo.pinned);
}

// Throws the root content away and builds it again from _shellView, _overlay and _geo.expanded.
// Callers change those first; widgets inside the old content must not be used afterwards.
void TabletLayout::reconstruirRaiz() {
    if (_rootContent != nullptr) {
        // A tap inside the old view may have asked for this: it goes once the event is done.
        _rootContent->hide();
        // Taken out of the layout and detached at once, so the new content has the page to itself
        // while the old one waits for deletion.
        _root->layout()->removeWidget(_rootContent);
        _rootContent->setParent(nullptr);
        _rootContent->deleteLater();
    }
    // Both belonged to the old content. They are cleared so that colocar does not move widgets
    // that are about to be deleted.
    _cartBar = nullptr;
    _notifScrim = nullptr;
    _rootContent = new QWidget(_root);
    _rootContent->setObjectName(QStringLiteral("rootView_") + _shellView);
    _root->layout()->addWidget(_rootContent);
    auto* row = new QHBoxLayout(_rootContent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QWidget* main = nullptr;
    if (_shellView != tablet::kVistaKds) {
        main = makeTabletPosColumn(_servicios, _drawer, this);
    } else if (_servicios->pantallaCocina) {
        main = _servicios->pantallaCocina(true, {});
    } else {
        main = makePlaceholderScreen(QStringLiteral("TabletKdsBoard"), QStringLiteral("Pantalla de cocina"));
    }
    row->addWidget(main, 1);
    // The flag alone is not enough: for a role without notifications the normal view is built even
    // while _overlay is set.
    const bool notifs = _overlay && notificacionesPermitidasAqui();
    // Builds the panel for whichever branch below needs it: the shell's own view at 400 pixels
    // when there is one, otherwise a placeholder with a title and a close button at 360.
    const auto panelNotificaciones = [this]() -> QWidget* {
        if (_servicios->vistaNotificaciones) {
            auto* panel = new QWidget;
            panel->setObjectName(QStringLiteral("NotificationsPanel"));
            panel->setAttribute(Qt::WA_StyledBackground, true);
            panel->setStyleSheet(
                theme::hoja("#NotificationsPanel { background: @superficie; border-left: 1px solid @borde; }"));
            panel->setFixedWidth(400);
            auto* column = new QVBoxLayout(panel);
            column->setContentsMargins(0, 0, 0, 0);
            // The callback is handed to a view made elsewhere, so it checks that the shell still
            // exists before closing the panel.
            QPointer<TabletLayout> yo(this);
            column->addWidget(_servicios->vistaNotificaciones(false, [yo] {
                if (yo) {
                    yo->_overlay = false;
                    yo->reconstruirRaiz();
                    yo->refrescarRail();
                }
            }));
            return panel;
        }
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("NotificationsPanel"));
        panel->setAttribute(Qt::WA_StyledBackground, true);
        panel->setStyleSheet(
            theme::hoja("#NotificationsPanel { background: @superficie; border-left: 1px solid @borde; }"));
        panel->setFixedWidth(360);
        auto* column = new QVBoxLayout(panel);
        auto* header = new QHBoxLayout;
        auto* title = new QLabel(QStringLiteral("Notificaciones"));
        title->setFont(core::AppFonts::font(16, core::FontWeight::bold));
        header->addWidget(title, 1);
        auto* close = new QToolButton;
        close->setObjectName(QStringLiteral("cerrarNotificaciones"));
        close->setIcon(core::MaterialIcon("close").icon(20, core::brand::text));
        close->setFixedSize(36, 36);
        close->setAutoRaise(true);
        connect(close, &QToolButton::clicked, this, [this] {
            _overlay = false;
            reconstruirRaiz();
            refrescarRail();
        });
        header->addWidget(close);
        column->addLayout(header);
        column->addWidget(
            makePlaceholderScreen(QStringLiteral("NotificationsPanelBody"), QStringLiteral("Notificaciones")), 1);
        return panel;
    };
    // When expanded, the side column holds either the notifications or the cart, so opening the
    // first takes the cart's place. Otherwise the cart shrinks to a bar and the notifications lie
    // over the content.
    if (_geo.expanded) {
        if (notifs) {
            row->addWidget(panelNotificaciones());
        } else if (_shellView == tablet::kVistaPos) {
            row->addWidget(makeTabletCartPanel(_servicios, _drawer, _geo.cartPanelWidth, false, this));
        }
    } else {
        if (_shellView == tablet::kVistaPos) {
            // Not added to the row: the bar floats over the content and gets its position from
            // colocar.
            _cartBar = new CartBar(
                _servicios->cart, [this] { abrirEndDrawer(); }, _rootContent);
        }
        if (notifs) {
            _notifScrim = new ShellScrim(_rootContent, QStringLiteral("notifScrim"), 64, [this] {
                _overlay = false;
                reconstruirRaiz();
                refrescarRail();
            });
            auto* column = new QHBoxLayout(_notifScrim);
            column->setContentsMargins(0, 0, 0, 0);
            // The stretch pushes the panel to the right edge and leaves the dimmed area on the
            // left free to take the closing tap.
            column->addStretch();
            column->addWidget(panelNotificaciones());
        }
    }
    // Qt does not show a new child of a visible parent by itself right away, so it is shown here
    // before the overlays are placed.
    _rootContent->show();
    colocar();
}

// Places whatever floats outside the layouts and can be called at any time, as it just reads the
// current geometry. The order of the raise calls matters: the drawer's scrim comes last, so it
// also covers the rail.
void TabletLayout::colocar() {
    _railStrip->setFixedWidth(_geo.railStrip);
    _rail->setGeometry(0, 0, _rail->railWidth(), height());
    _rail->raise();
    if (_cartBar != nullptr && _rootContent != nullptr) {
        // At most 460 wide, with 16 pixels free on each side when space is short: a content width
        // of 1000 gives 460 at x 270, and 400 gives 368 at x 16.
        const int w = std::min(460, _rootContent->width() - 32);
        _cartBar->setGeometry((_rootContent->width() - w) / 2, _rootContent->height() - CartBar::kAltura - 12, w,
                              CartBar::kAltura);
        _cartBar->raise();
    }
    if (_notifScrim != nullptr) {
        // _notifScrim is created together with _rootContent and cleared with it, so one being set
        // means that the other is too.
        _notifScrim->setGeometry(_rootContent->rect());
        _notifScrim->raise();
    }
    if (_drawerScrim != nullptr) {
        _drawerScrim->setGeometry(rect());
        // Flush with the right edge: a shell 1000 wide and a drawer of 400 put it at x 600.
        _drawerPanel->setGeometry(width() - _geo.endDrawerWidth, 0, _geo.endDrawerWidth, height());
        _drawerScrim->raise();
    }
}

void TabletLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const tablet::TabletGeometry nueva = tablet::tabletGeometry(size(), _pinned);
    // The root is rebuilt only when the layout's form changes. Doing so at each step of a resize
    // would discard the view, and whatever state it holds, over and over.
    const bool cambia =
        nueva.expanded != _geo.expanded || nueva.cartPanelWidth != _geo.cartPanelWidth || nueva.pinned != _geo.pinned;
    // Stored before the calls below, which read _geo.
    _geo = nueva;
    if (cambia) {
        if (_geo.expanded) {
            cerrarEndDrawer();
        }
        // Deleting the scrim deletes the panel inside it, so both pointers are cleared before
        // colocar runs; it tests the scrim and then uses the panel.
        delete _drawerScrim; // rebuilt at the new width when opened again
        _drawerScrim = nullptr;
        _drawerPanel = nullptr;
        refrescarRail();
        reconstruirRaiz();
    }
    // The layout sizes the root after this event: place the overlays once it has.
    QTimer::singleShot(0, this, [guard = QPointer<TabletLayout>(this)] {
        if (guard != nullptr) {
            guard->colocar();
        }
    });
    // Placed now as well, so the overlays follow the resize without waiting for the queued call.
    colocar();
}

} // namespace korvel::ui
