/*
 * Builds the two headers of the order detail, a compact one and a desktop one with state pills and
 * a refresh button, and the reprint choices each opens. Both keep a set of callbacks and run the
 * matching one on a click; an empty callback makes the button do nothing. The reprint entries are
 * the same row widget in both, placed in a bottom sheet by the compact header and in a popup menu
 * by the desktop one. Choosing an entry closes its holder first and then calls the print callback
 * with the entry's key.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_header.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_texto.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_header_reglas.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace korvel::ui {

using core::FontWeight;
using domain::Venta;

namespace {

QLabel* texto(const QString& t, double px, FontWeight peso, theme::Rol color) {
    return pedido_detalle::texto(t, px, peso, theme::color(color));
}

// The 44 pixel minimum keeps the clickable area larger than the 22 pixel icon. The button has no
// parent until a layout takes it.
QToolButton* botonIcono(const QString& nombre, core::MaterialIcon icono, const QString& ayuda,
                        const QString& etiqueta = {}) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(icono.icon(22, theme::color(theme::Rol::textoFuerte)));
    b->setIconSize(QSize(22, 22));
    b->setMinimumSize(44, 44);
    // Without a label the button keeps its icon-only form, and the tooltip is what tells its
    // purpose.
    if (!etiqueta.isEmpty()) {
        b->setText(etiqueta);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFont(core::AppFonts::font(13, FontWeight::semiBold));
    }
    b->setStyleSheet(theme::hoja("QToolButton { border: 1px solid @borde; border-radius: 12px; background: "
                                 "@superficie; color: @textoFuerte; padding: 0 10px; }"
                                 "QToolButton:hover { background: @superficieApagada; }"));
    return b;
}

QToolButton* botonAtras(const std::function<void()>& atras) {
    auto* b = botonIcono(QStringLiteral("headerAtras"), "arrow_back", QStringLiteral("Atrás"));
    // The callback is copied into the connection, which has the button as its context and so ends
    // when the button is destroyed.
    QObject::connect(b, &QToolButton::clicked, b, [atras] {
        if (atras) {
            atras();
        }
    });
    return b;
}

// A rounded label in one colour on a light tint of it, with an icon or a dot.
QWidget* pildora(const pedido_header::Pildora& p, const QString& nombre) {
    auto* w = new QFrame;
    w->setObjectName(nombre);
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The alpha 0x22 is 34 of 255, about 13%, which gives the light tint. `HexArgb` is needed
    // because the default colour name leaves the alpha out and would paint a solid background.
    w->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                         .arg(nombre, theme::color(p.color, 0x22).name(QColor::HexArgb)));
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(8, 3, 10, 3);
    fila->setSpacing(5);
    auto* marca = new QLabel;
    // An empty or unknown icon name falls back to the dot: an 8 pixel square whose 4 pixel radius
    // makes it a circle.
    if (const auto icono = core::MaterialIcon::fromName(p.icono); icono && !p.icono.isEmpty()) {
        marca->setPixmap(icono->pixmap(14, theme::color(p.color), w->devicePixelRatioF()));
    } else {
        marca->setFixedSize(8, 8);
        marca->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(theme::css(p.color)));
    }
    fila->addWidget(marca, 0, Qt::AlignVCenter);
    auto* etiqueta = texto(p.etiqueta, 12, FontWeight::bold, p.color);
    // Derived from the pill's own name, so `pildoraTipo` holds a label called `pildoraTipoTexto`.
    etiqueta->setObjectName(nombre + QStringLiteral("Texto"));
    fila->addWidget(etiqueta);
    return w;
}

// One reprint entry: its title over its subtitle; a click (or Enter) chooses it.
class FilaImpresion : public QFrame {
public:
    FilaImpresion(const pedido_header::EntradaImpresion& e, std::function<void()> elegir) : _elegir(std::move(elegir)) {
        // Set before the style sheet, which reads it back for its selector; each key therefore
        // gives its row its own rule.
        setObjectName(QStringLiteral("imprimir_") + e.clave);
        setAttribute(Qt::WA_StyledBackground, true);
        setCursor(Qt::PointingHandCursor);
        // Lets the row take focus by Tab or click; without it the key handler below would receive
        // nothing.
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(52);
        setStyleSheet(theme::hoja("#%1 { background: transparent; border-radius: 10px; }"
                                  "#%1:hover, #%1:focus { background: @superficieApagada; }")
                          .arg(objectName()));
        auto* fila = new QHBoxLayout(this);
        fila->setContentsMargins(12, 6, 12, 6);
        fila->setSpacing(12);
        auto* icono = new QLabel;
        // A key other than the two named here gets the ticket icon, so a new entry still shows
        // one.
        const core::MaterialIcon glifo = e.clave == u"cocina" ? core::MaterialIcon("restaurant_menu")
                                         : e.clave == u"caja" ? core::MaterialIcon("receipt_long")
                                                              : core::MaterialIcon("confirmation_number");
        icono->setPixmap(glifo.pixmap(22, theme::color(theme::Rol::primario), devicePixelRatioF()));
        fila->addWidget(icono);
        auto* col = new QVBoxLayout;
        col->setSpacing(1);
        col->addWidget(texto(e.titulo, 14, FontWeight::semiBold, theme::Rol::textoPrincipal));
        col->addWidget(texto(e.subtitulo, 12, FontWeight::regular, theme::Rol::textoSecundario));
        fila->addLayout(col, 1);
    }

protected:
    // Acts on release and only inside the row, so a press can be abandoned by dragging off it.
    // Nothing may follow the call, since choosing closes the holder of this row.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            elegir();
        }
    }
    // Both Enter keys and Space choose the entry, returning at once for the same reason as a
    // click. Other keys go to the base class, so the holder can still react to them, for instance
    // to Escape.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            elegir();
            return;
        }
        QFrame::keyPressEvent(event);
    }

private:
    void elegir() {
        if (_elegir) {
            // The entry's holder closes first; the call may outlive it.
            auto elegir = _elegir;
            elegir();
        }
    }
    std::function<void()> _elegir;
};

// Both headers get their frame here; the name goes into the object and the selector together,
// which keeps the style off the child widgets.
void estiloTarjeta(QFrame* f, const QString& nombre) {
    f->setObjectName(nombre);
    f->setAttribute(Qt::WA_StyledBackground, true);
    f->setStyleSheet(
        theme::hoja("#%1 { background: @superficie; border: 1px solid @borde; border-radius: 16px; }").arg(nombre));
}

} // namespace

PedidoHeader::PedidoHeader(const Venta& v, AccionesHeader acciones, QWidget* parent)
    : QFrame(parent), _acciones(std::move(acciones)) {
    estiloTarjeta(this, QStringLiteral("pedidoHeader"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(8, 10, 10, 10);
    fila->setSpacing(8);
    fila->addWidget(botonAtras(_acciones.atras), 0, Qt::AlignVCenter);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    col->addWidget(texto(QStringLiteral("PEDIDO"), 11, FontWeight::bold, theme::Rol::textoSecundario));
    auto* folio = texto(pedido_header::textoFolio(v), 22, FontWeight::extraBold, theme::Rol::textoPrincipal);
    folio->setObjectName(QStringLiteral("detalleFolio"));
    col->addWidget(folio);
    auto* creado = texto(pedido_header::textoCreacion(v.creadoEn), 12, FontWeight::medium, theme::Rol::textoSecundario);
    creado->setObjectName(QStringLiteral("detalleCreado"));
    col->addWidget(creado);
    // The stretch gives this column all the spare width, which pushes the buttons to the right
    // edge.
    fila->addLayout(col, 1);
    auto* copiar =
        botonIcono(QStringLiteral("headerCopiar"), "content_copy", QStringLiteral("Copiar datos del pedido"));
    // The header is the context of the connection, so the captured `this` is not used after its
    // destruction. The haptic signal comes before the test and is given even when there is no copy
    // callback.
    connect(copiar, &QToolButton::clicked, this, [this] {
        Haptics::selection();
        if (_acciones.copiar) {
            _acciones.copiar();
        }
    });
    fila->addWidget(copiar, 0, Qt::AlignVCenter);
    auto* imprimir = botonIcono(QStringLiteral("headerImprimir"), "print", QStringLiteral("Reimprimir Pedido"));
    connect(imprimir, &QToolButton::clicked, this, &PedidoHeader::mostrarMenuImpresion);
    fila->addWidget(imprimir, 0, Qt::AlignVCenter);
}

// Builds the sheet's content anew on each click, from the entry list asked for with false; the
// desktop menu asks with true.
void PedidoHeader::mostrarMenuImpresion() {
    Haptics::selection();
    auto* hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("hojaReimprimir"));
    auto* col = new QVBoxLayout(hoja);
    col->setContentsMargins(16, 8, 16, 16);
    col->setSpacing(4);
    auto* titulo = texto(QStringLiteral("Reimprimir Pedido"), 17, FontWeight::bold, theme::Rol::textoPrincipal);
    titulo->setObjectName(QStringLiteral("tituloReimprimir"));
    col->addWidget(titulo);
    col->addSpacing(6);
    // Becomes null if the content is destroyed, so an entry never looks up the sheet of a widget
    // that is gone.
    QPointer<QWidget> contenido(hoja);
    // Copied so that the entries do not read the header when chosen; it may be rebuilt while the
    // sheet is open.
    const auto imprimir = _acciones.imprimir;
    for (const auto& e : pedido_header::entradasImpresion(false)) {
        // The key is captured by value because `e` refers to a list that ends with this loop, long
        // before a click. The sheet is finished before printing starts, and printing goes ahead
        // even if no sheet is found.
        col->addWidget(new FilaImpresion(e, [contenido, imprimir, clave = e.clave] {
            if (auto* sheet = contenido ? BottomSheet::of(contenido) : nullptr) {
                sheet->finish();
            }
            if (imprimir) {
                imprimir(clave);
            }
        }));
    }
    BottomSheet::show(this, hoja);
}

// Differs from the compact header in its pills for type, state and payment, a further one when
// `autolavado` is set, the refresh button and the text beside the copy and print icons.
PedidoHeaderDesktop::PedidoHeaderDesktop(const Venta& v, bool autolavado, AccionesHeader acciones, QWidget* parent)
    : QFrame(parent), _acciones(std::move(acciones)) {
    estiloTarjeta(this, QStringLiteral("pedidoHeaderDesktop"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(10, 12, 14, 12);
    fila->setSpacing(10);
    fila->addWidget(botonAtras(_acciones.atras), 0, Qt::AlignVCenter);

    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    auto* titulo = new QHBoxLayout;
    titulo->setSpacing(8);
    auto* folio = texto(pedido_header::textoFolio(v), 24, FontWeight::extraBold, theme::Rol::textoPrincipal);
    folio->setObjectName(QStringLiteral("detalleFolio"));
    titulo->addWidget(folio);
    titulo->addWidget(pildora(pedido_header::tipo(v), QStringLiteral("pildoraTipo")), 0, Qt::AlignVCenter);
    titulo->addWidget(pildora(pedido_header::estado(v), QStringLiteral("pildoraEstado")), 0, Qt::AlignVCenter);
    titulo->addWidget(pildora(pedido_header::cobro(v), QStringLiteral("pildoraCobro")), 0, Qt::AlignVCenter);
    if (autolavado) {
        titulo->addWidget(pildora(pedido_header::autolavado(), QStringLiteral("pildoraAutolavado")), 0,
                          Qt::AlignVCenter);
    }
    // Takes the leftover width after the last pill, so the folio and pills stay together on the
    // left.
    titulo->addStretch();
    col->addLayout(titulo);
    auto* creado = texto(QStringLiteral("Creado el ") + pedido_header::textoCreacion(v.creadoEn), 13,
                         FontWeight::medium, theme::Rol::textoSecundario);
    creado->setObjectName(QStringLiteral("detalleCreado"));
    col->addWidget(creado);
    fila->addLayout(col, 1);

    auto* refrescar = botonIcono(QStringLiteral("headerActualizar"), "refresh", QStringLiteral("Actualizar detalle"));
    connect(refrescar, &QToolButton::clicked, this, [this] {
        if (_acciones.recargar) {
            _acciones.recargar();
        }
    });
    fila->addWidget(refrescar, 0, Qt::AlignVCenter);
    auto* copiar = botonIcono(QStringLiteral("headerCopiar"), "content_copy", QStringLiteral("Copiar datos del pedido"),
                              QStringLiteral("Copiar datos"));
    connect(copiar, &QToolButton::clicked, this, [this] {
        Haptics::selection();
        if (_acciones.copiar) {
            _acciones.copiar();
        }
    });
    fila->addWidget(copiar, 0, Qt::AlignVCenter);
    // Kept as a member because `abrirMenu` places the menu from this button's position and size.
    _imprimir = botonIcono(QStringLiteral("headerImprimir"), "print", QStringLiteral("Opciones de impresión"),
                           QStringLiteral("Imprimir"));
    connect(_imprimir, &QToolButton::clicked, this, &PedidoHeaderDesktop::abrirMenu);
    fila->addWidget(_imprimir, 0, Qt::AlignVCenter);
}

// Each click makes a new menu and replaces the one before, so at most the latest is referenced by
// `_menu`.
void PedidoHeaderDesktop::abrirMenu() {
    Haptics::selection();
    if (_menu != nullptr) {
        // Deletion waits for the event loop, as the old menu may still have events to finish.
        _menu->deleteLater();
    }
    _menu = new QMenu(this);
    _menu->setObjectName(QStringLiteral("menuImpresion"));
    // The entries hold this guarded pointer rather than `_menu`, which a later click points at
    // another menu.
    QPointer<QMenu> menu(_menu);
    const auto imprimir = _acciones.imprimir;
    for (const auto& e : pedido_header::entradasImpresion(true)) {
        auto* accion = new QWidgetAction(_menu);
        // The action owns its row and the menu owns the action, so deleting the menu frees them
        // all. The row handles its own clicks without triggering the action, so the menu has to be
        // closed by hand.
        accion->setDefaultWidget(new FilaImpresion(e, [menu, imprimir, clave = e.clave] {
            if (menu) {
                menu->close();
            }
            if (imprimir) {
                imprimir(clave);
            }
        }));
        _menu->addAction(accion);
    }
    // Lines up the right edges of menu and button, just below the button: with a button 110 wide
    // and a menu 260 wide, the menu starts 150 to the left of the button. `popup` returns at once,
    // so the choice arrives after this method has ended and the entries rely on their captured
    // copies.
    _menu->popup(_imprimir->mapToGlobal(QPoint(_imprimir->width() - _menu->sizeHint().width(), _imprimir->height())));
}

} // namespace korvel::ui
