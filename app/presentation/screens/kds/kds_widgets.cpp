/*
 * Builds the small widgets around the ticket lists of a kitchen display, and the free functions
 * that decide which of them show. The widgets hold no business state: setters push in stations,
 * counts and names, and taps leave through the std::function given at construction. The free
 * functions read a KdsControlador and turn its state into a page number, a visible strip or a set
 * of chips. They only reflect the state at the moment of the call, so they have to be called again
 * after it changes.
 */
#include "app/presentation/screens/kds/kds_widgets.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/kds/kds_controlador.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Both states share radius and padding, so a chip changes little in size when marked. The sheet is
// fixed text once set on a button, which is why a new selection is shown by building new chips.
QString estiloChip(bool marcado) {
    return marcado
               ? theme::hoja(
                     "QPushButton { background: @panelOscuro; color: @textoInverso; border: none; border-radius: 16px;"
                     " padding: 6px 14px; font-weight: 600; }")
               : theme::hoja("QPushButton { background: @superficie; color: @textoPrincipal; border: 1px solid @borde;"
                             " border-radius: 16px; padding: 6px 14px; font-weight: 600; }");
}

} // namespace

// The chips sit in a scroll area that moves sideways only, so many stations never make the bar
// taller. The callback must be callable, as the taps invoke it without checking.
KdsKitchenFilterBar::KdsKitchenFilterBar(std::function<void(const std::optional<QString>&)> alElegir, QWidget* parent)
    : QWidget(parent), _alElegir(std::move(alElegir)) {
    setObjectName(QStringLiteral("KdsKitchenFilterBar"));
    auto* exterior = new QHBoxLayout(this);
    exterior->setContentsMargins(12, 4, 12, 4);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(46);
    auto* contenido = new QWidget;
    // This rule has no selector, so it also reaches the child chips; their own sheets set the
    // background back.
    contenido->setStyleSheet(QStringLiteral("background: transparent;"));
    _fila = new QHBoxLayout(contenido);
    _fila->setContentsMargins(0, 0, 0, 0);
    _fila->setSpacing(8);
    scroll->setWidget(contenido);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    exterior->addWidget(scroll);
    // Stays hidden until setCocinas finds an active station.
    hide();
}

// Returns a button with no parent and no click handler; setCocinas connects it and the layout then
// adopts it.
QPushButton* KdsKitchenFilterBar::chip(const QString& icono, const QString& texto, bool marcado) {
    auto* b = new QPushButton(texto);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(estiloChip(marcado));
    // An icon name that is not found falls back to "kitchen", so the optional is never read empty.
    b->setIcon(core::MaterialIcon::fromName(icono)
                   .value_or(core::MaterialIcon("kitchen"))
                   .icon(16, marcado ? theme::color(theme::Rol::textoInverso) : core::brand::text));
    b->setProperty("marcado", marcado);
    return b;
}

// Rebuilds the whole row on each call and does not itself report a selection: the callback runs
// only on a tap.
void KdsKitchenFilterBar::setCocinas(const std::vector<domain::EstacionCocina>& cocinas,
                                     const std::optional<QString>& seleccionada) {
    // The row also holds the trailing stretch of the previous call. Its widget() is null, which
    // delete accepts, so one loop clears chips and stretch alike.
    while (auto* item = _fila->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    std::vector<domain::EstacionCocina> activas;
    for (const auto& c : cocinas) {
        if (c.activa) {
            activas.push_back(c);
        }
    }
    setVisible(!activas.empty());
    if (activas.empty()) {
        return;
    }
    // A selection that is no longer among the active stations marks the "all" chip instead of
    // leaving the row with none marked. With a1 and c3 active and b2 selected, encontrada stays
    // false and "Todas las cocinas" is marked.
    bool encontrada = false;
    for (const auto& c : activas) {
        encontrada = encontrada || (seleccionada && c.id == *seleccionada);
    }
    auto* todas = chip(QStringLiteral("restaurant"), QStringLiteral("Todas las cocinas"), !seleccionada || !encontrada);
    todas->setObjectName(QStringLiteral("chipTodas"));
    connect(todas, &QPushButton::clicked, this, [this] { _alElegir(std::nullopt); });
    _fila->addWidget(todas);
    for (const auto& c : activas) {
        auto* b = chip(QStringLiteral("soup_kitchen"), c.nombre, seleccionada && c.id == *seleccionada);
        b->setObjectName(QStringLiteral("chipCocina_") + c.id);
        // The id is captured by value because c refers to an element of a vector that ends with
        // this call.
        connect(b, &QPushButton::clicked, this, [this, id = c.id] { _alElegir(id); });
        _fila->addWidget(b);
    }
    _fila->addStretch(1);
}

// The stretches above and below keep the message vertically centred whatever the height.
KdsBlankZone::KdsBlankZone(bool horizontal, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KdsBlankZone"));
    auto* col = new QVBoxLayout(this);
    col->addStretch(1);
    auto* icono = new QLabel;
    icono->setFixedSize(88, 88);
    icono->setAlignment(Qt::AlignCenter);
    // The radius is half of the fixed 88, which makes the background a circle.
    icono->setStyleSheet(theme::hoja("background: @exitoSuave; border-radius: 44px;"));
    icono->setPixmap(core::MaterialIcon("done_all").pixmap(44, theme::color(theme::Rol::exito)));
    col->addWidget(icono, 0, Qt::AlignHCenter);
    auto* titulo = new QLabel(QStringLiteral("¡Estación al día!"));
    titulo->setFont(core::AppFonts::font(20, core::FontWeight::bold));
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* texto = new QLabel(QStringLiteral("No hay pedidos pendientes en esta estación."));
    texto->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    texto->setAlignment(Qt::AlignCenter);
    col->addWidget(texto);
    _pista = new QLabel(horizontal ? QStringLiteral("Desliza a la izquierda para ver el historial")
                                   : QStringLiteral("Desliza hacia abajo para ver el historial"));
    _pista->setObjectName(QStringLiteral("pistaHistorial"));
    _pista->setStyleSheet(
        theme::hoja("background: @superficieApagada; color: @textoMedio; border-radius: 14px; padding: 6px 14px;"));
    col->addWidget(_pista, 0, Qt::AlignHCenter);
    // Hidden explicitly, so showing the parent does not reveal the hint before
    // setHayHistorial(true).
    _pista->hide();
    col->addStretch(1);
}

void KdsBlankZone::setHayHistorial(bool hay) {
    _pista->setVisible(hay);
}

KdsHistorialHeader::KdsHistorialHeader(QWidget* parent) : QWidget(parent) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 8, 0, 8);
    _texto = new QLabel;
    _texto->setObjectName(QStringLiteral("historialTitulo"));
    _texto->setStyleSheet(
        theme::hoja("background: @fondoPagina; color: @textoFuerte; border-radius: 14px; padding: 6px 16px;"
                    " font-weight: 700; letter-spacing: 1px;"));
    fila->addStretch(1);
    fila->addWidget(_texto);
    fila->addStretch(1);
}

void KdsHistorialHeader::setConteo(int n) {
    _texto->setText(QStringLiteral("ÚLTIMOS %1 TERMINADOS").arg(n));
}

KdsDivisorHistorial::KdsDivisorHistorial(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabletBufferDivider"));
    setFixedWidth(44);
}

// The width is fixed and the text is measured while painting, so a repaint is enough and no new
// layout is needed.
void KdsDivisorHistorial::setConteo(int n) {
    _texto = QStringLiteral("Completados · últimos %1").arg(n);
    update();
}

// Text, gap and badge form one block centred on the height, and the two lines fill what remains.
// With height 600 and a text 150 long, bloque is 188 and arriba 206: the lines run 16 to 198 and
// 402 to 584, the text 206 to 356, the badge 366 to 394.
void KdsDivisorHistorial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = core::AppFonts::font(12, core::FontWeight::bold);
    const qreal largo = QFontMetricsF(f).horizontalAdvance(_texto);
    const qreal cx = width() / 2.0;
    const qreal centro = height() / 2.0;
    const qreal badge = 28;
    const qreal bloque = badge + 10 + largo;
    const qreal arriba = centro - bloque / 2;
    p.setPen(QPen(theme::color(theme::Rol::bordeFuerte), 2));
    p.drawLine(QPointF(cx, 16), QPointF(cx, arriba - 8));
    p.drawLine(QPointF(cx, arriba + bloque + 8), QPointF(cx, height() - 16));
    // Text reading upwards, above the badge.
    p.save();
    // The origin moves to the bottom end of the text, because after turning by -90 the local x
    // axis points up. A rectangle from 0 to largo therefore ends exactly at arriba.
    p.translate(cx, arriba + largo);
    p.rotate(-90);
    p.setFont(f);
    p.setPen(theme::color(theme::Rol::textoApagado));
    p.drawText(QRectF(0, -10, largo, 20), Qt::AlignCenter, _texto);
    p.restore();
    const QRectF circulo(cx - badge / 2, arriba + largo + 10, badge, badge);
    // restore() brought back the 2-pixel line pen, which would otherwise outline the badge.
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(theme::Rol::exito));
    p.drawEllipse(circulo);
    core::MaterialIcon("check").paint(p, circulo.adjusted(5, 5, -5, -5), theme::color(theme::Rol::textoInverso));
}

KdsFranjaFijada::KdsFranjaFijada(const QString& prefijo, std::function<void()> liberar, QWidget* parent)
    : QWidget(parent), _prefijo(prefijo) {
    setObjectName(QStringLiteral("KdsFranjaFijada"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#KdsFranjaFijada { background: @primarioSuave; }"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(16, 6, 16, 6);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("soup_kitchen").pixmap(20, core::brand::primary));
    fila->addWidget(icono);
    _texto = new QLabel;
    _texto->setStyleSheet(theme::hoja("color: @primario; font-weight: 600;"));
    fila->addWidget(_texto, 1);
    _salir = new QPushButton(QStringLiteral("Salir de KDS"));
    _salir->setObjectName(QStringLiteral("salirKds"));
    _salir->setFlat(true);
    _salir->setCursor(Qt::PointingHandCursor);
    _salir->setStyleSheet(
        theme::hoja("QPushButton { color: @primario; font-weight: 700; border: none; padding: 4px 8px; }"));
    // The callback moves into the lambda and lives as long as the connection. An empty
    // std::function throws when called, hence the check.
    connect(_salir, &QPushButton::clicked, this, [liberar = std::move(liberar)] {
        if (liberar) {
            liberar();
        }
    });
    fila->addWidget(_salir);
}

// Prefix and name are joined as they are, so the prefix has to bring its own trailing space.
void KdsFranjaFijada::setEstacion(const QString& nombre, bool conSalir) {
    _texto->setText(_prefijo + nombre);
    _salir->setVisible(conSalir);
}

// The order of the addWidget calls fixes the page numbers that paginaCuerpoKds returns: 0 loading,
// 1 waiting, 2 error. The stack has no parent yet, so the caller must adopt it; the label handed
// back through error belongs to the stack and dies with it.
QStackedWidget* crearCuerpoKds(QLabel*& error) {
    auto* cuerpo = new QStackedWidget;
    auto* cargando = new QLabel(QStringLiteral("Cargando negocio…"));
    cargando->setAlignment(Qt::AlignCenter);
    cargando->setStyleSheet(theme::hoja("color: @textoTenue; font-size: 15px;"));
    cuerpo->addWidget(cargando);
    auto* esperando = new QWidget;
    auto* colEspera = new QVBoxLayout(esperando);
    auto* barra = new QProgressBar;
    // An equal minimum and maximum of 0 makes Qt show a busy bar with no percentage.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(140, 6);
    colEspera->addWidget(barra, 0, Qt::AlignCenter);
    cuerpo->addWidget(esperando);
    error = new QLabel;
    error->setObjectName(QStringLiteral("errorKds"));
    error->setAlignment(Qt::AlignCenter);
    error->setWordWrap(true);
    error->setStyleSheet(theme::hoja("color: @peligro; font-size: 15px;"));
    cuerpo->addWidget(error);
    return cuerpo;
}

// The order of the checks matters: a missing business wins over everything, and an error wins over
// the progress bar.
int paginaCuerpoKds(const KdsControlador& ctrl, QLabel* error, const QString& prefijo) {
    if (!ctrl.idNegocio()) {
        return 0;
    }
    // An error replaces the body only while still waiting. Once esperando() is false, the lists
    // stay on page 3 even if an error is set.
    if (ctrl.error() && ctrl.esperando()) {
        error->setText(prefijo + *ctrl.error());
        return 2;
    }
    return ctrl.esperando() ? 1 : 3;
}

// Strip and chips are never shown together: a pinned station shows the strip, and otherwise only a
// viewer who is not a cook can get chips. A cook with no pinned station sees neither.
void actualizarFranjaYFiltro(const KdsControlador& ctrl, KdsFranjaFijada* franja, KdsKitchenFilterBar* filtro) {
    const auto& s = ctrl.servicios();
    const auto fijada = s.cocinaFijada ? s.cocinaFijada() : std::nullopt;
    franja->setVisible(fijada.has_value());
    if (fijada) {
        franja->setEstacion(fijada->nombre, !ctrl.visor().cocinero);
        filtro->hide();
    } else if (!ctrl.visor().cocinero) {
        // setCocinas sets the bar's visibility itself, so there is no show() here; without a
        // station provider the empty list hides it.
        filtro->setCocinas(s.cocinas ? s.cocinas() : std::vector<domain::EstacionCocina>{}, ctrl.seleccionada());
    } else {
        filtro->hide();
    }
}

void abrirNotificacionesKds(const KdsControlador& ctrl, QWidget* pantalla) {
    if (ctrl.servicios().abrirNotificaciones) {
        ctrl.servicios().abrirNotificaciones(pantalla);
    } else {
        SnackBar::show(pantalla, kSinNotificaciones, SnackBar::Kind::info);
    }
}

} // namespace korvel::ui
