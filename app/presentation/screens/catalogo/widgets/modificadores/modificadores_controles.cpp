/*
 * Implements the painted controls used to choose a product's options, variant, package and
 * quantity, together with an enlarged view of its picture. State comes in through actualizar
 * calls, which copy what painting needs, and user actions leave as signals, mostly carrying an id.
 * A click therefore does not change a count or a selection here; the display moves when the owner
 * calls actualizar again. GrupoModificadoresView builds its tiles from a ModificadoresEngine and
 * matches them to the group's options by position, so that order must hold between construction
 * and later updates. Several setters return early when nothing changed, to keep frequent refreshes
 * from causing layout and paint work.
 */
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/rounding.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/korvel_cached_image.h"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace korvel::ui {

using core::FontWeight;
using Forma = ModificadoresEngine::Forma;
namespace brand = core::brand;

// Alpha is written as a whole number on the 0 to 255 scale, not as a fraction.
QString css(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

namespace {

// Works on its own copy of the colour, so the shared brand constants passed in stay as they are.
QColor conAlfa(QColor c, double alfa) {
    c.setAlphaF(static_cast<float>(alfa));
    return c;
}

} // namespace

// Colours through the palette instead of a style sheet. Both text roles are written together, so
// comparing WindowText stands for both, and the early return spares the palette change event and
// repaint when the colour is already right.
void colorear(QWidget* w, const QColor& color) {
    if (w->palette().color(QPalette::WindowText) == color) {
        return;
    }
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::WindowText, color);
    paleta.setColor(QPalette::Text, color);
    w->setPalette(paleta);
}

QLabel* etiqueta(const QString& texto, double px, FontWeight peso, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setFont(core::AppFonts::font(px, peso));
    colorear(l, color);
    return l;
}

// ---- Pildora ----

Pildora::Pildora(double px, QWidget* parent) : QWidget(parent), _fuente(core::AppFonts::font(px, FontWeight::bold)) {
    // Clicks pass through to the widget underneath, so a pill inside a tile does not block the tap
    // on that tile.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With a Fixed policy the layout uses sizeHint as the exact size, which is why set must call
    // updateGeometry when the text or icon changes.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Callers pass the full state on each refresh; an identical one ends here without a new layout or
// repaint.
void Pildora::set(const QString& texto, const QColor& color, const QColor& fondo,
                  std::optional<core::MaterialIcon> icono) {
    if (texto == _texto && color == _color && fondo == _fondo && icono == _icono) {
        return;
    }
    _texto = texto;
    _color = color;
    _fondo = fondo;
    _icono = icono;
    updateGeometry();
    update();
}

// The icon is a square as tall as the text plus a gap of 4, and 16 is the side padding. A text 40
// wide in a font 14 high with an icon gives 40 + 18 + 16 = 74 by 22.
QSize Pildora::sizeHint() const {
    const QFontMetrics m(_fuente);
    const int icono = _icono ? m.height() + 4 : 0;
    return {m.horizontalAdvance(_texto) + icono + 16, m.height() + 8};
}

void Pildora::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_fondo);
    // A radius of half the height turns both ends into semicircles at any font size.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QFontMetrics m(_fuente);
    int x = 8;
    if (_icono) {
        _icono->paint(p, QRectF(x, (height() - m.height()) / 2.0, m.height(), m.height()), _color);
        x += m.height() + 4;
    }
    p.setFont(_fuente);
    p.setPen(_color);
    // Leaves 6 on the right where sizeHint counted 8, so the text gets 2 pixels more than its
    // measured width and rounding does not clip it.
    p.drawText(QRect(x, 0, width() - x - 6, height()), Qt::AlignVCenter | Qt::AlignLeft, _texto);
}

// ---- BotonPaso ----

BotonPaso::BotonPaso(core::MaterialIcon icono, Estilo estilo, int lado, int iconoPx, bool pulso, QWidget* parent)
    : QAbstractButton(parent), _icono(icono), _estilo(estilo), _iconoPx(iconoPx) {
    setFixedSize(lado, lado);
    setCursor(Qt::PointingHandCursor);
    // Taps leave the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // The pulse is optional: the tiles ask for it, while SelectorCantidad passes false and gives
    // no haptic feedback from here.
    if (pulso) {
        connect(this, &QAbstractButton::clicked, this, [] { Haptics::light(); });
    }
}

void BotonPaso::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel of inset leaves room for the border, since a 1.5 wide pen reaches 0.75 beyond the
    // path it follows.
    const QRectF caja = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fondo;
    QColor borde = Qt::transparent;
    QColor icono;
    // Disabled is tested before the style, so the three styles share the same grey look and differ
    // just in outline and shape.
    if (!isEnabled()) {
        fondo = brand::disabledFill;
        borde = _estilo == Estilo::circulo ? Qt::transparent : brand::disabledMark;
        icono = brand::disabledMark;
    } else if (_estilo == Estilo::relleno) {
        fondo = brand::primary;
        icono = theme::color(theme::Rol::textoInverso);
    } else if (_estilo == Estilo::contorno) {
        fondo = conAlfa(brand::primary, 0.12);
        borde = conAlfa(brand::primary, 0.35);
        icono = brand::primary;
    } else {
        fondo = conAlfa(brand::primary, 0.10);
        icono = brand::primary;
    }
    // A fully transparent border stands for "no border"; relleno never sets one and so draws
    // without a pen.
    p.setPen(borde.alpha() ? QPen(borde, 1.5) : Qt::NoPen);
    p.setBrush(fondo);
    if (_estilo == Estilo::circulo) {
        p.drawEllipse(caja);
    } else {
        p.drawRoundedRect(caja, 10, 10);
    }
    // Centres the icon by halves: a 38 pixel button with a 19 pixel icon starts it at 9.5.
    const QRectF centro(QPointF(width() / 2.0 - _iconoPx / 2.0, height() / 2.0 - _iconoPx / 2.0),
                        QSizeF(_iconoPx, _iconoPx));
    _icono.paint(p, centro, icono);
}

// ---- MarcaOpcion ----

MarcaOpcion::MarcaOpcion(bool radio, QWidget* parent) : QWidget(parent), _radio(radio) {
    setFixedSize(22, 22);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The radio form alone gets an animation, so a null _animacion later means the checkbox form,
    // which changes without a spin.
    if (_radio) {
        _animacion = new QVariantAnimation(this);
        _animacion->setDuration(150);
        _animacion->setStartValue(0.0);
        // A full turn ends at the same angle as it began, so the resting mark looks the same
        // whether or not the animation ran.
        _animacion->setEndValue(360.0);
        connect(_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            _giro = v.toDouble();
            update();
        });
    }
}

void MarcaOpcion::setMarcada(bool marcada) {
    if (marcada == _marcada) {
        return;
    }
    _marcada = marcada;
    // A hidden mark just takes its new state. Stopping first makes a quick second change start the
    // turn again from 0.
    if (_animacion && isVisible()) {
        _animacion->stop();
        _animacion->start();
    }
    update();
}

void MarcaOpcion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (_radio) {
        // Moves the origin to the centre, turns, and moves it back; without the two shifts the
        // ring would swing around the top left corner.
        p.translate(rect().center());
        p.rotate(_giro);
        p.translate(-rect().center());
        p.setPen(QPen(_marcada ? brand::primary : brand::textSecondary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(caja);
        if (_marcada) {
            p.setPen(Qt::NoPen);
            p.setBrush(brand::primary);
            // The ring's box is 18 wide, so an inset of 4 on each side leaves a dot of 10.
            p.drawEllipse(caja.adjusted(4, 4, -4, -4));
        }
        return;
    }
    if (_marcada) {
        p.setPen(Qt::NoPen);
        p.setBrush(brand::primary);
        p.drawRoundedRect(caja, 6, 6);
        core::MaterialIcon("check").paint(p, caja.adjusted(2, 2, -2, -2), theme::color(theme::Rol::textoInverso));
    } else {
        p.setPen(QPen(brand::disabledMark, 1.5));
        p.setBrush(theme::color(theme::Rol::superficie));
        p.drawRoundedRect(caja, 6, 6);
    }
}

// ---- ModificadorOpcionTile ----

ModificadorOpcionTile::ModificadorOpcionTile(const domain::OpcionPersonalizacion& opcion, bool repeticion, bool unica,
                                             QWidget* parent)
    : QWidget(parent), _idOpcion(opcion.id), _disponible(opcion.disponible) {
    // The repetition form is taller because its step buttons are 38 high and the row adds 6 above
    // and 6 below.
    setMinimumHeight(repeticion ? 56 : 48);
    setCursor(_disponible ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, 6, 10, 6);
    fila->setSpacing(8);
    // One line cut with an ellipsis: wrapped labels would make every layout pass measure text again.
    _nombre = new TextoElidido(this);
    _nombre->setFont(core::AppFonts::font(14));
    _nombre->setToolTip(opcion.nombre);
    // Kept because actualizar sends the name again with each colour change; later updates take the
    // price, not the name, from the adjusted option.
    _nombreTexto = opcion.nombre;
    fila->addWidget(_nombre, 1);
    _agotado = new Pildora(11, this);
    _agotado->set(QStringLiteral("Agotado"), brand::danger, conAlfa(brand::danger, 0.1));
    _agotado->setVisible(!_disponible);
    fila->addWidget(_agotado);
    _precio = new Pildora(12, this);
    fila->addWidget(_precio);
    // A tile has either the step buttons with their count or a single mark. The members of the
    // other form stay null, and actualizar uses that to tell the two apart.
    if (repeticion) {
        _menos = new BotonPaso(core::MaterialIcon("remove"), BotonPaso::Estilo::contorno, 38, 19, true, this);
        _conteoLabel = etiqueta(QStringLiteral("0"), 16, FontWeight::bold, brand::textSecondary, this);
        // A fixed width keeps the buttons from shifting when the count gains a digit.
        _conteoLabel->setFixedWidth(32);
        _conteoLabel->setAlignment(Qt::AlignCenter);
        _mas = new BotonPaso(core::MaterialIcon("add"), BotonPaso::Estilo::relleno, 38, 19, true, this);
        fila->addWidget(_menos);
        fila->addWidget(_conteoLabel);
        fila->addWidget(_mas);
        // The buttons only pass their click on as a signal. An enabled step button also consumes
        // the mouse events, so pressing it does not emit tocada as well.
        connect(_menos, &QAbstractButton::clicked, this, &ModificadorOpcionTile::decrementar);
        connect(_mas, &QAbstractButton::clicked, this, &ModificadorOpcionTile::incrementar);
    } else {
        _marca = new MarcaOpcion(unica, this);
        fila->addWidget(_marca);
    }
    if (!_disponible) {
        // The effect fades the tile with all its children at once; setGraphicsEffect takes
        // ownership of it.
        auto* efecto = new QGraphicsOpacityEffect(this);
        efecto->setOpacity(0.45);
        setGraphicsEffect(efecto);
        // Nothing on a sold-out tile reacts, its step buttons included.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Comes last because it touches the pill, the buttons and the mark, which must exist by then;
    // it starts the tile as not chosen.
    actualizar(opcion, 0, true);
}

// Takes the option with its adjusted price, the current count and whether the group accepts one
// more. Any count above 0 shows as chosen, so single choice and repetition tiles share the same
// path.
void ModificadorOpcionTile::actualizar(const domain::OpcionPersonalizacion& ajustada, int conteo, bool puedeAgregar) {
    // _pintado forces the first pass through, even if the count equals the value _conteo started
    // with.
    const bool cambio = conteo != _conteo || !_pintado;
    _conteo = conteo;
    _pintado = true;
    const bool elegida = conteo > 0;
    // The font is replaced just when the count changes, because setFont makes the layout measure
    // again.
    if (cambio) {
        _nombre->setFont(core::AppFonts::font(14, elegida ? FontWeight::bold : FontWeight::regular));
    }
    _nombre->setTexto(_nombreTexto, elegida ? brand::primary : brand::text);
    // An extra price of 0 or less shows no pill at all instead of "+$0".
    if (ajustada.precioAdicional > 0) {
        const QColor color = elegida ? brand::primary : brand::textSecondary;
        _precio->set(QStringLiteral("+") + core::formatMetaMoney(ajustada.precioAdicional), color, conAlfa(color, 0.1));
        _precio->setVisible(true);
    } else {
        _precio->setVisible(false);
    }
    if (_conteoLabel) {
        _conteoLabel->setText(QString::number(conteo));
        colorear(_conteoLabel, elegida ? brand::primary : brand::textSecondary);
        // Minus stops at a count of 0, and plus follows the limit of the whole group, so every
        // plus in the group switches off together.
        _menos->setEnabled(_disponible && conteo >= 1);
        _mas->setEnabled(_disponible && puedeAgregar);
    }
    if (_marca) {
        _marca->setMarcada(elegida);
    }
    if (cambio) {
        update();
    }
}

void ModificadorOpcionTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool elegida = _conteo > 0;
    QColor fondo = theme::color(theme::Rol::superficie);
    // A sold-out tile keeps the disabled fill even if it has a count; the border below still
    // follows the count alone.
    if (elegida && _disponible) {
        fondo = conAlfa(brand::primary, 0.08);
    } else if (!_disponible) {
        fondo = brand::disabledFill;
    }
    p.setBrush(fondo);
    p.setPen(elegida ? QPen(conAlfa(brand::primary, 0.45), 1.5) : QPen(brand::disabledMark, 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
}

void ModificadorOpcionTile::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // the position check lets the user cancel a tap by sliding off.
    if (_disponible && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Haptics::light();
        emit tocada();
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- GrupoModificadoresView ----

GrupoModificadoresView::GrupoModificadoresView(const ModificadoresEngine& engine,
                                               const domain::GrupoPersonalizacion& grupo, QWidget* parent)
    : QFrame(parent), _idGrupo(grupo.id), _forma(engine.forma()) {
    auto* columna = new QVBoxLayout(this);
    // On the desktop a group is a padded card that paintEvent draws; on the phone it has no side
    // margins and gets a hairline under the heading instead.
    const bool escritorio = _forma == Forma::escritorio;
    columna->setContentsMargins(escritorio ? 16 : 0, escritorio ? 14 : 8, escritorio ? 16 : 0, escritorio ? 16 : 8);
    columna->setSpacing(8);
    auto* cabecera = new QHBoxLayout();
    cabecera->setSpacing(8);
    // The cast gives both branches a common type. The desktop puts title and subtitle side by
    // side, the phone stacks them.
    auto* textos = escritorio ? static_cast<QBoxLayout*>(new QHBoxLayout()) : new QVBoxLayout();
    textos->setSpacing(escritorio ? 8 : 2);
    _titulo = etiqueta(grupo.nombre.toUpper(), 13, FontWeight::extraBold, brand::text, this);
    _subtitulo = etiqueta(QString(), 12, FontWeight::medium, brand::textSecondary, this);
    _subtitulo->setWordWrap(true);
    textos->addWidget(_titulo);
    textos->addWidget(_subtitulo, escritorio ? 1 : 0);
    cabecera->addLayout(textos, 1);
    _pildora = new Pildora(11, this);
    cabecera->addWidget(_pildora, 0, Qt::AlignTop);
    columna->addLayout(cabecera);
    if (!escritorio) {
        auto* linea = new QFrame(this);
        linea->setFixedHeight(1);
        linea->setFrameShape(QFrame::HLine);
        linea->setFrameShadow(QFrame::Plain);
        colorear(linea, brand::hairline);
        columna->addWidget(linea);
    }
    _rejilla = new QGridLayout();
    _rejilla->setHorizontalSpacing(10);
    _rejilla->setVerticalSpacing(6);
    columna->addLayout(_rejilla);
    const bool repeticion = engine.modoRepeticion(grupo);
    const bool unica = engine.eleccionUnica(grupo);
    // Tiles are added in the order of grupo.opciones, and actualizar later pairs them with the
    // options by index.
    for (const domain::OpcionPersonalizacion& o : grupo.opciones) {
        auto* tile = new ModificadorOpcionTile(engine.opcionAjustada(o), repeticion, unica, this);
        // The lambdas hold their own copy of the id, since the option reference belongs to the
        // caller's group and may not outlive this constructor.
        const QString id = o.id;
        connect(tile, &ModificadorOpcionTile::tocada, this, [this, id] { emit toggle(id); });
        connect(tile, &ModificadorOpcionTile::incrementar, this, [this, id] { emit incrementar(id); });
        connect(tile, &ModificadorOpcionTile::decrementar, this, [this, id] { emit decrementar(id); });
        _tiles.push_back(tile);
    }
    // Puts the tiles into the grid before their state is filled in; resizeEvent repeats the
    // placement once the real width is known.
    _colocarTiles();
    actualizar(engine);
}

// Gives nullptr when the group has no tile for that id, so callers must check.
ModificadorOpcionTile* GrupoModificadoresView::tile(const QString& idOpcion) const {
    for (ModificadorOpcionTile* t : _tiles) {
        if (t->idOpcion() == idOpcion) {
            return t;
        }
    }
    return nullptr;
}

// Looks the group up again by id instead of keeping a pointer to it; if the engine no longer has
// it, the last state stays on screen.
void GrupoModificadoresView::actualizar(const ModificadoresEngine& engine) {
    const domain::GrupoPersonalizacion* g = engine.grupo(_idGrupo);
    if (!g) {
        return;
    }
    const bool invalido = engine.esInvalido(*g);
    colorear(_titulo, invalido ? brand::danger : brand::text);
    _subtitulo->setText(engine.subtituloGrupo(*g));
    // On the phone an invalid group turns its subtitle red; the desktop leaves it grey and uses
    // the card's border for that signal.
    colorear(_subtitulo, invalido && _forma == Forma::telefono ? brand::danger : brand::textSecondary);
    const auto pildora = engine.pildora(*g);
    if (pildora) {
        const QColor color = pildora->valida ? brand::success : brand::danger;
        _pildora->set(pildora->texto, color, conAlfa(color, 0.12),
                      pildora->valida ? core::MaterialIcon("check_circle") : core::MaterialIcon("error_outline"));
        _pildora->setVisible(true);
    } else {
        _pildora->setVisible(false);
    }
    // Asked once per group, since the answer is the same for each of its tiles.
    const bool puedeAgregar = engine.puedeAgregar(*g);
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        // Relies on the group still having its options in the order, and at least in the number,
        // it had when the tiles were built.
        const auto& o = g->opciones[i];
        _tiles[i]->actualizar(engine.opcionAjustada(o), engine.conteo(g->id, o.id), puedeAgregar);
    }
    // The red border needs all three: the desktop form, an invalid group and an engine that wants
    // errors shown. The title above turns red without waiting for mostrarError.
    const bool rojo = _forma == Forma::escritorio && invalido && engine.mostrarError();
    if (rojo != _bordeRojo) {
        _bordeRojo = rojo;
        update();
    }
}

void GrupoModificadoresView::paintEvent(QPaintEvent* event) {
    if (_forma == Forma::escritorio) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(brand::panelBackground);
        p.setPen(_bordeRojo ? QPen(brand::danger, 2) : QPen(brand::hairline, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    }
    QFrame::paintEvent(event);
}

// The number of columns depends on the width, so each resize checks it again.
void GrupoModificadoresView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    _colocarTiles();
}

void GrupoModificadoresView::_colocarTiles() {
    // Two columns need the desktop form, more than 520 pixels and at least 3 tiles. At 521 wide
    // with 3 tiles the third goes to row 1, column 0; at 520 they form a single column.
    const int columnas = _forma == Forma::escritorio && width() > 520 && _tiles.size() > 2 ? 2 : 1;
    // Most resizes stop here. For the constructor's call to place anything, _columnas must start
    // at a value other than the one just computed.
    if (columnas == _columnas) {
        return;
    }
    _columnas = columnas;
    // Takes every tile out before any goes back, so no old cell stays occupied; removeWidget
    // neither hides nor deletes the tile.
    for (ModificadorOpcionTile* t : _tiles) {
        _rejilla->removeWidget(t);
    }
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const int n = static_cast<int>(i);
        _rejilla->addWidget(_tiles[i], n / columnas, n % columnas);
    }
    // Covers both columns each time: going from two to one must reset the second column's stretch
    // to 0, or it would keep half the width while empty.
    for (int c = 0; c < 2; ++c) {
        _rejilla->setColumnStretch(c, c < columnas ? 1 : 0);
    }
    // Fewer rows: the card is shorter, its list lays out again.
    updateGeometry();
}

// ---- ChipVariante ----

ChipVariante::ChipVariante(const domain::ProductoVariante& variante, Forma forma, QWidget* parent)
    : QAbstractButton(parent), _id(variante.idVariante), _nombre(variante.nombre), _forma(forma) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Matches the heights returned by sizeHint, 64 on the phone and 44 on the desktop.
    setMinimumHeight(forma == Forma::telefono ? 64 : 44);
}

// Whether the chip can be pressed comes from agotado, not from stock; stock feeds the badge alone,
// and just on the phone.
void ChipVariante::actualizar(bool elegido, bool agotado, double precio, std::optional<int> stock) {
    _elegido = elegido;
    _agotado = agotado;
    _precio = core::formatMetaMoney(precio);
    // Cleared first, so a call without stock removes the badge of an earlier call.
    _insignia.clear();
    if (stock && _forma == Forma::telefono) {
        // Stock 0 or less reads "Agotado", 1 to 5 reads like "5 disp." in the low stock colour,
        // and from 6 on the bare number appears.
        if (*stock <= 0) {
            _insignia = QStringLiteral("Agotado");
            _colorInsignia = brand::danger;
        } else if (*stock <= 5) {
            _insignia = QStringLiteral("%1 disp.").arg(*stock);
            _colorInsignia = brand::lowStock;
        } else {
            _insignia = QString::number(*stock);
            _colorInsignia = brand::primary;
        }
    }
    setEnabled(!agotado);
    // The price and badge texts affect sizeHint, so the surrounding layout has to ask for it
    // again.
    updateGeometry();
    update();
}

// Must stay in step with the margins in paintEvent. With a name 100 wide, a badge text of 40 and a
// price of 60, the phone asks for max(100 + 60, 60) + 28 = 188 and the desktop for 100 + 60 + 40 =
// 200. Width stops at 320, after which the name is cut with an ellipsis.
QSize ChipVariante::sizeHint() const {
    const QFontMetrics nombre(core::AppFonts::font(13, FontWeight::bold));
    const QFontMetrics precio(core::AppFonts::font(_forma == Forma::telefono ? 18 : 13, FontWeight::extraBold));
    const QFontMetrics insignia(core::AppFonts::font(10, FontWeight::bold));
    if (_forma == Forma::telefono) {
        const int arriba =
            nombre.horizontalAdvance(_nombre) + (_insignia.isEmpty() ? 0 : insignia.horizontalAdvance(_insignia) + 20);
        return {std::min(320, std::max(arriba, precio.horizontalAdvance(_precio)) + 28), 64};
    }
    return {std::min(320, nombre.horizontalAdvance(_nombre) + precio.horizontalAdvance(_precio) + 40), 44};
}

void ChipVariante::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (_agotado) {
        // On the phone a sold-out chip is also drawn at half opacity; on the desktop its grey fill
        // and text carry that alone.
        p.setOpacity(_forma == Forma::telefono ? 0.5 : 1.0);
    }
    if (_elegido) {
        // A soft glow under the chosen chip.
        p.setPen(Qt::NoPen);
        p.setBrush(conAlfa(brand::primary, 0.18));
        p.drawRoundedRect(caja.adjusted(-1, 1, 1, 2), 13, 13);
    }
    // Chosen wins over sold out, in the fill as in the text colours below.
    p.setBrush(_elegido ? brand::primary : (_agotado ? brand::disabledFill : theme::color(theme::Rol::superficie)));
    p.setPen(_elegido ? Qt::NoPen : QPen(brand::disabledMark, 1));
    p.drawRoundedRect(caja, 12, 12);
    const QColor colorNombre =
        _elegido ? theme::color(theme::Rol::textoInverso) : (_agotado ? brand::textSecondary : brand::text);
    const QColor colorPrecio =
        _elegido ? theme::color(theme::Rol::textoInverso) : (_agotado ? brand::textSecondary : brand::primary);
    const QFont fNombre = core::AppFonts::font(13, FontWeight::bold);
    const QFont fPrecio = core::AppFonts::font(_forma == Forma::telefono ? 18 : 13, FontWeight::extraBold);
    if (_forma == Forma::escritorio) {
        const int anchoPrecio = QFontMetrics(fPrecio).horizontalAdvance(_precio);
        // The name starts at 14 and ends 22 before the price width, while the price starts 16
        // before it, which leaves a gap of 6. The price is measured first, so a long name is
        // shortened and the price stays whole.
        const QRectF zonaNombre(14, 0, width() - anchoPrecio - 36, height());
        p.setFont(fNombre);
        p.setPen(colorNombre);
        p.drawText(zonaNombre, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(fNombre).elidedText(_nombre, Qt::ElideRight, static_cast<int>(zonaNombre.width())));
        p.setFont(fPrecio);
        p.setPen(colorPrecio);
        p.drawText(QRectF(width() - anchoPrecio - 16, 0, anchoPrecio + 4, height()), Qt::AlignVCenter, _precio);
        // The desktop form is complete with one row; the rest draws the phone's two rows, name and
        // badge above the price.
        return;
    }
    const QFont fInsignia = core::AppFonts::font(10, FontWeight::bold);
    const int anchoInsignia = _insignia.isEmpty() ? 0 : QFontMetrics(fInsignia).horizontalAdvance(_insignia) + 12;
    // The gap of 6 is taken off just when there is a badge, so a chip without one gives its name
    // the full width between the margins.
    const QRectF zonaNombre(12, 8, width() - 24 - anchoInsignia - (anchoInsignia ? 6 : 0), 20);
    p.setFont(fNombre);
    p.setPen(colorNombre);
    p.drawText(zonaNombre, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(fNombre).elidedText(_nombre, Qt::ElideRight, static_cast<int>(zonaNombre.width())));
    if (anchoInsignia) {
        const QRectF insignia(width() - 12 - anchoInsignia, 9, anchoInsignia, 18);
        p.setPen(Qt::NoPen);
        // On a chosen chip the badge drops its own colour, which could get lost against the
        // primary fill, and uses a translucent surface tone.
        p.setBrush(_elegido ? conAlfa(theme::color(theme::Rol::superficie), 0.25) : conAlfa(_colorInsignia, 0.12));
        p.drawRoundedRect(insignia, 9, 9);
        p.setFont(fInsignia);
        p.setPen(_elegido ? theme::color(theme::Rol::textoInverso) : _colorInsignia);
        p.drawText(insignia, Qt::AlignCenter, _insignia);
    }
    p.setFont(fPrecio);
    p.setPen(colorPrecio);
    p.drawText(QRectF(12, 30, width() - 24, 26), Qt::AlignVCenter | Qt::AlignLeft, _precio);
}

// ---- PaquetesSelector ----

namespace {

// One package chip: an icon, the name and a "6 pz · $90" pill; drawn by its owner's update.
class ChipPaquete : public QAbstractButton {
public:
    ChipPaquete(const domain::ProductoPaquete& paquete, QWidget* parent)
        : QAbstractButton(parent), _nombre(paquete.nombre) {
        setCursor(Qt::PointingHandCursor);
        // The chosen look comes from setEstado, so a click does not toggle the chip by itself.
        setCheckable(false);
        setFocusPolicy(Qt::NoFocus);
        setMinimumHeight(44);
    }
    void setEstado(bool elegido, const QString& pildora) {
        _elegido = elegido;
        _pildora = pildora;
        updateGeometry();
        update();
    }
    bool elegido() const { return _elegido; }
    // Measures the name in bold although an unchosen chip draws it semi-bold, so choosing it does
    // not change its width. A name of 80 and a pill text of 60 give 36 + 80 + 8 + 76 + 12 = 212.
    QSize sizeHint() const override {
        const QFontMetrics nombre(core::AppFonts::font(13, FontWeight::bold));
        const QFontMetrics pildora(core::AppFonts::font(11, FontWeight::bold));
        return {std::min(320, 12 + 18 + 6 + nombre.horizontalAdvance(_nombre) + 8 +
                                  pildora.horizontalAdvance(_pildora) + 16 + 12),
                44};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(_elegido ? conAlfa(brand::primary, 0.08) : theme::color(theme::Rol::superficie));
        p.setPen(_elegido ? QPen(brand::primary, 1.5) : QPen(brand::disabledMark, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        const QColor color = _elegido ? brand::primary : brand::textSecondary;
        const auto icono = _elegido ? core::MaterialIcon("inventory") : core::MaterialIcon("inventory_2");
        icono.paint(p, QRectF(12, height() / 2.0 - 9, 18, 18), color);
        const QFont fNombre = core::AppFonts::font(13, _elegido ? FontWeight::bold : FontWeight::semiBold);
        const QFont fPildora = core::AppFonts::font(11, FontWeight::bold);
        const int anchoPildora = QFontMetrics(fPildora).horizontalAdvance(_pildora) + 16;
        // The name starts at 36, after a margin of 12, an icon of 18 and a gap of 6. In a chip 212
        // wide with a pill of 76, 212 - 36 - 76 - 20 leaves exactly the 80 that sizeHint measured.
        const QRect zonaNombre(36, 0, width() - 36 - anchoPildora - 20, height());
        p.setFont(fNombre);
        p.setPen(_elegido ? brand::primary : brand::text);
        p.drawText(zonaNombre, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(fNombre).elidedText(_nombre, Qt::ElideRight, zonaNombre.width()));
        const QRectF pild(width() - anchoPildora - 12, height() / 2.0 - 11, anchoPildora, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(_elegido ? brand::primary : brand::disabledFill);
        p.drawRoundedRect(pild, 11, 11);
        p.setFont(fPildora);
        p.setPen(_elegido ? theme::color(theme::Rol::textoInverso) : brand::textSecondary);
        p.drawText(pild, Qt::AlignCenter, _pildora);
    }

private:
    QString _nombre;
    QString _pildora;
    bool _elegido = false;
};

} // namespace

PaquetesSelector::PaquetesSelector(const std::vector<domain::ProductoPaquete>& paquetes, QWidget* parent)
    : QWidget(parent), _paquetes(paquetes) {
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(8);
    columna->addWidget(seccionLabel(QStringLiteral("PAQUETES"), false, this));
    auto* chips = new QWidget(this);
    auto* flujo = new FlowLayout(chips, 8, 8);
    // One chip per package, in the same order, because actualizar and chip find the chip through
    // the package's index.
    for (const auto& paquete : _paquetes) {
        auto* chip = new ChipPaquete(paquete, chips);
        const QString id = paquete.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { emit seleccionado(id); });
        flujo->addWidget(chip);
        _chips.push_back(chip);
    }
    columna->addWidget(chips);
}

// The price of each package depends on the chosen variant, so all chips are refreshed when either
// the selection or the variant changes. Without a variant obtenerPrecio gets a null pointer and
// the base price.
void PaquetesSelector::actualizar(const std::optional<domain::ProductoPaquete>& seleccionado,
                                  const std::optional<domain::ProductoVariante>& variante, double precioBase) {
    for (std::size_t i = 0; i < _paquetes.size(); ++i) {
        const auto& paquete = _paquetes[i];
        const double precio = paquete.obtenerPrecio(variante ? &*variante : nullptr, precioBase);
        // The cast holds because the constructor fills _chips with ChipPaquete objects alone.
        static_cast<ChipPaquete*>(_chips[i])->setEstado(
            seleccionado && seleccionado->id == paquete.id,
            QStringLiteral("%1 pz · %2").arg(paquete.cantidad).arg(core::formatMetaMoney(precio)));
    }
}

// Gives nullptr for an id that is not among the packages.
QAbstractButton* PaquetesSelector::chip(const QString& idPaquete) const {
    for (std::size_t i = 0; i < _paquetes.size(); ++i) {
        if (_paquetes[i].id == idPaquete) {
            return _chips[i];
        }
    }
    return nullptr;
}

// ---- ModificadorProductoThumb ----

ModificadorProductoThumb::ModificadorProductoThumb(const QString& nombre, const std::optional<QString>& imagenUrl,
                                                   int lado, double radio, const QGradientStops& gradiente,
                                                   double letra, QWidget* parent)
    : QWidget(parent), _nombre(nombre), _url(imagenUrl.value_or(QString()).trimmed()) {
    setFixedSize(lado, lado);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // The address was trimmed, so one made of spaces counts as none. The thumb then shows a
    // gradient with the name and gets neither the hand cursor nor the tooltip.
    if (_url.isEmpty()) {
        GradientThumb::Options opciones;
        opciones.radius = radio;
        // An empty gradient leaves the default of GradientThumb in place.
        if (!gradiente.isEmpty()) {
            opciones.gradient = gradiente;
        }
        opciones.fontSize = letra;
        capa->addWidget(new GradientThumb(nombre, lado, opciones, this));
        return;
    }
    KorvelCachedImage::Options opciones;
    opciones.fit = KorvelCachedImage::Fit::cover;
    opciones.width = lado;
    opciones.height = lado;
    opciones.cornerRadius = radio;
    auto* imagen = new KorvelCachedImage(_url, opciones, this);
    // Lets the mouse release reach the thumb itself, where the enlarged view is opened.
    imagen->setAttribute(Qt::WA_TransparentForMouseEvents);
    capa->addWidget(imagen);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Ampliar imagen"));
}

// Nothing to draw here: the child placed by the constructor fills the whole square.
void ModificadorProductoThumb::paintEvent(QPaintEvent*) {}

void ModificadorProductoThumb::mouseReleaseEvent(QMouseEvent* event) {
    if (ampliable() && event->button() == Qt::LeftButton) {
        // The dialog opens without blocking, so this handler goes on to the base class at once
        // while the zoom is on screen.
        mostrarImagenProductoAmpliada(this, _url, _nombre);
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- ModificadorCategoriaBadge ----

ModificadorCategoriaBadge::ModificadorCategoriaBadge(CatalogoProvider* catalogo,
                                                     const std::optional<QString>& idCategoria, QWidget* parent)
    : QLabel(parent) {
    // Without a catalogue the badge hides and takes no space, so the caller can add it to a layout
    // without a check.
    if (!catalogo) {
        hide();
        setFixedSize(0, 0);
        return;
    }
    const QString nombre = catalogo->getNombreCategoria(idCategoria).value_or(QString()).trimmed();
    // A missing or blank name gets the neutral grey and the text "Sin categoría"; the category
    // colour is asked for just when there is a name.
    const QColor color = nombre.isEmpty() ? brand::textSecondary : catalogo->getColorForCategoria(idCategoria, nombre);
    const QString texto = nombre.isEmpty() ? QStringLiteral("Sin categoría") : nombre;
    // The label is rich text so the icon can use its own font, hence the escaping: a "<" in a
    // category name must show as a character. Passing the three values in one arg call also keeps
    // a "%1" inside the name from being replaced.
    setText(QStringLiteral("<span style=\"font-family:'%1';\">%2</span>&nbsp;%3")
                .arg(QString::fromLatin1(core::AppFonts::kIconFamily), core::MaterialIcon("sell").glyph(),
                     texto.toHtmlEscaped()));
    setFont(core::AppFonts::font(12, FontWeight::semiBold));
    setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 10px; "
                                 "padding: 2px 8px;")
                      .arg(css(color), css(conAlfa(color, 0.10)), css(conAlfa(color, 0.25))));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Keeps the plain name readable from outside, since text() returns the markup with the icon.
    setProperty("texto", texto);
}

// ---- SelectorCantidad ----

SelectorCantidad::SelectorCantidad(Forma forma, QWidget* parent) : QWidget(parent), _forma(forma) {
    const bool telefono = forma == Forma::telefono;
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    auto* textos = new QVBoxLayout();
    textos->setSpacing(0);
    textos->addWidget(etiqueta(QStringLiteral("Cantidad"), 14, FontWeight::bold, brand::text, this));
    _stock = etiqueta(QString(), 12, FontWeight::semiBold, brand::textSecondary, this);
    textos->addWidget(_stock);
    fila->addLayout(textos, 1);
    const int lado = telefono ? 40 : 36;
    const int icono = telefono ? 18 : 16;
    _menos = new BotonPaso(core::MaterialIcon("remove"), BotonPaso::Estilo::circulo, lado, icono, false, this);
    _cantidad = etiqueta(QStringLiteral("1"), telefono ? 22 : 18, FontWeight::extraBold, brand::text, this);
    // The fixed width keeps both buttons in place while the number grows from one digit to
    // several.
    _cantidad->setFixedWidth(telefono ? 56 : 44);
    _cantidad->setAlignment(Qt::AlignCenter);
    _mas = new BotonPaso(core::MaterialIcon("add"), BotonPaso::Estilo::circulo, lado, icono, false, this);
    fila->addWidget(_menos);
    fila->addWidget(_cantidad);
    fila->addWidget(_mas);
    connect(_menos, &QAbstractButton::clicked, this, &SelectorCantidad::decrementar);
    connect(_mas, &QAbstractButton::clicked, this, &SelectorCantidad::incrementar);
}

// Minus works down to 1 and plus up to maximo: at 3 of 3 plus is off, at 1 minus is off. The
// quantity shown is the one passed in, not one counted here.
void SelectorCantidad::actualizar(int cantidad, int maximo, std::optional<int> stock) {
    _cantidad->setText(QString::number(cantidad));
    _menos->setEnabled(cantidad > 1);
    _mas->setEnabled(cantidad < maximo);
    // No stock value means there is nothing to tell, which differs from a stock of 0, shown as a
    // shortage.
    if (!stock) {
        _stock->hide();
        return;
    }
    const bool sinStock = *stock <= 0;
    // The phone spells out that nothing is left; the desktop keeps the short form and shows "0
    // disp.".
    _stock->setText(sinStock && _forma == Forma::telefono ? QStringLiteral("Sin stock disponible")
                                                          : QStringLiteral("%1 disp.").arg(*stock));
    // 5 units or fewer turn the text red, 6 or more leave it grey.
    colorear(_stock, *stock > 5 ? brand::textSecondary : brand::danger);
    _stock->show();
}

// ---- TextoElidido ----

TextoElidido::TextoElidido(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignored makes the layout disregard the text's length and hand over the width that is left,
    // so a long name cannot widen its tile.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TextoElidido::setTexto(const QString& texto, const QColor& color) {
    if (texto == _texto && color == _color) {
        return;
    }
    _texto = texto;
    _color = color;
    updateGeometry();
    update();
}

void TextoElidido::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(_color);
    // The text is cut to the current width at paint time, so a resize needs a repaint but no
    // change to the stored text.
    p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(_texto, Qt::ElideRight, width()));
}

// ---- seccionLabel ----

QLabel* seccionLabel(const QString& texto, bool requerido, QWidget* parent) {
    auto* l = new QLabel(parent);
    // Forced because the title is escaped: Qt's format detection does not take "&amp;" alone as
    // rich text and would show it literally when there is no asterisk tag.
    l->setTextFormat(Qt::RichText);
    l->setText(
        texto.toHtmlEscaped() +
        (requerido ? QStringLiteral("<span style=\"color:%1;\"> *</span>").arg(brand::danger.name()) : QString()));
    l->setFont(core::AppFonts::font(11, FontWeight::extraBold));
    QFont fuente = l->font();
    // Letter spacing has no setter on the label, so it is set on a copy of the font that is then
    // assigned back.
    fuente.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    l->setFont(fuente);
    colorear(l, brand::textSecondary);
    return l;
}

// ---- image zoom ----

namespace {

// Zoom with the wheel or a pinch between 1x and 4x of the fitted picture; drag to pan.
class VistaZoom : public QGraphicsView {
public:
    explicit VistaZoom(QWidget* parent) : QGraphicsView(parent) {
        // A view does not own its scene, so the scene gets the view as parent and is deleted with
        // it.
        setScene(new QGraphicsScene(this));
        setDragMode(QGraphicsView::ScrollHandDrag);
        setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // Hand dragging moves the scroll bars' values even while they are hidden, and hidden bars
        // take no space from the viewport that ajustar measures.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        setStyleSheet(theme::hoja("background: @tinta; border-radius: 16px;"));
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    }
    void setImagen(const QImage& imagen) {
        // clear deletes the previous picture's item, so _item points to freed memory until the
        // next line replaces it.
        scene()->clear();
        _item = scene()->addPixmap(QPixmap::fromImage(imagen));
        _item->setTransformationMode(Qt::SmoothTransformation);
        // Set by hand because a scene's automatic rectangle grows but does not shrink, and a
        // smaller second picture would keep the old area.
        scene()->setSceneRect(_item->boundingRect());
        ajustar();
    }
    double zoom() const { return _zoom; }
    // The zoom is relative to the fitted picture: 1 shows it whole, whatever its size in pixels.
    void setZoom(double zoom) {
        _zoom = std::clamp(zoom, 1.0, 4.0);
        ajustar();
    }

protected:
    // The two factors undo each other, as 1.25 x 0.8 = 1. From 1 the sixth step up reaches about
    // 3.81 and the seventh is held at 4. The base class is not called, so the wheel does not
    // scroll.
    void wheelEvent(QWheelEvent* event) override { setZoom(_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8)); }
    void resizeEvent(QResizeEvent* event) override {
        QGraphicsView::resizeEvent(event);
        // The fit depends on the viewport, so it is computed again with the same zoom after the
        // view has taken its new size.
        ajustar();
    }

private:
    // Builds the scale from the identity each time instead of multiplying the old one, so rounding
    // does not pile up over many wheel steps.
    void ajustar() {
        if (!_item) {
            return;
        }
        resetTransform();
        const QRectF r = _item->boundingRect();
        // A null picture has no width or height, and the divisions below need both.
        if (r.isEmpty()) {
            return;
        }
        // The smaller ratio makes the whole picture fit. A 1200 x 600 picture in a 600 x 400
        // viewport gives min(0.5, 0.67) = 0.5, so a zoom of 2 shows it at its own size.
        const double base = std::min(viewport()->width() / r.width(), viewport()->height() / r.height());
        scale(base * _zoom, base * _zoom);
    }

    // Owned by the scene, and null until the first setImagen; ajustar may run before that through
    // resizeEvent.
    QGraphicsPixmapItem* _item = nullptr;
    double _zoom = 1.0;
};

// The dialog's own barrier: a tap outside the content closes it.
class DialogoZoom : public QDialog {
public:
    DialogoZoom(QWidget* parent, const QString& url, const QString& nombre) : QDialog(parent) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        // The dialog deletes itself once closed, so a pointer to it must not be used after that.
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(true);
        QWidget* ventana = parent ? parent->window() : nullptr;
        if (ventana) {
            // Covers the parent's whole window, in screen coordinates because the dialog is a
            // window of its own. This is what puts the area around the picture inside the dialog,
            // where a tap can close it.
            setGeometry(QRect(ventana->mapToGlobal(QPoint(0, 0)), ventana->size()));
        }
        auto* capa = new QVBoxLayout(this);
        capa->setContentsMargins(24, 24, 24, 24);
        _contenido = new QWidget(this);
        _contenido->setMaximumSize(720, 720);
        auto* columna = new QVBoxLayout(_contenido);
        columna->setContentsMargins(0, 0, 0, 0);
        columna->setSpacing(12);
        auto* cerrar = new QPushButton(_contenido);
        cerrar->setObjectName(QStringLiteral("cerrarZoom"));
        cerrar->setIcon(core::MaterialIcon("close").icon(20, theme::color(theme::Rol::textoInverso)));
        cerrar->setFixedSize(40, 40);
        cerrar->setToolTip(QStringLiteral("Cerrar"));
        cerrar->setCursor(Qt::PointingHandCursor);
        cerrar->setAutoDefault(false);
        cerrar->setStyleSheet(theme::hoja("QPushButton { background: @tinta(200); border-radius: 20px; "
                                          "border: none; }"));
        connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
        columna->addWidget(cerrar, 0, Qt::AlignRight);
        _vista = new VistaZoom(_contenido);
        _vista->setMinimumSize(200, 200);
        columna->addWidget(_vista, 1);
        auto* pie = new QLabel(nombre, _contenido);
        pie->setFont(core::AppFonts::font(14, FontWeight::semiBold));
        pie->setStyleSheet(theme::hoja("color: @textoInverso; background: @tinta(220); border-radius: 14px; "
                                       "padding: 6px 14px;"));
        pie->setMaximumWidth(680);
        // The cut at 650 plus the 14 of padding on each side comes to 678, which stays within the
        // maximum width of 680.
        pie->setText(pie->fontMetrics().elidedText(nombre, Qt::ElideRight, 650));
        columna->addWidget(pie, 0, Qt::AlignHCenter);
        capa->addWidget(_contenido, 0, Qt::AlignCenter);
        KorvelCachedImage::Options opciones;
        opciones.fit = KorvelCachedImage::Fit::contain;
        // Stays hidden and serves as the loader; the picture the user sees is drawn by _vista from
        // its image.
        _fuente = new KorvelCachedImage(url, opciones, this);
        _fuente->hide();
        connect(_fuente, &KorvelCachedImage::stateChanged, this, [this](KorvelCachedImage::State estado) {
            if (estado == KorvelCachedImage::State::shown) {
                _vista->setImagen(_fuente->image());
            }
        });
        // A picture that was ready before the connection above will not signal again for it, so
        // its state is checked once by hand.
        if (_fuente->state() == KorvelCachedImage::State::shown) {
            _vista->setImagen(_fuente->image());
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Paints the barrier over the window behind; it shows through because of the translucent
        // background attribute.
        p.fillRect(rect(), theme::color(theme::Rol::sombra, 199));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Both the position and the geometry are in the dialog's coordinates. A release that a
        // child left unhandled also arrives here, but lies inside the content and closes nothing.
        if (!_contenido->geometry().contains(event->position().toPoint())) {
            reject();
        }
    }
    // Escape closes the zoom; Enter has nothing to do here and never reaches the dialog below.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            reject();
        }
        event->accept();
    }

private:
    QWidget* _contenido = nullptr;
    VistaZoom* _vista = nullptr;
    KorvelCachedImage* _fuente = nullptr;
};

} // namespace

// open returns at once and the dialog stays modal to its parent's window. The returned pointer is
// good until the dialog closes, so a caller that keeps it longer should hold it in a QPointer.
QDialog* mostrarImagenProductoAmpliada(QWidget* parent, const QString& url, const QString& nombre) {
    auto* dialogo = new DialogoZoom(parent, url, nombre);
    dialogo->setObjectName(QStringLiteral("zoomImagenProducto"));
    dialogo->open();
    return dialogo;
}

} // namespace korvel::ui
