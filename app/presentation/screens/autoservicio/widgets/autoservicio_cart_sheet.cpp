/*
 * Shows the kiosk's cart in a bottom sheet, where the customer changes quantities, gives an
 * optional name and sends the order. The cart provider holds the truth: the step buttons change
 * it, its changed signal runs redibujar, and the rows, count, total and button are rebuilt from
 * its state. Sending goes from the button to a summary dialog, then to a draft, then to an
 * asynchronous call that creates a sale or edits the one the cart was loaded from. While that call
 * runs, _ocupado blocks closing and resending. The answer may arrive after the sheet is gone, so
 * its handlers test guarded pointers and keep their own copy of the services. On success the cart
 * is emptied and bound again to its table; on failure it is left as it was for another try.
 */
#include "app/presentation/screens/autoservicio/widgets/autoservicio_cart_sheet.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/autoservicio/autoservicio_logica.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_folio_dialog.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_resumen_dialog.h"
#include "app/presentation/screens/autoservicio/widgets/kiosco_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::CartItem;
using theme::Rol;

namespace {

// Works out whose business and which user the draft is written under. The active business id comes
// first, and the profile's own id replaces it when it is missing or empty. The user is the active
// employee if there is one, otherwise the profile itself. Without a profile provider both fields
// keep their defaults, and without a loaded profile the active employee is not consulted either.
autoservicio::Contexto contextoDe(const AutoservicioServicios& s) {
    autoservicio::Contexto c;
    if (s.profile) {
        c.idNegocio = s.profile->idNegocioActivo();
        if ((!c.idNegocio || c.idNegocio->isEmpty()) && s.profile->profile()) {
            c.idNegocio = s.profile->profile()->idNegocio;
        }
        if (s.profile->profile()) {
            c.idUsuario = s.operador && s.operador->empleadoActivo() ? s.operador->empleadoActivo()->id
                                                                     : s.profile->profile()->id;
        }
    }
    return c;
}

// The table the cart had, to bind again after it is cleared for the next customer.
struct MesaAnotada {
    std::optional<QString> nombre;
    std::optional<QString> id;
    // An empty id counts as no table, the same as an absent one.
    bool tieneId() const { return id && !id->isEmpty(); }
    // The text to show for the table: its name, or its id when it has no name. With id "7" and no
    // name it gives "7"; with a name but no id it gives nothing.
    std::optional<QString> etiqueta() const { return tieneId() ? std::optional(nombre.value_or(*id)) : std::nullopt; }
};

// Copies the table out of the cart state, so the values survive the clear that follows. It has to
// run before that clear.
MesaAnotada anotarMesa(const CartState& carrito) {
    return {carrito.mesa(), carrito.mesaId()};
}

// Empties the cart and puts the table back, so the next order from this station goes to the same
// table. Binding needs both a non-empty id and a name, which is stricter than etiqueta: a table
// with an id alone can be labelled but is not bound again.
void limpiarYRevincular(CartProvider& carrito, const MesaAnotada& mesa) {
    carrito.clear();
    if (mesa.tieneId() && mesa.nombre) {
        carrito.setMesa(mesa.nombre, mesa.id);
    }
}

QToolButton* botonPaso(const char* nombre, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFixedSize(28, 28);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Singular for exactly 1 and plural for the rest, so an empty cart reads "0 artículos".
QString AutoservicioCartSheet::textoCuenta(int unidades) {
    return QString::number(unidades) + u' ' +
           (unidades == 1 ? QStringLiteral("artículo") : QStringLiteral("artículos"));
}

// Builds the sheet's content without a parent and hands it to BottomSheet, which places it over
// the kiosk. The height factors must stay ordered as minimum, start, maximum: 0.5, 0.85, 0.95.
AutoservicioCartSheet* AutoservicioCartSheet::show(QWidget* kiosco, AutoservicioServicios servicios) {
    auto* hoja = new AutoservicioCartSheet(std::move(servicios));
    BottomSheet::Options o;
    o.startHeightFactor = 0.85;
    o.minHeightFactor = 0.5;
    o.maxHeightFactor = 0.95;
    o.maxWidth = 720;
    BottomSheet::show(kiosco, hoja, o);
    return hoja;
}

// Builds the fixed parts once; what depends on the cart is left to redibujar. That call must come
// last, because it uses _lineas, _cuenta, _total, _crear and _giro without testing them.
AutoservicioCartSheet::AutoservicioCartSheet(AutoservicioServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("AutoservicioCartSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(18, 4, 18, 16);
    col->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    auto* leyenda = new QLabel(QStringLiteral("TU PEDIDO"), this);
    leyenda->setStyleSheet(theme::hoja("font-size: 11px; font-weight: bold; color: @primario;"));
    textos->addWidget(leyenda);
    _cuenta = new QLabel(this);
    _cuenta->setObjectName(QStringLiteral("cuentaArticulos"));
    _cuenta->setStyleSheet(theme::hoja("font-size: 19px; font-weight: 800; color: @textoPrincipal;"));
    textos->addWidget(_cuenta);
    cabecera->addLayout(textos, 1);
    auto* cerrarBoton = new QToolButton(this);
    cerrarBoton->setObjectName(QStringLiteral("cerrarCarrito"));
    cerrarBoton->setToolTip(QStringLiteral("Cerrar"));
    cerrarBoton->setAutoRaise(true);
    cerrarBoton->setMinimumSize(44, 44);
    cerrarBoton->setIcon(core::MaterialIcon("close").icon(22, theme::color(Rol::textoApagado)));
    connect(cerrarBoton, &QToolButton::clicked, this, [this] {
        // The sheet's own dismissal is switched off in setOcupado, but this button bypasses that,
        // so it needs its own test.
        if (!_ocupado) {
            cerrar();
        }
    });
    cabecera->addWidget(cerrarBoton, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    auto* contenido = new QWidget;
    auto* colContenido = new QVBoxLayout(contenido);
    colContenido->setContentsMargins(0, 0, 0, 0);
    colContenido->setSpacing(8);
    // The line rows get a container and layout of their own, so redibujar can empty that layout
    // without touching the name field or the total below it.
    auto* lineas = new QWidget(contenido);
    _lineas = new QVBoxLayout(lineas);
    _lineas->setContentsMargins(0, 0, 0, 0);
    _lineas->setSpacing(8);
    colContenido->addWidget(lineas);
    auto* tituloNombre = new QLabel(QStringLiteral("¿Cómo te llamamos? (opcional)").toUpper(), contenido);
    tituloNombre->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @textoApagado;"));
    colContenido->addWidget(tituloNombre);
    _nombre = new QLineEdit(contenido);
    _nombre->setObjectName(QStringLiteral("nombreCliente"));
    _nombre->setMaxLength(kMaxNombre);
    _nombre->setMaximumWidth(480);
    _nombre->setMinimumHeight(44);
    _nombre->setPlaceholderText(QStringLiteral("Ej: Ana"));
    theme::aplicarEstilo(_nombre, theme::Estilo::campo);
    capitalizarPalabras(_nombre);
    colContenido->addWidget(_nombre);
    auto* cajaTotal = new QWidget(contenido);
    cajaTotal->setObjectName(QStringLiteral("cajaTotal"));
    theme::aplicarEstilo(cajaTotal, theme::Estilo::tarjeta);
    auto* filaTotal = new QHBoxLayout(cajaTotal);
    auto* etiquetaTotal = new QLabel(QStringLiteral("Total"), cajaTotal);
    etiquetaTotal->setStyleSheet(theme::hoja("font-size: 16px; font-weight: bold; color: @textoPrincipal;"));
    filaTotal->addWidget(etiquetaTotal, 1);
    _total = new QLabel(cajaTotal);
    _total->setObjectName(QStringLiteral("totalCarrito"));
    _total->setStyleSheet(theme::hoja("font-size: 20px; font-weight: 800; color: @textoPrincipal;"));
    filaTotal->addWidget(_total);
    colContenido->addWidget(cajaTotal);
    colContenido->addStretch(1);
    // The scroll area takes the spare height, which keeps the create button outside it and in view
    // however many lines the cart has.
    col->addWidget(areaTransparente(contenido, QStringLiteral("contenidoCarrito"), this), 1);

    _crear = new QPushButton(this);
    _crear->setObjectName(QStringLiteral("crearPedido"));
    _crear->setMaximumWidth(400);
    _crear->setFixedHeight(56);
    theme::aplicarEstilo(_crear, theme::Estilo::botonPrimario);
    connect(_crear, &QPushButton::clicked, this, &AutoservicioCartSheet::onRevisarPedido);
    // The spinner is a child of the button and sits in no layout, so redibujar has to place it by
    // hand.
    auto* giro = new RuedaCarga(theme::color(Rol::textoInverso), 22, _crear);
    giro->setVisible(false);
    _giro = giro;
    col->addWidget(_crear, 0, Qt::AlignHCenter);
    _crear->setMinimumWidth(320);

    if (_s.cart) {
        // Using the sheet as context makes Qt drop the connection when the sheet is destroyed,
        // although the cart lives on.
        connect(_s.cart.get(), &CartProvider::changed, this, &AutoservicioCartSheet::redibujar);
    }
    redibujar();
}

// Builds one cart line from its current state; later changes replace the row instead of updating
// it. It dereferences the cart without a test, so it may be called only when there is one, as
// redibujar ensures.
QWidget* AutoservicioCartSheet::filaLinea(const CartItem& linea) {
    auto* fila = new QWidget(_lineas->parentWidget());
    fila->setObjectName(QStringLiteral("lineaCarrito_") + linea.id);
    theme::aplicarEstilo(fila, theme::Estilo::tarjeta);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(12, 10, 12, 10);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* nombre = new QLabel(linea.producto.nombre, fila);
    nombre->setObjectName(QStringLiteral("nombreLinea"));
    // With an ignored horizontal hint, a long product name cannot widen the row and push the
    // buttons out.
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nombre->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    textos->addWidget(nombre);
    const QString detalle = autoservicio::detalleLinea(linea);
    if (!detalle.isEmpty()) {
        auto* d = new QLabel(detalle, fila);
        d->setObjectName(QStringLiteral("detalleLinea"));
        d->setWordWrap(true);
        d->setMaximumHeight(34);
        d->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
        textos->addWidget(d);
    }
    auto* unitario = new QLabel(core::formatMetaMoney(linea.precioUnitario()) + QStringLiteral(" c/u"), fila);
    unitario->setObjectName(QStringLiteral("unitarioLinea"));
    unitario->setStyleSheet(theme::hoja("font-size: 12px; color: @textoMedio;"));
    textos->addWidget(unitario);
    h->addLayout(textos, 1);

    // The handlers keep the id by value, not the line: the reference belongs to the cart's state
    // and may be stale by the time of a tap.
    const QString id = linea.id;
    const CartState& estado = _s.cart->state();
    const int minimo = autoservicio::cantidadCargada(estado, id);
    auto* menos = botonPaso("menosLinea", fila);
    // At quantity 1 the next step down removes the line, so the icon becomes a bin.
    menos->setIcon(linea.qty == 1 ? core::MaterialIcon("delete_outline").icon(18, theme::color(Rol::peligro))
                                  : core::MaterialIcon("remove").icon(18, theme::color(Rol::textoPrincipal)));
    // A line already on the table's order never goes below what it held.
    menos->setEnabled(linea.qty > minimo);
    connect(menos, &QToolButton::clicked, this, [this, id] {
        // The line is looked up again and the limit tested against the present state, since the
        // row may show an older quantity or the line may already be gone.
        const CartItem* actual = _s.cart->state().linea(id);
        if (actual == nullptr || actual->qty <= autoservicio::cantidadCargada(_s.cart->state(), id)) {
            return;
        }
        Haptics::light();
        _s.cart->decByKey(id);
    });
    h->addWidget(menos);
    auto* cantidad = new QLabel(QString::number(linea.qty), fila);
    cantidad->setObjectName(QStringLiteral("cantidadLinea"));
    cantidad->setMinimumWidth(24);
    cantidad->setAlignment(Qt::AlignCenter);
    cantidad->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    h->addWidget(cantidad);
    auto* mas = botonPaso("masLinea", fila);
    const bool puede = estado.canIncrement(id);
    mas->setEnabled(puede);
    mas->setStyleSheet(puede ? theme::hoja("QToolButton { background: @primario; border-radius: 8px; }")
                             : theme::hoja("QToolButton { background: @superficieApagada; border-radius: 8px; }"));
    mas->setIcon(core::MaterialIcon("add").icon(18, theme::color(puede ? Rol::textoInverso : Rol::textoTenue)));
    connect(mas, &QToolButton::clicked, this, [this, id] {
        Haptics::light();
        // The button's state was set when the row was drawn, so the cart can still refuse the
        // increase; the refusal is shown as a stock notice.
        if (!_s.cart->incrByKey(id)) {
            SnackBar::show(this, QStringLiteral("Stock máximo alcanzado para este producto."), SnackBar::Kind::error,
                           1500);
        }
    });
    h->addWidget(mas);
    auto* subtotal = new QLabel(core::formatMetaMoney(linea.subtotal()), fila);
    subtotal->setObjectName(QStringLiteral("subtotalLinea"));
    subtotal->setMinimumWidth(64);
    subtotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    subtotal->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    h->addWidget(subtotal);
    return fila;
}

// Discards all rows and rebuilds them from the cart, then refreshes the count, total and button.
// It serves both cart changes and changes of _ocupado. Without a cart it stops after removing the
// rows.
void AutoservicioCartSheet::redibujar() {
    while (auto* item = _lineas->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            // A tap on a row's button can lead here while that button's click is still being
            // handled, so deletion waits for the event loop. The row is hidden first so that it
            // doesn't show beside its replacement.
            w->deleteLater();
        }
        // takeAt hands over the layout item, which doesn't own its widget, so the two are released
        // separately.
        delete item;
    }
    if (!_s.cart) {
        return;
    }
    const CartState& estado = _s.cart->state();
    for (const CartItem& linea : estado.items()) {
        _lineas->addWidget(filaLinea(linea));
    }
    _cuenta->setText(textoCuenta(estado.count()));
    const double subtotal = estado.subtotal();
    _total->setText(autoservicio::pesosConCentavos(subtotal));
    // The button has three looks: busy, with no text and the spinner; ready, with the amount; and
    // disabled with the plain label when the cart is empty.
    const bool habilitado = !estado.isEmpty() && !_ocupado;
    _crear->setEnabled(habilitado);
    _crear->setText(_ocupado     ? QString()
                    : habilitado ? QStringLiteral("Crear pedido · ") + core::formatMetaMoney(subtotal)
                                 : QStringLiteral("Crear pedido"));
    _giro->setVisible(_ocupado);
    _giro->move((_crear->width() - _giro->width()) / 2, (_crear->height() - _giro->height()) / 2);
}

// Switches the busy state on or off. The flag must change before redibujar, which reads it to set
// the button and spinner.
void AutoservicioCartSheet::setOcupado(bool ocupado) {
    _ocupado = ocupado;
    if (auto* hoja = BottomSheet::of(this)) {
        // Nothing may dismiss the sheet while the order is being written.
        hoja->setDismissible(!ocupado);
    }
    redibujar();
}

void AutoservicioCartSheet::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

// Chooses the kind of draft from the cart: one that carries a sale id becomes an edit, any other a
// new order. Edits also receive the categories, or an empty list without a catalog. No cart means
// no draft.
std::optional<domain::VentaDraft> AutoservicioCartSheet::buildDraft() const {
    if (!_s.cart) {
        return std::nullopt;
    }
    const CartState& estado = _s.cart->state();
    const QString nombre = _nombre->text();
    if (estado.editingVentaId()) {
        return autoservicio::draftEdicion(estado, contextoDe(_s), nombre,
                                          _s.catalogo ? _s.catalogo->categorias() : std::vector<domain::Categoria>{});
    }
    return autoservicio::draftNuevo(estado, contextoDe(_s), nombre);
}

// Shows the summary and goes on only if the customer confirms; dismissing it without an answer
// counts as no. The dialog answers later, so the callback checks that the sheet still exists.
void AutoservicioCartSheet::onRevisarPedido() {
    Haptics::light();
    if (!_s.cart || _s.cart->state().isEmpty() || _ocupado) {
        return;
    }
    QPointer<AutoservicioCartSheet> yo(this);
    AutoservicioResumenDialog::show(this, _s.cart->state().items(), _nombre->text().trimmed(),
                                    _s.cart->state().subtotal(), [yo](std::optional<bool> r) {
                                        if (yo && r.value_or(false)) {
                                            yo->onCrearPedido();
                                        }
                                    });
}

// Sends the confirmed order. The guards are repeated because the state may have changed while the
// summary was open, and the draft is read from the cart now rather than from what the dialog
// showed.
void AutoservicioCartSheet::onCrearPedido() {
    if (_ocupado || !_s.ventas || !_s.cart) {
        return;
    }
    // Built before the busy state is set, so a missing draft returns with the sheet still usable.
    const auto draft = buildDraft();
    if (!draft) {
        return;
    }
    setOcupado(true);
    QPointer<AutoservicioCartSheet> yo(this);
    // The kiosk's window outlives the sheet: the folio shows there.
    QPointer<QWidget> raiz(window());
    // The answer's future belongs to the sales holder: a continuation holding the holder would end its life inside
    // the holder's own watcher. The continuation runs only while its context, the holder, lives.
    AutoservicioServicios s = _s;
    // Dropping the sales holder from the copy is what breaks the cycle; the handlers use the plain
    // pointer below. The rest of the copy keeps the cart, catalog and printers alive if the sheet
    // is destroyed first.
    s.ventas.reset();
    VentasProvider* ventas = _s.ventas.get();
    const auto editando = _s.cart->state().editingVentaId();
    if (!editando) {
        _s.ventas->crearPedido(*draft).then(ventas, [yo, raiz, s, ventas, draft](std::optional<domain::Venta> venta) {
            if (!venta) {
                // Nothing in the cart has been touched yet, so lifting the busy state is enough to
                // let the customer retry. If the sheet has gone, the failure is not shown.
                if (yo) {
                    yo->setOcupado(false);
                    SnackBar::show(yo,
                                   QStringLiteral("No se pudo crear el pedido: ") +
                                       ventas->mensajeError().value_or(ventas->errorMessage().value_or(QString())),
                                   SnackBar::Kind::error);
                }
                return;
            }
            if (s.catalogo) {
                // Takes the sold quantities from the draft that was sent, not from the cart, which
                // may differ by now.
                s.catalogo->descontarStockDeVenta(draft->detalles);
            }
            std::optional<QString> idOperador;
            if (s.operador && s.operador->empleadoActivo()) {
                idOperador = s.operador->empleadoActivo()->id;
            }
            const auto impresora = s.printers ? autoservicio::impresoraEspera(s.printers->localAutoservicio(),
                                                                              s.printers->printers(), idOperador)
                                              : std::nullopt;
            // The table is noted before clearing because it is needed twice: to bind the cart
            // again and to label the folio dialog.
            const MesaAnotada mesa = anotarMesa(s.cart->state());
            limpiarYRevincular(*s.cart, mesa);
            if (yo) {
                // The flag is reset directly, without the redraw of setOcupado, because the sheet
                // closes right after.
                yo->_ocupado = false;
                yo->_nombre->clear();
                yo->cerrar();
            }
            if (raiz) {
                AutoservicioFolioDialog::show(raiz, s.printers, impresora, mesa.etiqueta(), *venta);
            }
        });
        return;
    }
    const QString idVenta = *editando;
    // Both lists are copied when the edit is sent. The kitchen ticket can then compare what the
    // order held with what it holds now, whatever happens to the cart before the answer.
    const auto originales = _s.cart->state().originalItems();
    const auto actuales = _s.cart->state().items();
    _s.ventas->editarPedido(*draft, draft->idNegocio, idVenta)
        .then(ventas, [yo, raiz, s, ventas, originales, actuales](std::optional<domain::EditarPedidoResultado> r) {
            if (!r) {
                if (yo) {
                    yo->setOcupado(false);
                    SnackBar::show(yo,
                                   QStringLiteral("Error al modificar el pedido: ") +
                                       ventas->mensajeError().value_or(ventas->errorMessage().value_or(QString())),
                                   SnackBar::Kind::error);
                }
                return;
            }
            // An order still "recibido" has not reached the kitchen: the cashier's acceptance sends it whole.
            if (r->venta.estadoPedido != domain::EstadoPedido::recibido && s.printers) {
                KitchenPrintOptions opciones;
                opciones.originalCartItems = originales;
                opciones.currentCartItems = actuales;
                (void)s.printers->printKitchenTickets(raiz, r->venta, true, opciones);
            }
            // The argument is evaluated first, so the table is already copied when the cart is
            // cleared. This happens even if the sheet is gone, leaving the station ready for the
            // next order.
            limpiarYRevincular(*s.cart, anotarMesa(s.cart->state()));
            if (yo) {
                yo->_ocupado = false;
                yo->_nombre->clear();
                yo->cerrar();
            }
        });
}

} // namespace korvel::ui
