/*
 * Builds the header's rows once, in the constructor, and later updates them through small setters.
 * The callbacks handed in decide what is built: the bell and the scan button exist only with
 * theirs, while the menu, the orders button and the shortcut cards are always there. Button taps
 * run the stored callbacks, and the search field gets its own through the options of PosSearchBar.
 * The table title is a plain widget, so its taps arrive through eventFilter, which setMesa
 * switches on and off with _mesaTocable.
 */
#include "app/presentation/screens/pos/widgets/pos_header.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"
#include "app/presentation/widgets/pos/pos_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

QString PosHeader::textoGrupos(int grupos) {
    return grupos == 0 ? QStringLiteral("Sin grupos") : QString::number(grupos) + QStringLiteral(" grupos");
}

// The parameter acciones has been moved from by the time the body runs, so the body must read
// _acciones. Inside the constructor, the parameter pedidosHoy also hides the method of the same
// name.
PosHeader::PosHeader(Acciones acciones, int pedidosHoy, int notificaciones, QWidget* extra, QWidget* parent)
    : QWidget(parent), _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("PosHeader"));
    // A QWidget subclass does not paint a style sheet background on its own; without this
    // attribute the colour would not appear. The #PosHeader selector relies on the object name set
    // above and keeps the rule from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#PosHeader { background: %1; }").arg(core::brand::panelBackground.name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 8);
    column->setSpacing(10);

    // Menu, title with the table, today's orders, notifications.
    auto* fila = new QHBoxLayout;
    fila->setSpacing(8);
    // A tool button drawn as the other icon buttons: the shell and its tests know the menu by it.
    auto* menu = new QToolButton;
    menu->setObjectName(QStringLiteral("menuButton"));
    menu->setIcon(core::MaterialIcon("menu").icon(22, core::brand::text));
    menu->setIconSize(QSize(22, 22));
    menu->setToolTip(QStringLiteral("Menú"));
    menu->setAccessibleName(QStringLiteral("Menú"));
    menu->setCursor(Qt::PointingHandCursor);
    menu->setFixedSize(44, 44);
    menu->setStyleSheet(theme::hoja("QToolButton#menuButton { background: @superficie; border: 1px solid %1; "
                                    "border-radius: 14px; } QToolButton#menuButton:hover { background: %2; }")
                            .arg(core::cssColor(core::brand::hairline), core::brand::neutralFill.name()));
    connect(menu, &QToolButton::clicked, this, [this] {
        // The button exists even without an action, and calling an empty std::function throws,
        // hence the test at the tap.
        if (_acciones.menu) {
            _acciones.menu();
        }
    });
    fila->addWidget(menu);
    _titulo = new QWidget;
    _titulo->setObjectName(QStringLiteral("tituloMesa"));
    // A plain QWidget has no clicked signal, so the header watches the title's events and
    // recognises the tap in eventFilter.
    _titulo->installEventFilter(this);
    auto* titulo = new QHBoxLayout(_titulo);
    titulo->setContentsMargins(4, 0, 0, 0);
    titulo->setSpacing(2);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* caption =
        textoCarrito(QStringLiteral("PUNTO DE VENTA"), 10, core::FontWeight::extraBold, core::brand::textSecondary);
    // font() returns a copy, so the letter spacing takes effect only when the font is set back on
    // the label.
    QFont f = caption->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    caption->setFont(f);
    textos->addWidget(caption);
    _mesa = textoCarrito(QStringLiteral("Sin mesa"), 18, core::FontWeight::extraBold, core::brand::text);
    _mesa->setObjectName(QStringLiteral("mesa"));
    textos->addWidget(_mesa);
    titulo->addLayout(textos);
    _chevron = new QLabel;
    _chevron->setPixmap(core::MaterialIcon("expand_more").pixmap(18, core::brand::textSecondary));
    _chevron->setStyleSheet(QStringLiteral("background: transparent;"));
    // Stays hidden until setMesa says that the title can be tapped, since the arrow promises a
    // choice.
    _chevron->hide();
    titulo->addWidget(_chevron, 0, Qt::AlignBottom);
    titulo->addStretch(1);
    fila->addWidget(_titulo, 1);
    if (extra != nullptr) {
        fila->addWidget(extra);
    }
    // The badge is the one place where the count is kept: setPedidosHoy writes to it and
    // pedidosHoy reads it back.
    _pedidosHoy = new NotificationBadge(pedidosHoy, core::brand::danger);
    auto* pedidos = new IconBtn(core::MaterialIcon("receipt_long").icon(22, core::brand::text), _acciones.pedidos,
                                QStringLiteral("Pedidos del día"), _pedidosHoy, 44);
    pedidos->setObjectName(QStringLiteral("pedidosDelDia"));
    fila->addWidget(pedidos);
    // No member points to this badge; whoever feeds its count finds it by its object name.
    if (_acciones.notificaciones) {
        auto* insignia = new NotificationBadge(notificaciones, core::brand::danger);
        insignia->setObjectName(QStringLiteral("insigniaNotificaciones"));
        auto* campana = new IconBtn(core::MaterialIcon("notifications").icon(22, core::brand::text),
                                    _acciones.notificaciones, QStringLiteral("Notificaciones"), insignia, 44);
        campana->setObjectName(QStringLiteral("notificaciones"));
        fila->addWidget(campana);
    }
    // Until now the row belonged to no widget. Adding it to the column makes this header the
    // parent of the widgets in it, the extra one included.
    column->addLayout(fila);

    PosSearchBar::Opciones busqueda;
    busqueda.sugerencia = QStringLiteral("Buscar producto…");
    busqueda.alCambiar = _acciones.alBuscar;
    busqueda.alLimpiar = _acciones.alLimpiar;
    _busqueda = new PosSearchBar(std::move(busqueda));
    auto* filaBusqueda = new QHBoxLayout;
    filaBusqueda->setSpacing(8);
    filaBusqueda->addWidget(_busqueda, 1);
    // Without a scan action _escaner stays null, which setEscaner and tieneEscaner allow for. The
    // click handler needs no test of its own, as the button exists only together with its
    // callback.
    if (_acciones.escanear) {
        auto* escaner = new QToolButton;
        escaner->setObjectName(QStringLiteral("escanear"));
        escaner->setIcon(core::MaterialIcon("qr_code_scanner").icon(24, theme::color(theme::Rol::textoInverso)));
        escaner->setIconSize(QSize(24, 24));
        escaner->setToolTip(QStringLiteral("Escáner"));
        escaner->setAccessibleName(QStringLiteral("Escáner"));
        escaner->setCursor(Qt::PointingHandCursor);
        escaner->setFixedSize(48, 48);
        escaner->setStyleSheet(theme::hoja("QToolButton#escanear { border: none; border-radius: 14px; background: "
                                           "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 @primarioClaro, "
                                           "stop:1 @primario); } QToolButton#escanear:hover { background: "
                                           "@primarioProfundo; }"));
        connect(escaner, &QToolButton::clicked, this, [this] {
            Haptics::medium();
            _acciones.escanear();
        });
        filaBusqueda->addWidget(escaner);
        _escaner = escaner;
    }
    column->addLayout(filaBusqueda);

    auto* atajos = new QHBoxLayout;
    atajos->setSpacing(10);
    // makeShortcut stores the subtitle label it creates in _grupos, so this card must exist before
    // setGrupos is called.
    atajos->addWidget(makeShortcut(QStringLiteral("atajoCategorias"), core::MaterialIcon("grid_view"),
                                   core::brand::primaryLight, QStringLiteral("Categorías"), &_grupos,
                                   _acciones.categorias),
                      1);
    // A local pointer is enough here, because this subtitle is written once and never changes.
    QLabel* top = nullptr;
    atajos->addWidget(makeShortcut(QStringLiteral("atajoFavoritos"), core::MaterialIcon("star"), core::brand::warning,
                                   QStringLiteral("Favoritos"), &top, _acciones.favoritos),
                      1);
    top->setText(QStringLiteral("Top vendidos"));
    column->addLayout(atajos);
    // Shows "Sin grupos" until the owner reports the real number of categories.
    setGrupos(0);
}

// Uses an IconBtn with no icon and no callback as an empty clickable card and lays the contents
// out on top of it. The created subtitle label is handed back through subtitulo, which must not be
// null because it is written without a test.
QWidget* PosHeader::makeShortcut(const QString& nombre, const core::MaterialIcon& icono, const QColor& tinte,
                                 const QString& titulo, QLabel** subtitulo, std::function<void()> accion) {
    auto* tarjeta = new IconBtn(QIcon(), {}, QString(), nullptr, 44);
    tarjeta->setObjectName(nombre);
    // Equal minimum and maximum heights fix the card at 60, while QWIDGETSIZE_MAX leaves its width
    // free, so the two cards divide the row by their equal stretch.
    tarjeta->setMinimumSize(0, 60);
    tarjeta->setMaximumSize(QWIDGETSIZE_MAX, 60);
    tarjeta->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tarjeta->setAccessibleName(titulo);
    // The haptic feedback comes first and also happens on a card without an action.
    connect(tarjeta, &IconBtn::clicked, this, [accion = std::move(accion)] {
        Haptics::light();
        if (accion) {
            accion();
        }
    });
    auto* h = new QHBoxLayout(tarjeta);
    h->setContentsMargins(10, 8, 10, 8);
    h->setSpacing(10);
    auto* tile = new QLabel;
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(icono.pixmap(20, tinte));
    QColor fondo = tinte;
    // An alpha of 30 out of 255 gives a tile of about 12 % of the icon's own colour.
    // QColor::name() would leave the alpha out by default, so cssColor writes the value here.
    fondo.setAlpha(30);
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(core::cssColor(fondo)));
    // Mouse events pass through the label to the card beneath, so the whole card behaves as one
    // button. The other labels on it are set the same way.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(tile);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* t = textoCarrito(titulo, 13.5, core::FontWeight::bold, core::brand::text);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    textos->addWidget(t);
    *subtitulo = textoCarrito(QString(), 11, core::FontWeight::medium, core::brand::textSecondary);
    (*subtitulo)->setObjectName(QStringLiteral("subtitulo"));
    (*subtitulo)->setAttribute(Qt::WA_TransparentForMouseEvents);
    textos->addWidget(*subtitulo);
    h->addLayout(textos, 1);
    auto* chevron = new QLabel;
    chevron->setPixmap(core::MaterialIcon("chevron_right").pixmap(18, core::brand::textHint));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron->setStyleSheet(QStringLiteral("background: transparent;"));
    h->addWidget(chevron);
    return tarjeta;
}

// No name, an empty one and one made of spaces all show "Sin mesa". Trimming serves only this
// test: " 5 " is shown with its spaces.
void PosHeader::setMesa(const std::optional<QString>& nombre, bool tocable) {
    const QString t = nombre && !nombre->trimmed().isEmpty() ? *nombre : QStringLiteral("Sin mesa");
    // The page calls this on every cart change, most of which need not touch the table, so an
    // unchanged text is left alone.
    if (_mesa->text() != t) {
        _mesa->setText(t);
    }
    // True only while a callback exists, which is what lets eventFilter call _acciones.mesa
    // without testing it.
    _mesaTocable = tocable && _acciones.mesa;
    _chevron->setVisible(_mesaTocable);
    _titulo->setCursor(_mesaTocable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PosHeader::setEscaner(bool visible) {
    if (_escaner != nullptr) {
        _escaner->setVisible(visible);
    }
}

bool PosHeader::tieneEscaner() const {
    // isHidden and not isVisible: the latter is also false while a parent is off screen, which
    // would make the answer depend on whether the page is showing.
    return _escaner != nullptr && !_escaner->isHidden();
}

void PosHeader::setGrupos(int grupos) {
    _grupos->setText(textoGrupos(grupos));
}

void PosHeader::setPedidosHoy(int pedidos) {
    _pedidosHoy->setCount(pedidos);
}

int PosHeader::pedidosHoy() const {
    return _pedidosHoy->count();
}

QString PosHeader::textoMesa() const {
    return _mesa->text();
}

QString PosHeader::subtituloCategorias() const {
    return _grupos->text();
}

bool PosHeader::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, which is valid only for mouse events. The position
    // is relative to the title, so on a title 200 wide a release at x = 210 falls outside and does
    // not count: a finger that slides off cancels the tap. A counted tap returns true, which ends
    // the event's handling here.
    if (watched == _titulo && event->type() == QEvent::MouseButtonRelease && _mesaTocable &&
        _titulo->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        _acciones.mesa();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvel::ui
