/*
 * Picks one layout from the cash state, the acting role, the kitchen pin and the window size, and
 * swaps the page inside the body widget when that choice changes. Resizes, cash changes and
 * printer changes all ask chooseLayout again, and showLayout then replaces the page, drawer and
 * floating extra together. The page stack, drawer scrim and tour are placed by hand with
 * setGeometry over the screen. Drawer taps close the drawer first and then act, navigating from
 * the top page of the stack.
 */
#include "app/presentation/screens/home/home_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/responsive_utils.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/home/caja_requerida.h"
#include "app/presentation/screens/pos/pos_telefono.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/drawer/drawer_scrim.h"
#include "app/presentation/widgets/pos/pos_tour_overlay.h"

#include <QMouseEvent>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::UserRole;

// A null servicios becomes an empty ShellServicios, so later code can dereference _servicios
// freely and has to test only its individual members.
HomeScreen::HomeScreen(DrawerState drawer, HeaderExtra headerExtra, QWidget* parent,
                       std::shared_ptr<const ShellServicios> servicios)
    : QWidget(parent), _drawerState(std::move(drawer)),
      _servicios(servicios ? std::move(servicios) : std::make_shared<const ShellServicios>()),
      _headerExtra(std::move(headerExtra)) {
    setObjectName(QStringLiteral("HomeScreen"));
    cargarModulosDelCajon(_drawerState, *_servicios);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, core::brand::pageBackground);
    setPalette(background);
    _body = new QWidget;
    _body->setObjectName(QStringLiteral("homeBody"));
    auto* bodyLayout = new QVBoxLayout(_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The screen has no layout of its own, so the stack gets its size here and again in
    // resizeEvent.
    _stack = new PageStack(_body, this);
    _stack->setGeometry(rect());
    if (_servicios->printers) {
        // A kitchen pin set or taken away elsewhere switches the phone between its kitchen and selling pages.
        connect(_servicios->printers.get(), &PrintersProvider::changed, this, &HomeScreen::onCajaChanged,
                Qt::QueuedConnection);
    }
    // No cash holder can be set yet, so this first choice skips the cash check and falls to
    // tablet, kds or phone. The body and its layout must already exist, because showLayout adds
    // the page to them.
    showLayout(chooseLayout());
    if (_servicios->profile) {
        connect(_servicios->profile.get(), &ProfileProvider::changed, this, &HomeScreen::verificarTour);
    }
    // Covers a profile that was loaded before the signal was connected.
    verificarTour();
}

// The key is kept per business: id "42" gives "tour_completado_42", so finishing the tour for one
// business leaves the others unmarked.
QString HomeScreen::claveTour(const QString& idNegocio) {
    return QStringLiteral("tour_completado_") + idNegocio;
}

// An id made only of blanks counts as missing; a usable one is returned as stored, not trimmed.
std::optional<QString> HomeScreen::idNegocioPerfil() const {
    if (!_servicios->profile || !_servicios->profile->profile()) {
        return std::nullopt;
    }
    const auto& id = _servicios->profile->profile()->idNegocio;
    return id && !id->trimmed().isEmpty() ? id : std::nullopt;
}

void HomeScreen::verificarTour() {
    if (_tourConsultado || !_servicios->preferences) {
        return;
    }
    const auto idNegocio = idNegocioPerfil();
    if (!idNegocio) {
        return; // checked again when the profile brings its business
    }
    // Set only once a business is known, so earlier calls stay free to retry. From here on profile
    // changes return at once, even if they bring another business.
    _tourConsultado = true;
    if (_servicios->preferences->getBool(claveTour(*idNegocio)).value_or(false)) {
        return;
    }
    _tour = new PosTourOverlay([this] { completarTour(); }, this);
    colocarTour();
}

void HomeScreen::completarTour() {
    // The business is read again at completion. Without one nothing is saved, but the tour still
    // closes.
    if (const auto idNegocio = idNegocioPerfil(); idNegocio && _servicios->preferences) {
        _servicios->preferences->setBool(claveTour(*idNegocio), true);
    }
    if (_tour != nullptr) {
        _tour->hide();
        // This runs from the tour's own callback, so an immediate delete would destroy the object
        // whose code is still executing.
        _tour->deleteLater();
        _tour = nullptr;
    }
}

void HomeScreen::colocarTour() {
    if (_tour == nullptr) {
        return;
    }
    // On the cash and kitchen layouts the tour is hidden rather than deleted, so it comes back
    // when a selling layout returns.
    const bool vendiendo = _layout == Layout::phone || _layout == Layout::tablet;
    _tour->setGeometry(rect());
    _tour->setVisible(vendiendo);
    if (vendiendo) {
        _tour->raise();
    }
}

bool HomeScreen::cocinaFijada() const {
    return _drawerState.kdsMode || (_servicios->printers && _servicios->printers->esModoKdsDispositivo());
}

DrawerState HomeScreen::estadoCajon() const {
    DrawerState estado = estadoCajonVivo(_drawerState, *_servicios);
    // Overwritten after the live state is built, so the drawer shows the same pin that
    // chooseLayout works from.
    estado.kdsMode = cocinaFijada();
    return estado;
}

NavigationContext HomeScreen::navigationContext() const {
    NavigationContext context;
    context.rol = actingRole(_drawerState.rolOperador, _drawerState.rolPerfil);
    context.admin = isAdministrator(context.rol);
    context.kdsMode = cocinaFijada();
    context.idNegocio = _drawerState.idNegocio;
    context.unpinKitchenStation = _drawerState.unpinKitchenStation;
    // A callback given in the drawer state wins. The fallback holds its own shared pointer to the
    // printers and not this screen, so it does not depend on the screen's lifetime.
    if (!context.unpinKitchenStation && _servicios->printers) {
        // "Salir de KDS (POS)": the pin goes, and the printers' change brings the selling page back.
        context.unpinKitchenStation = [printers = _servicios->printers] { printers->setLocalCocina(std::nullopt); };
    }
    return context;
}

void HomeScreen::setCaja(CajaHome caja) {
    if (_caja.cortes) {
        // Without this a replaced holder would go on triggering layout checks, and setting the
        // same holder twice would connect it twice.
        disconnect(_caja.cortes.get(), nullptr, this, nullptr);
    }
    _caja = std::move(caja);
    if (_caja.cortes) {
        // Queued: a change may come from a tap inside the page that the new layout replaces.
        connect(_caja.cortes.get(), &CortesCajaProvider::changed, this, &HomeScreen::onCajaChanged,
                Qt::QueuedConnection);
    }
    // Applies the holder's present state at once instead of waiting for its next change.
    onCajaChanged();
}

void HomeScreen::onCajaChanged() {
    const Layout wanted = chooseLayout();
    if (wanted != _layout) {
        showLayout(wanted);
    }
}

// The order sets the priority: the cash step first, then window size, then kitchen. A cook in a
// tablet-sized window therefore gets the tablet layout, not kds. With no cash holder the first
// step is skipped.
HomeScreen::Layout HomeScreen::chooseLayout() const {
    if (_caja.cortes) {
        using S = CortesCajaProvider::Status;
        const auto& cortes = *_caja.cortes;
        EstadoCajaHome estado;
        estado.comprobando = cortes.status() == S::initial || cortes.status() == S::checking;
        estado.tieneCorteActivo = cortes.corteActivo().has_value();
        estado.hayCajaAbiertaNegocio = cortes.hayCajaAbiertaNegocio();
        estado.tieneCajaActivaSuperAdmin = cortes.tieneCajaActivaSuperAdmin();
        // Checked above the layout chooser, so it applies to the tablet and the phone alike.
        switch (pasoCajaHome(actingRole(_drawerState.rolOperador, _drawerState.rolPerfil), cocinaFijada(), estado)) {
        case PasoCajaHome::cargando:
            // A re-check (a new sign-in listening again) keeps the opening screen in place: building it again
            // would drop the amount the cashier is typing.
            return _layout == Layout::aperturaCaja ? Layout::aperturaCaja : Layout::cargandoCaja;
        case PasoCajaHome::apertura:
            // The opening screen stays up while its own opening runs (the holder reports loading meanwhile).
            return Layout::aperturaCaja;
        case PasoCajaHome::vender:
            break;
        }
    }
    if (core::ResponsiveUtils::usesTabletShell(QSizeF(size()))) {
        return Layout::tablet;
    }
    const auto rol = actingRole(_drawerState.rolOperador, _drawerState.rolPerfil);
    if (rol == UserRole::cocinero || cocinaFijada()) {
        return Layout::kds;
    }
    return Layout::phone;
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout is swapped before the geometry is set, so the sizes below land on the new scrim
    // and drawer.
    const Layout wanted = chooseLayout();
    if (wanted != _layout) {
        showLayout(wanted);
    }
    _stack->setGeometry(rect());
    if (_scrim != nullptr) {
        _scrim->setGeometry(rect());
        _drawer->setGeometry(0, 0, KorvelDrawer::kWidth, height());
    }
    placeFloatingExtra();
}

void HomeScreen::placeFloatingExtra() {
    if (_floatingExtra == nullptr) {
        return;
    }
    // The size is settled first because the position depends on it: a 120 px wide extra on an 800
    // px screen goes to x = 800 - 120 - 12 = 668.
    _floatingExtra->adjustSize();
    _floatingExtra->move(width() - _floatingExtra->width() - 12, 12);
    _floatingExtra->raise();
}

// Deletes the old page immediately, so it must not be reached directly from a handler running
// inside that page. The pointers are cleared because resizeEvent, openDrawer and
// placeFloatingExtra use null to mean absent.
void HomeScreen::showLayout(Layout layout) {
    delete _page;
    delete _scrim; // the drawer is the scrim's child
    _page = nullptr;
    _floatingExtra = nullptr; // went with the page
    _scrim = nullptr;
    _drawer = nullptr;
    // Stored before the page is built, since colocarTour reads it at the end to decide whether the
    // tour shows.
    _layout = layout;
    switch (layout) {
    case Layout::tablet:
        _page = new TabletLayout(_drawerState, _servicios, _body);
        break;
    case Layout::kds:
        if (_servicios->pantallaCocina) {
            // The kitchen screen is this device's home: its menu opens the side drawer.
            _page = _servicios->pantallaCocina(false, [this] { openDrawer(); });
            _page->setParent(_body);
            crearCajon();
        } else {
            // This branch creates no drawer, so openDrawer does nothing here.
            _page = makePlaceholderScreen(QStringLiteral("KdsScreen"), QStringLiteral("Pantalla de cocina"), _body);
        }
        break;
    case Layout::phone:
        _page = makePhonePage();
        break;
    case Layout::cargandoCaja: {
        _page = new QWidget(_body);
        _page->setObjectName(QStringLiteral("CajaCargando"));
        auto* column = new QVBoxLayout(_page);
        auto* bar = new QProgressBar;
        // Equal minimum and maximum put the bar in its busy state, with no percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedSize(160, 6);
        bar->setStyleSheet(theme::hoja("QProgressBar { border: none; background: @bordeFuerte; border-radius: 3px; }"
                                       "QProgressBar::chunk { background: %1; border-radius: 3px; }")
                               .arg(core::brand::primary.name()));
        column->addWidget(bar, 0, Qt::AlignCenter);
        break;
    }
    case Layout::aperturaCaja:
        // The factory must return a widget, as the result is reparented without a null check.
        _page = _caja.apertura ? _caja.apertura()
                               : makePlaceholderScreen(QStringLiteral("AperturaCajaScreen"),
                                                       QStringLiteral("Apertura de caja"), _body);
        _page->setParent(_body);
        break;
    case Layout::none:
        return;
    }
    _body->layout()->addWidget(_page);
    // Needed because setParent hides a widget, which affects the pages made by the factories.
    _page->show();
    // The tablet and kitchen layouts have no header yet: the extra floats at their top right.
    if ((layout == Layout::tablet || layout == Layout::kds) && _headerExtra) {
        // Called again for each layout built; the result becomes a child of the page and is
        // destroyed with it.
        _floatingExtra = _headerExtra();
        if (_floatingExtra != nullptr) {
            _floatingExtra->setParent(_page);
            placeFloatingExtra();
        }
    }
    colocarTour();
}

// The extra goes into the page's own actions here, so showLayout does not float one over the phone
// layout.
QWidget* HomeScreen::makePhonePage() {
    AccionesPaginaTelefono acciones;
    acciones.menu = [this] { openDrawer(); };
    // The context is built at tap time, so it carries the kitchen pin as it stands then.
    acciones.pedidos = [this] { handleDrawerNavigation(_stack->top(), QStringLiteral("orders"), navigationContext()); };
    if (_headerExtra) {
        acciones.extra = _headerExtra();
    }
    QWidget* page = makePosTelefono(_servicios, _drawerState, std::move(acciones), _body);
    crearCajon();
    return page;
}

void HomeScreen::crearCajon() {
    _scrim = new DrawerScrim(this, [this] { closeDrawer(); });
    // The drawer receives a copy of the state taken now; a rebuilt layout makes a new drawer with
    // fresh values.
    _drawer = new KorvelDrawer(estadoCajon(), _scrim);
    connect(_drawer, &KorvelDrawer::entrySelected, this, [this](const QString& id) {
        closeDrawer();
        // If the tap releases the kitchen pin, the printers' change reaches onCajaChanged through
        // a queued connection, so this drawer is not deleted while its own signal is still being
        // delivered.
        handleDrawerNavigation(_stack->top(), id, navigationContext());
        emit navigationRequested(id);
    });
    connect(_drawer, &KorvelDrawer::editNegocioRequested, this, [this] {
        closeDrawer();
        handleDrawerNavigation(_stack->top(), QStringLiteral("perfil_negocio"), navigationContext());
    });
    connect(_drawer, &KorvelDrawer::employeeRowTapped, this, [this] {
        closeDrawer();
        abrirOpcionesSucursal(this, _drawerState, *_servicios);
    });
    connect(_drawer, &KorvelDrawer::cambiarEmpleadoRequested, this, [this] {
        closeDrawer();
        if (_servicios->relevoTurno) {
            _servicios->relevoTurno();
        }
    });
    _scrim->hide();
}

void HomeScreen::openDrawer() {
    if (_scrim == nullptr) {
        return;
    }
    // The geometry is refreshed on opening because crearCajon sets none, and raising puts the
    // scrim above the stack and the tour.
    _scrim->setGeometry(rect());
    _drawer->setGeometry(0, 0, KorvelDrawer::kWidth, height());
    _scrim->raise();
    _scrim->show();
}

void HomeScreen::closeDrawer() {
    if (_scrim != nullptr) {
        _scrim->hide();
    }
}

bool HomeScreen::isDrawerOpen() const {
    // isVisible also depends on the parents, so this is false while the home screen itself is
    // hidden.
    return _scrim != nullptr && _scrim->isVisible();
}

} // namespace korvel::ui
