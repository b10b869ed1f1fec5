/*
 * Builds the adjustments dialog and carries its result to the cart. The constructor copies the
 * cart into `_b` and gives the tabs a context that points at that one copy; they write their edits
 * there and call `cambiado` when the display depends on them, which runs refrescar over the title,
 * the reset button and the tabs. The cart changes in two places: aplicar writes the copy to it,
 * and restablecer clears adjustments on it directly. Both then emit cerrar, on which abrir
 * finishes the sheet. Coupon lookups run asynchronously and bring their answer back into the copy.
 */
#include "app/presentation/widgets/pos/ajustes/modal_ajustes_ticket.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/domain/enums/order_modality.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/ajustes/tabs_ajustes.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using domain::OrderModality;
using domain::TipoTarifaEnvio;

// The order inside matters: `_b` is filled before the tabs are built, because they read their
// starting texts from it and keep a pointer to it, and the first refrescar comes last, because it
// touches the title, the reset button and the tab refreshers.
ModalAjustesTicket::ModalAjustesTicket(Dependencias deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _vivo(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("ModalAjustesTicket"));
    _b = borradorDesdeCarrito(_deps.cart->state(), _deps.rol);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 16);
    v->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setFixedSize(40, 40);
    icono->setAlignment(Qt::AlignCenter);
    icono->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 12px;").arg(core::cssColor(core::brand::primary)));
    icono->setPixmap(core::MaterialIcon("tune").pixmap(22, theme::color(theme::Rol::textoInverso)));
    cabecera->addWidget(icono);
    auto* textos = new QVBoxLayout;
    auto* pequeno = new QLabel(QStringLiteral("AJUSTES DEL PEDIDO"));
    pequeno->setFont(AppFonts::font(11, FontWeight::bold));
    pequeno->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(core::brand::textSecondary)));
    textos->addWidget(pequeno);
    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("tituloAjustes"));
    _titulo->setFont(AppFonts::font(17, FontWeight::bold));
    textos->addWidget(_titulo);
    cabecera->addLayout(textos, 1);
    auto* cerrarBoton = new QPushButton;
    cerrarBoton->setObjectName(QStringLiteral("cerrarAjustes"));
    cerrarBoton->setIcon(core::MaterialIcon("close").icon(20, core::brand::text));
    cerrarBoton->setFixedSize(40, 40);
    cerrarBoton->setFlat(true);
    // A button with auto-default would click itself on Enter while focused. Turned off here and on
    // the footer buttons, so that Enter keeps meaning "apply" through keyPressEvent.
    cerrarBoton->setAutoDefault(false);
    connect(cerrarBoton, &QPushButton::clicked, this, &ModalAjustesTicket::cerrar);
    cabecera->addWidget(cerrarBoton);
    v->addLayout(cabecera);

    _tabs = new QTabBar;
    _tabs->setObjectName(QStringLiteral("pestanasAjustes"));
    _tabs->setExpanding(true);
    _tabs->setDrawBase(false);
    _tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: transparent; color: %1; border: none; border-bottom: "
                       "2px solid transparent; padding: 10px 12px; font-weight: 600; }"
                       "QTabBar::tab:selected { color: %2; border-bottom: 2px solid %2; }")
            .arg(core::cssColor(core::brand::textSecondary), core::cssColor(core::brand::primary)));
    v->addWidget(_tabs);
    _paginas = new QStackedWidget;
    // The fixed height keeps the dialog the same size whichever tab is shown; longer pages scroll
    // inside it.
    _paginas->setFixedHeight(410);
    v->addWidget(_paginas);

    // The tabs copy this context into their closures, so the local may go away, but `c.b` stays a
    // pointer to the one `_b`. What is typed in one tab is therefore seen by the others at the
    // next refresh.
    ContextoTabs c;
    c.b = &_b;
    // The explicit return type matters: without it the lambda would return a copy of the state,
    // and the reference handed on would refer to a temporary. Capturing the shared pointer also
    // keeps the provider alive as long as the tabs hold the function.
    c.cart = [cart = _deps.cart]() -> const CartState& { return cart->state(); };
    c.subtotal = [this] { return subtotal(); };
    c.descuento = [this] { return descuentoParaTabs(); };
    c.tarifaEstandar = [this] { return tarifaEstandar(); };
    c.totalPrevioPuntos = [this] { return totalPrevioPuntosEstimado(_b, subtotal(), _deps.cart->state().delivery()); };
    c.fidelidadActiva = _deps.fidelidadActiva;
    c.cambiado = [this] { refrescar(); };
    c.validarCupon = [this] { validarCupon(); };
    // Without a jar provider `cajitas` and `cajitaDelOperador` stay empty functions; the tip tab
    // tests for that before calling them and falls back to the general jar.
    if (const auto cortes = _deps.cortes) {
        c.cajitas = [cortes] { return cortes->cajitasPropinas(); };
        // An operator without an id is passed as "no value" rather than as an empty string.
        c.cajitaDelOperador = [cortes, id = _deps.operador.id] {
            return cortes->obtenerCajitaDeEmpleado(id.isEmpty() ? std::nullopt : std::optional(id));
        };
        connect(cortes.get(), &CortesCajaProvider::changed, this, &ModalAjustesTicket::refrescar);
        // The jars arrive after the first frame when none are known yet; the tab then shows their list.
        QTimer::singleShot(0, this, [this] {
            // Runs once the event loop is back, and not at all if the dialog is destroyed before
            // that. The load is skipped without a business or when jars are already held; its
            // future is dropped because the provider's `changed` signal, connected above, is what
            // triggers the repaint.
            const QString negocio = _deps.idNegocio.value_or(QString());
            if (!negocio.isEmpty() && _deps.cortes->cajitasPropinas().empty()) {
                (void)_deps.cortes->cargarCajitasPropinas(negocio);
            }
        });
    }

    // Appends to the tab bar and to the stack together, so a tab and its page share the same
    // index. The currentChanged connection below relies on that; adding to just one of them would
    // show the wrong page from there on.
    const auto agregar = [this](const QString& etiqueta, TabAjustes tab) {
        _tabs->addTab(etiqueta);
        _paginas->addWidget(tab.vista);
        _refrescos.push_back(std::move(tab.refrescar));
    };
    // The role decides the set of tabs once, at opening: two for a waiter, otherwise four, or five
    // when the delivery tab applies. aplicar tests the same flags, so a value without a tab is not
    // written to the cart.
    if (_b.esMesero) {
        agregar(QStringLiteral("Propina"), crearTabPropina(c));
        agregar(QStringLiteral("Cargo Extra"), crearTabCargoExtra(c));
    } else {
        if (_b.mostrarTabEnvio) {
            // Read once for the caption; a later change of modality does not rename the tab.
            const bool domicilio = _deps.cart->state().modality() == OrderModality::domicilio;
            agregar(domicilio ? QStringLiteral("Envío") : QStringLiteral("Envío Llevar"), crearTabEnvio(c));
        }
        agregar(QStringLiteral("Descuentos"), crearTabDescuentos(c));
        agregar(QStringLiteral("Puntos"), crearTabPuntos(c));
        agregar(QStringLiteral("Propina"), crearTabPropina(c));
        agregar(QStringLiteral("Cargo Extra"), crearTabCargoExtra(c));
    }
    // Connected after the tabs are in. The bar has already selected index 0 by then, and the stack
    // shows its first page by itself, so both start in step.
    connect(_tabs, &QTabBar::currentChanged, _paginas, &QStackedWidget::setCurrentIndex);

    auto* pie = new QHBoxLayout;
    _restablecer = new QPushButton(QStringLiteral("Restablecer"));
    _restablecer->setObjectName(QStringLiteral("restablecerAjustes"));
    _restablecer->setIcon(core::MaterialIcon("restart_alt").icon(18, core::brand::danger));
    _restablecer->setAutoDefault(false);
    _restablecer->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                               "font-weight: 600; }")
                                    .arg(core::cssColor(core::brand::danger)));
    connect(_restablecer, &QPushButton::clicked, this, &ModalAjustesTicket::restablecer);
    pie->addWidget(_restablecer);
    pie->addStretch();
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelarAjustes"));
    cancelar->setAutoDefault(false);
    cancelar->setMinimumHeight(44);
    cancelar->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid %2; "
                                        "border-radius: 16px; padding: 8px 20px; font-weight: 600; }")
                                .arg(core::cssColor(core::brand::text), core::cssColor(core::brand::neutralBorder)));
    connect(cancelar, &QPushButton::clicked, this, &ModalAjustesTicket::cerrar);
    pie->addWidget(cancelar);
    auto* aplicarBoton = new QPushButton(QStringLiteral("Aplicar ajustes"));
    aplicarBoton->setObjectName(QStringLiteral("aplicarAjustes"));
    theme::aplicarEstilo(aplicarBoton, theme::Estilo::botonPrimario);
    aplicarBoton->setAutoDefault(false);
    connect(aplicarBoton, &QPushButton::clicked, this, &ModalAjustesTicket::aplicar);
    pie->addWidget(aplicarBoton);
    v->addLayout(pie);

    // Cart changes made elsewhere while the dialog is open, such as a new subtotal, refresh the
    // amounts shown. They do not reload `_b`, so what the operator has typed stays.
    connect(_deps.cart.get(), &CartProvider::changed, this, &ModalAjustesTicket::refrescar);
    refrescar();
}

ModalAjustesTicket::~ModalAjustesTicket() {
    *_vivo = false;
}

// Wraps a new dialog in a sheet and returns the sheet. The width of the anchor's window is read
// once: 1024 gives the centred dialog, 390 the bottom sheet, and a null anchor counts as narrow.
// Later resizing does not change the placement chosen here.
BottomSheet* ModalAjustesTicket::abrir(QWidget* ancla, Dependencias deps) {
    auto* modal = new ModalAjustesTicket(std::move(deps));
    BottomSheet::Options o;
    const bool mostrador = ancla != nullptr && ancla->window()->width() >= 750;
    o.placement = mostrador ? BottomSheet::Placement::centre : BottomSheet::Placement::bottom;
    o.maxWidth = 640;
    o.maxHeightFactor = mostrador ? 0.92 : 1.0;
    o.margin = 16;
    auto* hoja = BottomSheet::show(ancla, modal, o);
    QPointer<BottomSheet> viva(hoja);
    // The dialog does not close itself; it emits cerrar and the sheet does the closing. The
    // guarded pointer turns the call into nothing if the sheet is already gone.
    connect(modal, &ModalAjustesTicket::cerrar, hoja, [viva] {
        if (viva) {
            viva->finish();
        }
    });
    // Gives the dialog the keyboard at once, so Enter reaches keyPressEvent before any field has
    // been tapped.
    modal->setFocus();
    return hoja;
}

QString ModalAjustesTicket::titulo() const {
    return _titulo->text();
}

QStringList ModalAjustesTicket::pestanas() const {
    QStringList t;
    for (int i = 0; i < _tabs->count(); ++i) {
        t << _tabs->tabText(i);
    }
    return t;
}

double ModalAjustesTicket::subtotal() const {
    return _deps.cart->state().subtotal();
}

// A waiter has no discount tab, so the discount already on the cart counts for the tip base and
// the IVA. For the others the discount being edited counts, even before it is applied.
double ModalAjustesTicket::descuentoParaTabs() const {
    return _b.esMesero ? _deps.cart->state().descuentoTotal() : descuentoLocalEstimado(_b, subtotal());
}

// A home delivery takes the fare held by the cart; the other modalities ask the take-away
// callback, and a missing callback gives 0.
double ModalAjustesTicket::tarifaEstandar() const {
    const CartState& cart = _deps.cart->state();
    if (cart.modality() == OrderModality::domicilio) {
        return cart.deliveryFee();
    }
    return _deps.tarifaEstandarLlevar ? _deps.tarifaEstandarLlevar() : 0.0;
}

// Repaints everything from the cart and the copy, and is called on every edit. The tab refreshers
// do not write into the text fields, so a refresh does not set off another one through
// textChanged.
void ModalAjustesTicket::refrescar() {
    _titulo->setText(_b.esMesero          ? QStringLiteral("Propinas y Cargos Extra")
                     : _b.mostrarTabEnvio ? QStringLiteral("Envío, Descuentos, Puntos y Cargos")
                                          : QStringLiteral("Descuentos, Puntos, Propinas y Cargos"));
    const CartState& cart = _deps.cart->state();
    // Looks at the cart, not at the copy: the reset button appears when there is something applied
    // to remove, not when something is merely typed. A waiter sees it for a tip or extra charges
    // alone, in line with what restablecer clears for that role.
    const bool hayAjustes =
        _b.esMesero
            ? (cart.propina() > 0 || domain::CargoExtraItem::sumarImportes(cart.cargosExtra(), cart.subtotal()) > 0)
            : cart.tieneAjustes();
    _restablecer->setVisible(hayAjustes);
    for (const auto& r : _refrescos) {
        r();
    }
}

// Checks the typed code and stores the outcome in the copy; the cart gets the coupon later,
// through aplicar. An empty code sets an error at once, without a lookup. `validandoCupon` is true
// from the request until its answer and disables the button in the tab.
void ModalAjustesTicket::validarCupon() {
    const QString codigo = _b.codigoCupon.trimmed();
    if (codigo.isEmpty()) {
        _b.errorCupon = QStringLiteral("Ingresa un código de cupón");
        refrescar();
        return;
    }
    // One lookup at a time: a second request while one is pending is dropped, so two answers
    // cannot arrive out of order.
    if (_b.validandoCupon || !_deps.buscarCupon) {
        return;
    }
    _b.validandoCupon = true;
    _b.errorCupon.reset();
    refrescar();
    // Read once and captured, so the lookup and the judgement of its answer work from the same
    // online state even if the connection changes in between. No callback counts as offline.
    const bool enLinea = _deps.enLinea ? _deps.enLinea() : false;
    // Being a child of the dialog, the watcher is destroyed with it, so closing during a lookup
    // means the handler below never runs on a dead dialog.
    auto* vigia = new QFutureWatcher<std::optional<domain::Cupon>>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia, enLinea] {
        vigia->deleteLater();
        _b.validandoCupon = false;
        std::optional<domain::Cupon> cupon;
        try {
            // result() rethrows an exception stored in the future, which is why it is read inside
            // the try. On that path an earlier accepted coupon is left as it was; an answer is
            // what replaces or clears it.
            cupon = vigia->result();
        } catch (const std::exception&) {
            // Lookups fall back to the loaded coupons and do not fail; a failure here is one of the device.
            _b.errorCupon = QStringLiteral("Error al validar cupón: no se pudo consultar el cupón.");
            refrescar();
            return;
        }
        // The cart is read again here because customer and subtotal may have changed while the
        // lookup ran; the coupon is judged against the cart as it is now.
        const CartState& cart = _deps.cart->state();
        if (const auto rechazo = rechazoCupon(cupon, enLinea, cart.clienteId(), cart.subtotal())) {
            _b.errorCupon = rechazo;
            _b.cuponValidado.reset();
        } else {
            _b.cuponValidado = cupon;
            _b.errorCupon.reset();
            Haptics::light();
        }
        refrescar();
    });
    // Set after the finished handler is connected, so the signal of a future that completes
    // quickly is not missed.
    vigia->setFuture(_deps.buscarCupon(codigo, enLinea));
}

// Writes the copy to the cart group by group and then asks to be closed. For a waiter the
// delivery, discount and points groups are skipped, so whatever the cart holds there survives;
// IVA, extra charges and tip are written for both.
void ModalAjustesTicket::aplicar() {
    Haptics::medium();
    CartProvider& cart = *_deps.cart;
    const double subtotalPrevio = cart.state().subtotal();
    if (!_b.esMesero) {
        if (_b.mostrarTabEnvio) {
            const double especial = leerNumero(_b.costoEspecial);
            bool ok = false;
            // leerNumero gives 0 for a blank field as well as for a typed "0", so the text is
            // parsed again just to tell them apart: "0" passes a special cost of 0, a blank one
            // passes no value.
            _b.costoEspecial.trimmed().toDouble(&ok);
            cart.setTarifaEnvioTipo(_b.tipoTarifa, ok ? std::optional(especial) : std::nullopt);
            // Audited on the change to free only. Opening a ticket that already had free delivery
            // and applying it again adds no second record.
            if (_b.tipoTarifa == TipoTarifaEnvio::gratis && _b.tipoTarifaInicial != TipoTarifaEnvio::gratis) {
                auditarEnvioGratis();
            }
        }
        const DescuentoAplicado d = descuentoAplicado(_b);
        // A coupon and a manual discount exclude each other, so each branch clears the other kind.
        // Without that, switching from 10% to a coupon would leave both on the cart.
        if (_b.tipoDescuento == AjustesTicketBorrador::cupon) {
            cart.setDescuentoManual(0, 0);
            cart.setCupon(d.cupon);
        } else {
            cart.setDescuentoManual(d.monto, d.porcentaje);
            cart.setCupon(std::nullopt);
        }
        if (d.monto > 0 || d.porcentaje > 0) {
            DescuentoAplicado conSubtotal = d;
            Q_UNUSED(subtotalPrevio);
            auditarDescuento(conSubtotal);
        }
    }
    cart.setAplicarIva(_b.aplicarIva);
    // Works on a copy of the list and adds the charge still in the form, as if "Agregar cargo" had
    // been pressed. Without this, a charge typed but not added would be lost on apply, although
    // the tab already counts it in its total.
    auto cargos = _b.cargosExtra;
    if (const double n = leerNumero(_b.cargoValor); n > 0) {
        domain::CargoExtraItem item;
        item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        item.concepto = _b.cargoConcepto.trimmed();
        item.monto = _b.tipoCargo == 0 ? n : 0.0;
        item.porcentaje = _b.tipoCargo == 1 ? n : 0.0;
        cargos.push_back(item);
    }
    cart.setCargosExtra(cargos);
    const double propina = leerNumero(_b.propinaValor);
    // One of the two numbers is always 0, the type chip deciding which: "15" goes out as (0, 15)
    // for a percentage and as (15, 0) for an amount.
    if (_b.tipoPropina == 1) {
        cart.setPropinaManual(0, propina, _b.idCajita);
    } else {
        cart.setPropinaManual(propina, 0, _b.idCajita);
    }
    if (!_b.esMesero) {
        // Anything short of a positive number of points with the redemption switched on clears the
        // redemption, so points removed in the tab are removed from the cart too.
        if (_b.aplicarPuntos && _b.puntosACanjear > 0) {
            cart.setCanjePuntos(true, _b.esRedondeo, _b.puntosACanjear);
        } else {
            cart.setCanjePuntos(false, false, 0);
        }
    }
    emit cerrar();
}

// Acts on the cart at once and closes, without going through the copy. For a waiter just the tip
// and the extra charges go, leaving discounts, delivery and points, which that role cannot see
// here. The IVA switch is cleared for both.
void ModalAjustesTicket::restablecer() {
    Haptics::light();
    CartProvider& cart = *_deps.cart;
    if (_b.esMesero) {
        cart.setPropinaManual(0, 0);
        cart.setCargosExtra({});
    } else {
        cart.limpiarAjustes();
        cart.setCanjePuntos(false, false, 0);
    }
    cart.setAplicarIva(false);
    emit cerrar();
}

// Receives the Enter that the focused child does not use itself. A line edit passes it on, so
// Enter in the coupon field applies the form rather than validating the code. Other keys, Escape
// among them, go on to the base class.
void ModalAjustesTicket::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        aplicar();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// The modality as the audit records store it. A cart without a modality, or with one not listed,
// is recorded as "llevar".
QString nombreModalidad(const std::optional<OrderModality>& m) {
    if (!m) {
        return QStringLiteral("llevar");
    }
    switch (*m) {
    case OrderModality::local:
        return QStringLiteral("local");
    case OrderModality::domicilio:
        return QStringLiteral("domicilio");
    case OrderModality::agendar:
        return QStringLiteral("agendar");
    default:
        return QStringLiteral("llevar");
    }
}

} // namespace

// Sends two records, an activity event and an admin alert, each through its own optional callback,
// so either can be absent. The amount in both is the standard fare, that is, what the customer was
// spared, not the 0 that is charged.
void ModalAjustesTicket::auditarEnvioGratis() {
    if (!_deps.idNegocio || _deps.idNegocio->isEmpty()) {
        return;
    }
    const CartState& cart = _deps.cart->state();
    const double tarifa = tarifaEstandar();
    // Both the sale id and the folio are needed to count as editing an order; the title below
    // dereferences the folio on the strength of this test.
    const bool editando = cart.editingVentaId() && cart.editingFolio();
    const QString nombre = _deps.operador.nombre.isEmpty() ? QStringLiteral("Cajero en Turno") : _deps.operador.nombre;
    RegistroActividadProvider::Evento e;
    e.tipoEvento = QStringLiteral("envio_gratis_aplicado");
    e.titulo = editando ? QStringLiteral("Envío gratis en Pedido #") + *cart.editingFolio()
                        : QStringLiteral("Envío gratis aplicado en mostrador");
    e.descripcion = QStringLiteral("El cajero %1 otorgó envío gratis (tarifa regular: %2).")
                        .arg(nombre, core::formatPlainMoney(tarifa));
    e.monto = tarifa;
    e.idNegocio = *_deps.idNegocio;
    e.idUsuarioSolicitante = _deps.operador.id;
    e.nombreSolicitante = nombre;
    e.rolSolicitante = _deps.operador.rolWire.isEmpty() ? QStringLiteral("cajero") : _deps.operador.rolWire;
    e.metodoAutorizacion = QStringLiteral("pin_cajero");
    e.detallesJson = {{"tarifa_estandar", tarifa}, {"modalidad", nombreModalidad(cart.modality()).toStdString()}};
    e.folio = cart.editingFolio();
    e.idVenta = cart.editingVentaId();
    if (_deps.registrarEvento) {
        _deps.registrarEvento(e);
    }
    domain::AlertaAdminInformativa a;
    a.idCajero = _deps.operador.id;
    a.nombreCajero = nombre;
    a.idNegocio = *_deps.idNegocio;
    a.tipo = QStringLiteral("envio_gratis");
    a.titulo = QStringLiteral("Envío Gratis Aplicado en Mostrador");
    a.motivo = QStringLiteral("Cajero otorgó envío gratis (tarifa regular %1)").arg(core::formatPlainMoney(tarifa));
    a.monto = tarifa;
    a.metadata =
        core::json::Json{{"modalidad", nombreModalidad(cart.modality()).toStdString()}, {"subtotal", cart.subtotal()}};
    if (_deps.alertaAdmin) {
        _deps.alertaAdmin(a);
    }
}

// Same pair of records as for free delivery, and the same silence without a business. There is no
// comparison with the opening value, so an apply that carries a discount records it each time.
void ModalAjustesTicket::auditarDescuento(const DescuentoAplicado& d) {
    if (!_deps.idNegocio || _deps.idNegocio->isEmpty()) {
        return;
    }
    const CartState& cart = _deps.cart->state();
    const double subtotal = cart.subtotal();
    // A fixed amount is taken as it is; otherwise the percentage is turned into money, so the
    // record has an amount in either case: 10% on a subtotal of 250 is recorded as 25.
    const double monto = d.monto > 0 ? d.monto : subtotal * d.porcentaje / 100.0;
    const bool editando = cart.editingVentaId() && cart.editingFolio();
    const QString nombre = _deps.operador.nombre.isEmpty() ? QStringLiteral("Cajero en Turno") : _deps.operador.nombre;
    RegistroActividadProvider::Evento e;
    e.tipoEvento = QStringLiteral("descuento_aplicado");
    e.titulo = editando ? QStringLiteral("Descuento aplicado en Pedido #%1 (%2)").arg(*cart.editingFolio(), d.etiqueta)
                        : QStringLiteral("Descuento aplicado en mostrador (%1)").arg(d.etiqueta);
    e.descripcion =
        QStringLiteral("El cajero %1 aplicó un descuento de %2 al ticket en curso.").arg(nombre, d.etiqueta);
    e.monto = monto;
    e.idNegocio = *_deps.idNegocio;
    e.idUsuarioSolicitante = _deps.operador.id;
    e.nombreSolicitante = nombre;
    e.rolSolicitante = _deps.operador.rolWire.isEmpty() ? QStringLiteral("cajero") : _deps.operador.rolWire;
    e.metodoAutorizacion = QStringLiteral("pin_cajero");
    // The key "cupon" is present even without a coupon, holding JSON null, so the record has the
    // same keys for the three kinds of discount.
    e.detallesJson = {{"tipo_descuento", d.tipo.toStdString()},
                      {"descuento_monto", d.monto},
                      {"descuento_porcentaje", d.porcentaje},
                      {"cupon", d.cupon ? core::json::Json(d.cupon->codigo.toStdString()) : core::json::Json()},
                      {"subtotal_previo", subtotal}};
    e.folio = cart.editingFolio();
    e.idVenta = cart.editingVentaId();
    if (_deps.registrarEvento) {
        _deps.registrarEvento(e);
    }
    domain::AlertaAdminInformativa a;
    a.idCajero = _deps.operador.id;
    a.nombreCajero = nombre;
    a.idNegocio = *_deps.idNegocio;
    a.tipo = QStringLiteral("descuento");
    a.titulo = QStringLiteral("Descuento Aplicado en Mostrador");
    a.motivo = QStringLiteral("Descuento %1 aplicado en mostrador").arg(d.etiqueta);
    a.monto = monto;
    // The alert carries the kind as the number of the enum (0 amount, 1 percentage, 2 coupon),
    // while the event above carries it as text.
    a.metadata = core::json::Json{{"tipo_descuento", _b.tipoDescuento}, {"subtotal", subtotal}};
    if (_deps.alertaAdmin) {
        _deps.alertaAdmin(a);
    }
}

} // namespace korvel::ui
