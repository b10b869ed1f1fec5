/*
 * Builds the selling screen as one column: notices on top, then an area that shows one page at a
 * time out of busy bar, error text and product grid, with the cart bar floating over the bottom
 * edge. Changes of the catalogue or the operator run refiltrar, which picks the page and feeds the
 * grid; changes of the cart run seguirEdicion, which puts up or removes the editing banner. The
 * order actions are made once at construction and handed to the cart sheet each time it opens.
 * Most services may be absent, and the parts that need them are then left out or do nothing.
 */
#include "app/presentation/screens/pos/pos_body.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/tablet_pos_view.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/banner_edicion_pedido.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/pos/cart_sheet.h"
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"
#include "app/presentation/widgets/pos/mobile_bridge_banner.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/pos/productos_sin_cocina_banner.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// No operator service and a service without an active employee give the same empty result, so
// callers need one check for both.
std::optional<domain::Empleado> operadorDe(const ShellServicios& s) {
    return s.operador ? s.operador->empleadoActivo() : std::nullopt;
}

// The terminal's operator, else the signed-in profile, else the session as the screen opened.
std::optional<domain::UserRole> rolActual(const ShellServicios& s, const DrawerState& drawer) {
    if (const auto o = operadorDe(s)) {
        return o->rol;
    }
    if (s.profile && s.profile->profile()) {
        return s.profile->profile()->rol;
    }
    return actingRole(drawer.rolOperador, drawer.rolPerfil);
}

} // namespace

// A null set of services becomes an empty one, so the methods may dereference _servicios freely
// and test only its members.
PosBody::PosBody(std::shared_ptr<const ShellServicios> servicios, DrawerState drawer, QWidget* parent)
    : QWidget(parent), _servicios(servicios ? std::move(servicios) : std::make_shared<const ShellServicios>()),
      _drawer(std::move(drawer)) {
    setObjectName(QStringLiteral("PosBody"));
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(0, 0, 0, 0);
    _columna->setSpacing(0);
    // Hidden while empty, so the column gives them no room.
    _columna->addWidget(new MobileBridgeBanner);
    if (auto* aviso = makeProductosSinCocinaBanner(_servicios, _drawer)) {
        // A layout of hidden widgets only counts as empty: its margins open no gap while the notice hides.
        auto* margen = new QVBoxLayout;
        margen->setContentsMargins(18, 8, 18, 0);
        margen->addWidget(aviso);
        _columna->addLayout(margen);
    }
    _columna->addSpacing(12);

    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("areaGrid"));
    _area = new QStackedLayout(area);
    _cargando = new QWidget;
    _cargando->setObjectName(QStringLiteral("catalogoCargando"));
    auto* cargando = new QVBoxLayout(_cargando);
    auto* barra = new QProgressBar;
    // A range of 0 to 0 makes Qt draw a busy indicator instead of a percentage.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(160, 6);
    barra->setStyleSheet(theme::hoja("QProgressBar { border: none; background: @bordeFuerte; border-radius: 3px; }"
                                     "QProgressBar::chunk { background: %1; border-radius: 3px; }")
                             .arg(core::brand::primary.name()));
    cargando->addWidget(barra, 0, Qt::AlignCenter);
    // The first page added becomes the current one, so without a catalogue the area stays on the
    // busy bar.
    _area->addWidget(_cargando);
    _error = new QLabel;
    _error->setObjectName(QStringLiteral("catalogoError"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    _error->setContentsMargins(24, 0, 24, 0);
    _error->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    _error->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::danger.name()));
    _area->addWidget(_error);
    // The grid needs both catalogue and cart; lacking either, _grid stays null and refiltrar stops
    // before using it.
    if (_servicios->catalogo && _servicios->cart) {
        _grid = new ProductGrid(dependenciasProductGrid(*_servicios, _drawer.idNegocio), {});
        _area->addWidget(_grid);
    }
    _columna->addWidget(area, 1);

    crearAcciones();
    // The bar is a child of the screen but not in the column: it overlays the grid, and
    // colocarBarra sets its place by hand.
    _cartBar = new CartBar(
        _servicios->cart, [this] { abrirCarrito(); }, this);

    if (_servicios->catalogo) {
        connect(_servicios->catalogo.get(), &CatalogoProvider::changed, this, &PosBody::refiltrar);
    }
    if (_servicios->operador) {
        connect(_servicios->operador.get(), &ActiveEmpleadoProvider::changed, this, &PosBody::refiltrar);
    }
    if (_servicios->cart) {
        connect(_servicios->cart.get(), &CartProvider::changed, this, &PosBody::seguirEdicion);
    }
    // The signals report only later changes, so both run once here to pick up a catalogue already
    // loaded or an edit already under way.
    seguirEdicion();
    refiltrar();
}

void PosBody::crearAcciones() {
    if (!_servicios->accionesPedido) {
        return;
    }
    PosOrderActions::Servicios s = _servicios->accionesPedido();
    // The callbacks can outlive the screen; the guard turns null when it is destroyed, and each
    // callback tests it first.
    QPointer<PosBody> guard(this);
    // The phone closes its cart sheet before the cart is cleared, and leaves a page opened over the selling
    // screen once an edit is saved.
    s.cerrarHoja = [guard] {
        if (guard != nullptr && guard->_hoja != nullptr) {
            guard->_hoja->finish();
        }
    };
    s.cerrarRaiz = [guard] {
        PageStack* pila = guard != nullptr ? PageStack::of(guard) : nullptr;
        if (pila != nullptr && pila->canPop()) {
            pila->pop();
        }
    };
    // Wrapped only when set: a wrapper round an empty function would look callable and throw when
    // run. The lambda keeps its own copy of the original, since the assignment replaces the
    // member.
    if (s.abrirCobro) {
        // The sheet that ran the action is closed by then: the checkout page goes over the selling screen.
        s.abrirCobro = [guard, abrir = s.abrirCobro](QWidget* contexto, const EntradaCobro& entrada,
                                                     std::function<void()> alCerrar) {
            abrir(guard != nullptr ? guard.data() : contexto, entrada, std::move(alCerrar));
        };
    }
    // The services are moved in here, so every callback must be replaced before this line.
    _acciones = new PosOrderActions(std::move(s), PosOrderActions::telefono(), this, this);
}

void PosBody::abrirCarrito() {
    if (!_servicios->cart || _hoja != nullptr) {
        return;
    }
    CartSheet::Dependencias d = dependenciasVistaCarrito(*_servicios, _drawer);
    // Overrides the role prepared above and is worked out at each opening, so a change of operator
    // counts from the next sheet on.
    d.rol = rolActual(*_servicios, _drawer);
    QPointer<PosOrderActions> acciones(_acciones);
    d.cobrar = botonAccionPedido(acciones, &PosOrderActions::cobrar);
    d.enviar = botonAccionPedido(acciones, &PosOrderActions::enviarPedido);
    d.guardar = botonAccionPedido(acciones, &PosOrderActions::guardarEdicion);
    if (auto elegir = elegirMesaCarrito(acciones, _servicios->cart)) {
        // The picker opens over the selling screen, so the sheet gives way first.
        QPointer<PosBody> guard(this);
        // The widget passed in is ignored, as it may belong to the sheet being closed.
        d.elegirMesa = [guard, elegir](QWidget*) {
            if (guard != nullptr && guard->_hoja != nullptr) {
                guard->_hoja->finish();
            }
            elegir();
        };
    }
    _hoja = CartSheet::show(this, std::move(d));
}

// Chooses the page by status, error first. Loading with 0 products shows the busy bar, loading
// with 40 keeps the grid and refreshes it, and a finished load with 0 shows an empty grid.
void PosBody::refiltrar() {
    if (!_servicios->catalogo) {
        return;
    }
    const CatalogoProvider& catalogo = *_servicios->catalogo;
    // An error shows even over products of an earlier load; a reload with products keeps the grid.
    if (catalogo.status() == CatalogoProvider::Status::error) {
        _error->setText(QStringLiteral("Error al cargar el catálogo:\n") + catalogo.error().value_or(QString()));
        _area->setCurrentWidget(_error);
        return;
    }
    if ((catalogo.status() == CatalogoProvider::Status::loading ||
         catalogo.status() == CatalogoProvider::Status::initial) &&
        catalogo.productos().empty()) {
        _area->setCurrentWidget(_cargando);
        return;
    }
    if (_grid == nullptr) {
        return;
    }
    // The operator's restriction is read afresh on each run, and the number grows by one with
    // every list handed over; the early returns leave it unchanged.
    _grid->setProductos(filtrarProductosPos(catalogo, catalogoRestringidoDe(operadorDe(*_servicios))), ++_generacion);
    _area->setCurrentWidget(_grid);
}

BottomSheet* PosBody::hoja() const {
    return _hoja;
}

QString PosBody::estadoGrid() const {
    if (_area->currentWidget() == _error) {
        return QStringLiteral("error");
    }
    return _area->currentWidget() == _cargando ? QStringLiteral("cargando") : QStringLiteral("productos");
}

void PosBody::seguirEdicion() {
    const CartState* s = _servicios->cart ? &_servicios->cart->state() : nullptr;
    // Only the editing folio: the bar and the sheet follow the rest of the cart themselves.
    const std::optional<QString> folio =
        s != nullptr && s->editingVentaId() ? std::optional(s->editingFolio().value_or(QString())) : std::nullopt;
    // The cart signals every change, but work is needed only when the folio or the banner's
    // presence differs. Adding a product while editing "A-12" ends here; moving to "A-13" reuses
    // the banner with the new text. An edit without a folio counts as an empty string, not as no
    // edit, so its banner still shows.
    if (folio == _folioMostrado && (_banner != nullptr) == folio.has_value()) {
        return;
    }
    _folioMostrado = folio;
    if (!folio) {
        retirarBanner(_columna, _banner);
        // The label lives inside the banner just removed, so its pointer must not be kept.
        _edicion = nullptr;
        return;
    }
    if (_banner == nullptr) {
        _columna->insertWidget(0, makeBannerEdicion());
    }
    _edicion->setFolio(*folio);
}

// Sets _banner and _edicion as well as returning the box, which has no parent until the caller
// inserts it in the column. The margins belong to the box, so the gap goes away with the banner.
QWidget* PosBody::makeBannerEdicion() {
    auto* caja = new QWidget;
    caja->setObjectName(QStringLiteral("bannerEdicionCaja"));
    auto* margen = new QVBoxLayout(caja);
    margen->setContentsMargins(18, 10, 18, 0);
    _edicion = new BannerEdicionPedido(false);
    connect(_edicion, &BannerEdicionPedido::cancelar, this, &PosBody::cancelarEdicion);
    margen->addWidget(_edicion);
    _banner = caja;
    return caja;
}

void PosBody::cancelarEdicion() {
    // No null check on the cart: the banner that leads here exists only while a cart reports an
    // edit.
    _servicios->cart->clear(); // empties the cart and ends the editing
    if (PageStack* pila = PageStack::of(this); pila != nullptr && pila->canPop()) {
        pila->pop();
    }
}

void PosBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    colocarBarra();
}

void PosBody::colocarBarra() {
    if (_cartBar == nullptr) {
        return;
    }
    // Leaves 12 pixels at the left, right and bottom: a screen 390 wide gives a bar of 366. Below
    // 24 wide the width stops at 0 instead of going negative.
    _cartBar->setGeometry(12, height() - CartBar::kAltura - 12, std::max(0, width() - 24), CartBar::kAltura);
    // Widgets added later stack above earlier siblings, so the bar is brought back to the front at
    // each placing.
    _cartBar->raise();
}

} // namespace korvel::ui
