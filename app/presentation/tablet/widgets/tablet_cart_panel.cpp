/*
 * Builds the ticket panel as a column of a header, the line list or the empty state in its place,
 * and a footer that scrolls on its own. The changed signals of the cart and of the optional cortes
 * and empleados providers lead to refrescar. That method replaces the header when its signature
 * differs, switches between list and empty state, refreshes the rows and footer pieces, and has
 * the footer measured again. The constructor must create these widgets before its first refrescar,
 * which dereferences them.
 */
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"
#include "app/presentation/widgets/pos/cart/cart_item_rows.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/cart/lista_lineas_carrito.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::OrderModality;

// The product is truncated before clamping: a window 768 high gives 552, one 300 high gives 216
// and is raised to 260, and one 1000 high gives 720 and is cut to 680.
int alturaMaximaFooterCarrito(int altoVentana) {
    return std::clamp(static_cast<int>(altoVentana * 0.72), 260, 680);
}

TabletCartPanel::TabletCartPanel(Dependencias deps, int width, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("TabletCartPanel"));
    setFixedWidth(width);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // Qt draw the one set below, whose selector matches the object name set above.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#TabletCartPanel { background: @superficieTenue; border-left: 1px solid @borde; }") +
                  core::AppTheme::scrollBarStyleSheet(false));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    // An empty placeholder for the first slot of the column. The refrescar at the end of the
    // constructor replaces it, because the initial signature "-" lacks the separators that a built
    // signature has.
    _header = new QWidget;
    column->addWidget(_header);

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("lineasCarrito"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _lista = new ListaLineasCarrito(CartLineRow::Face::tablet, _deps.cart, _deps.rol);
    connect(_lista, &ListaLineasCarrito::editarLinea, this, [this](const QString& id) {
        if (_deps.editarLinea) {
            _deps.editarLinea(this, id);
        }
    });
    _scroll->setWidget(_lista);
    _scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(_scroll, 1);

    _vacio = new QWidget;
    _vacio->setObjectName(QStringLiteral("ticketVacio"));
    auto* vacio = new QVBoxLayout(_vacio);
    vacio->addStretch();
    auto* circulo = new QLabel;
    circulo->setFixedSize(72, 72);
    circulo->setAlignment(Qt::AlignCenter);
    circulo->setPixmap(core::MaterialIcon("shopping_cart").pixmap(34, core::brand::textHint));
    circulo->setStyleSheet(theme::hoja("background: @superficieApagada; border-radius: 36px;"));
    vacio->addWidget(circulo, 0, Qt::AlignHCenter);
    auto* titulo = textoCarrito(QStringLiteral("Ticket vacío"), 16, core::FontWeight::bold, core::brand::text);
    titulo->setAlignment(Qt::AlignCenter);
    vacio->addWidget(titulo);
    auto* hint = textoCarrito(QStringLiteral("Toca productos del catálogo\npara agregarlos a la venta."), 12.5,
                              core::FontWeight::medium, core::brand::textSecondary);
    hint->setAlignment(Qt::AlignCenter);
    vacio->addWidget(hint);
    vacio->addStretch();
    column->addWidget(_vacio, 1);

    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("pieCarrito"));
    footer->setStyleSheet(QStringLiteral("#pieCarrito { background: transparent; }"));
    auto* pie = new QVBoxLayout(footer);
    pie->setContentsMargins(0, 0, 4, 0);
    pie->setSpacing(8);
    _piezas = agregarPiezasCarrito(pie, _deps, this, true);
    pie->addWidget(makeCtaFooterCarrito(_deps, this, true));
    _footerScroll = new QScrollArea;
    _footerScroll->setObjectName(QStringLiteral("pieScroll"));
    _footerScroll->setFrameShape(QFrame::NoFrame);
    _footerScroll->setWidgetResizable(true);
    _footerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _footerScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _footerScroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    _footerScroll->setWidget(footer);
    _footerScroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    _footerScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    footer->installEventFilter(this);
    column->addWidget(_footerScroll);

    connect(_deps.cart.get(), &CartProvider::changed, this, &TabletCartPanel::refrescar);
    if (_deps.cortes) {
        connect(_deps.cortes.get(), &CortesCajaProvider::changed, this, &TabletCartPanel::refrescar);
    }
    if (_deps.empleados) {
        connect(_deps.empleados.get(), &EmpleadosProvider::changed, this, &TabletCartPanel::refrescar);
    }
    refrescar();
}

// Builds a fresh header without a parent; refrescar puts it in the column. Any further cart value
// shown here must also go into the signature in refrescar, or the header would keep showing the
// old value.
QWidget* TabletCartPanel::makeHeader() {
    const CartState& s = _deps.cart->state();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("cabeceraCarrito"));
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto* icono = new QLabel;
    icono->setFixedSize(38, 38);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("receipt_long").pixmap(20, core::brand::primary));
    icono->setStyleSheet(theme::hoja("background: @primarioSuave; border-radius: 11px;"));
    h->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    textos->addWidget(
        textoCarrito(QStringLiteral("TICKET EN CURSO"), 10, core::FontWeight::extraBold, core::brand::textSecondary));
    auto* mesa =
        textoCarrito(s.mesa().value_or(QStringLiteral("Mostrador")), 16, core::FontWeight::bold, core::brand::text);
    mesa->setObjectName(QStringLiteral("mesaCarrito"));
    textos->addWidget(mesa);
    if (const auto caja = cajaDeVenta()) {
        auto* ajena = textoCarrito(*caja, 11.5, core::FontWeight::semiBold, core::brand::warning);
        ajena->setObjectName(QStringLiteral("cajaDeVenta"));
        textos->addWidget(ajena);
    }
    h->addLayout(textos, 1);
    if (!s.items().empty() && !cart::esRolMesero(_deps.rol)) {
        auto* vaciar = new QToolButton;
        vaciar->setObjectName(QStringLiteral("vaciarTicket"));
        vaciar->setToolTip(QStringLiteral("Vaciar ticket"));
        vaciar->setCursor(Qt::PointingHandCursor);
        vaciar->setIcon(core::MaterialIcon("remove_shopping_cart").icon(20, core::brand::danger));
        vaciar->setIconSize(QSize(20, 20));
        vaciar->setFixedSize(40, 40);
        vaciar->setStyleSheet(
            theme::hoja("QToolButton { background: @peligroFondo; border: none; border-radius: 12px; }"
                        "QToolButton:hover { background: @peligroSuave; }"));
        connect(vaciar, &QToolButton::clicked, this, [this] {
            Haptics::medium();
            _deps.cart->clearItemsOnly();
        });
        h->addWidget(vaciar);
    }
    return header;
}

// Gives the text of the header's third line, or nothing when that line is left out. The owner is
// found by matching the idUsuario of the operating corte against the employees; with no match, no
// corte or no employees provider, the name handed to textoCajaDeVenta is empty.
std::optional<QString> TabletCartPanel::cajaDeVenta() const {
    if (!_deps.cortes) {
        return std::nullopt;
    }
    const auto operativo = _deps.cortes->corteOperativo();
    QString dueno;
    if (operativo && _deps.empleados) {
        for (const auto& e : _deps.empleados->empleados()) {
            if (e.id == operativo->idUsuario) {
                dueno = e.nombre;
            }
        }
    }
    return textoCajaDeVenta(_deps.cortes->corteActivo(), operativo, dueno);
}

void TabletCartPanel::refrescar() {
    const CartState& s = _deps.cart->state();
    // The header only when its table or its emptying button changed.
    const QString firmaCabecera = s.mesa().value_or(QStringLiteral("Mostrador")) + QChar(0x1F) +
                                  (s.items().empty() ? QStringLiteral("vacio") : QString()) + QChar(0x1F) +
                                  cajaDeVenta().value_or(QString());
    // The 0x1F separators keep neighbouring values from running together. Table "5" with lines and
    // no caja text gives "5" and two separators; removing the last line puts "vacio" between them,
    // so the header is rebuilt without its button.
    if (firmaCabecera != _firmaCabecera) {
        _firmaCabecera = firmaCabecera;
        auto* viejo = _header;
        _header = makeHeader();
        delete static_cast<QVBoxLayout*>(layout())->replaceWidget(viejo, _header); // the old one's item is ours
        // The old header is retired rather than deleted on the spot: when the cart emits changed
        // from within clearItemsOnly, this runs inside the click of a button that the old header
        // owns.
        retirarWidget(viejo);
    }

    // A sale loaded for editing keeps the list on screen even after its last line is removed; the
    // empty state is for a new ticket without lines.
    const bool vacio = s.items().empty() && !s.editingVentaId().has_value();
    _vacio->setVisible(vacio);
    _scroll->setVisible(!vacio);
    _lista->refrescar();
    _piezas.refrescar(s);
    resizeEvent(nullptr);
}

// refrescar passes null to have the footer measured without a real resize; the base class is
// called only for an actual event.
void TabletCartPanel::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) {
        QWidget::resizeEvent(event);
    }
    ajustarPie();
}

bool TabletCartPanel::eventFilter(QObject* watched, QEvent* event) {
    // Rows shown after a cart change resize the footer: measure it again whenever its layout asks.
    if (watched == _footerScroll->widget() && event->type() == QEvent::LayoutRequest) {
        // The zero timer puts the measuring off until the footer has handled this request. The
        // event is not consumed: the base filter's result lets it go on to the footer.
        QTimer::singleShot(0, this, [guard = QPointer<TabletCartPanel>(this)] {
            if (guard != nullptr) {
                guard->ajustarPie();
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TabletCartPanel::ajustarPie() {
    // The footer takes the height its content asks for, up to the limit; beyond it, it scrolls.
    const int limite = alturaMaximaFooterCarrito(window()->height());
    // With a limit of 552, a footer asking for 300 gets a minimum of 302 and shows in full, while
    // one asking for 700 gets 552 as both minimum and maximum and scrolls. Cutting the minimum to
    // the same limit keeps it from exceeding the maximum.
    _footerScroll->setMaximumHeight(limite);
    _footerScroll->setMinimumHeight(std::min(limite, _footerScroll->widget()->sizeHint().height() + 2));
}

QStringList TabletCartPanel::idsLineas() const {
    return _lista->idsLineas();
}

// isHidden reports the flag set by refrescar, while isVisible would also be false whenever the
// window itself is not on screen.
bool TabletCartPanel::mostrandoVacio() const {
    return !_vacio->isHidden();
}

} // namespace korvel::ui
