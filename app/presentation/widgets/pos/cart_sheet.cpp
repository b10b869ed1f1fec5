/*
 * Builds the phone cart as the content of a BottomSheet, with a fixed header, a scrolling body and
 * a fixed action footer. The static entry point creates the content first and hosts it afterwards,
 * so the widget is fully built before any sheet surrounds it. The widgets are created once, in the
 * constructor; after that, each change signal from the cart provider runs one refresh that updates
 * the count, the lines and the remaining pieces from the same cart state. Edits to a line go out
 * through the handler in the dependencies, and the result comes back through that signal.
 */
#include "app/presentation/widgets/pos/cart_sheet.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/barra_en_margen.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/cart/lista_lineas_carrito.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// A section heading: upper case, small, grey and letter-spaced.
QLabel* tituloSeccion(const QString& titulo) {
    auto* label = textoCarrito(titulo.toUpper(), 11, core::FontWeight::extraBold, core::brand::textSecondary);
    // The font is copied, changed and set again, because font() gives read-only access to the
    // label's own.
    QFont f = label->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    label->setFont(f);
    return label;
}

} // namespace

// The height factors are fractions of the window: in one 800 high the sheet opens at 704 and can
// be dragged between 400 and 760. The value the sheet finishes with is ignored.
BottomSheet* CartSheet::show(QWidget* contexto, Dependencias deps, std::function<void()> alCerrar) {
    BottomSheet::Options opciones;
    opciones.startHeightFactor = kAltura;
    opciones.minHeightFactor = kAlturaMinima;
    opciones.maxHeightFactor = kAlturaMaxima;
    opciones.maxWidth = 720;
    auto* hoja = new CartSheet(std::move(deps));
    return BottomSheet::show(contexto, hoja, opciones, [alCerrar = std::move(alCerrar)](const QVariant&) {
        // The callback is empty by default, and calling an empty std::function throws.
        if (alCerrar) {
            alCerrar();
        }
    });
}

// From here on the code reads _deps, because the parameter has been moved from. The closing
// refresh needs _cuenta, _lista and _piezas, so it has to stay last.
CartSheet::CartSheet(Dependencias deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("CartSheet"));
    setStyleSheet(theme::hoja("#CartSheet { background: @superficie; }") + core::AppTheme::scrollBarStyleSheet(false));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Fixed header: the count and the close button.
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("cabeceraHoja"));
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(18, 0, 14, 8);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* caption =
        textoCarrito(QStringLiteral("PEDIDO EN CURSO"), 10.5, core::FontWeight::extraBold, core::brand::textSecondary);
    QFont f = caption->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    caption->setFont(f);
    textos->addWidget(caption);
    _cuenta = textoCarrito(QString(), 20, core::FontWeight::extraBold, core::brand::text);
    _cuenta->setObjectName(QStringLiteral("cuentaHoja"));
    textos->addWidget(_cuenta);
    h->addLayout(textos, 1);
    auto* cerrar = new IconBtn(
        core::MaterialIcon("close").icon(20, core::brand::text),
        [this] {
            // The host sheet is looked up at the moment of the click, since it does not exist yet
            // while the constructor runs. With no host the button does nothing.
            if (auto* hoja = BottomSheet::of(this)) {
                hoja->finish();
            }
        },
        QStringLiteral("Cerrar"), nullptr, 40);
    cerrar->setObjectName(QStringLiteral("cerrarHoja"));
    h->addWidget(cerrar);
    column->addWidget(header);

    // The scrolling body.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("cuerpoHoja"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area, its content and its viewport are each made transparent; an opaque one would
    // cover what lies behind the body.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("contenidoHoja"));
    cuerpo->setStyleSheet(QStringLiteral("#contenidoHoja { background: transparent; }"));
    auto* body = new QVBoxLayout(cuerpo);
    body->setContentsMargins(16, 4, 14, 16);
    body->setSpacing(10);
    _lista = new ListaLineasCarrito(CartLineRow::Face::phone, _deps.cart, _deps.rol);
    // The lines take what they need; the body's end takes the rest.
    _lista->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(_lista, &ListaLineasCarrito::editarLinea, this, [this](const QString& id) {
        if (_deps.editarLinea) {
            _deps.editarLinea(this, id);
        }
    });
    body->addWidget(_lista);
    body->addSpacing(4);
    body->addWidget(tituloSeccion(QStringLiteral("Modalidad del pedido")));
    _piezas = agregarPiezasCarrito(body, _deps, this, false);
    body->addStretch(1);
    scroll->setWidget(cuerpo);
    scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    // These are the same four margins given to the body layout above, so a change to one belongs
    // in the other too.
    barraEnMargenDerecho(scroll, body, QMargins(16, 4, 14, 16));
    // The stretch gives the body all the spare height, while the header and the footer keep their
    // own.
    column->addWidget(scroll, 1);

    // Fixed at the bottom: the actions, each given the sheet.
    auto* pie = new QWidget;
    pie->setObjectName(QStringLiteral("pieHoja"));
    pie->setAttribute(Qt::WA_StyledBackground, true);
    pie->setStyleSheet(theme::hoja("#pieHoja { background: @superficie; border-top: 1px solid @borde; }"));
    auto* pieLayout = new QVBoxLayout(pie);
    pieLayout->setContentsMargins(16, 10, 16, 14);
    pieLayout->addWidget(makeCtaFooterCarrito(_deps, this, false));
    column->addWidget(pie);

    // With this widget as the receiver, the connection ends when the sheet is destroyed, even if
    // the provider lives on.
    connect(_deps.cart.get(), &CartProvider::changed, this, &CartSheet::refrescar);
    // The signal reports only later changes, so the first fill is done by hand.
    refrescar();
}

QSize CartSheet::sizeHint() const {
    // As tall as the sheet may open: the body scrolls inside it.
    const QWidget* ventana = window();
    // A widget without a parent is its own window, so the hint is 2000 high until the sheet is
    // hosted. Inside a window 900 high it becomes 900.
    return {QWidget::sizeHint().width(), ventana != nullptr && ventana != this ? ventana->height() : 2000};
}

void CartSheet::refrescar() {
    const CartState& s = _deps.cart->state();
    const QString cuenta = cart::textoArticulos(s.count());
    // Setting the text only when it differs spares the label an update on changes that leave the
    // count alone.
    if (_cuenta->text() != cuenta) {
        _cuenta->setText(cuenta);
    }
    _lista->refrescar();
    // The list's size policy caps it at its size hint, so the layout has to be told to ask for the
    // hint again once lines come or go.
    _lista->updateGeometry();
    _piezas.refrescar(s);
}

QStringList CartSheet::idsLineas() const {
    return _lista->idsLineas();
}

// Reads the label itself, so it gives the heading as of the last refresh.
QString CartSheet::encabezado() const {
    return _cuenta->text();
}

} // namespace korvel::ui
