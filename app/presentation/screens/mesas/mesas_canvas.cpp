/*
 * Shows the selected area's plan: sections as tinted boxes, tables above them, and a grid behind
 * both in admin mode. sincronizar, run at construction and on the provider's changed signal,
 * matches the scene items to the provider's lists by id. Items do not move themselves: a drag
 * emits deltas, the canvas passes them to the provider, and new positions come back through
 * actualizar. Outside admin mode the zoom and scroll of an area are stored in the provider, and
 * aplicarVistaDeArea restores them once the view is visible.
 */
#include "app/presentation/screens/mesas/mesas_canvas.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/mesas/mesas_reglas.h"
#include "app/presentation/providers/mesas_provider.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::Mesa;
using domain::MesaForma;
using domain::SeccionArea;

namespace {

constexpr double kZoomMin = 0.3;
constexpr double kZoomMax = 2.0;
constexpr double kPasoRejilla = 45.0;
const QColor kReservada = theme::color(theme::Rol::violeta);

QColor conAlfa(QColor c, double alfa) {
    c.setAlphaF(alfa);
    return c;
}

// "#RRGGBB" as an opaque colour; anything else the default blue.
QColor colorSeccion(const QString& hex) {
    const QColor c(hex);
    // QColor also accepts shorter forms: "#ABC" is valid but has 4 characters, so it gets the
    // default.
    return c.isValid() && hex.size() == 7 ? c : theme::color(theme::Rol::primarioClaro);
}

} // namespace

// --- table -------------------------------------------------------------------------------------------------

MesaItem::MesaItem(const Mesa& mesa, const VistaMesa& vista) : _mesa(mesa), _vista(vista) {
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setCursor(Qt::PointingHandCursor);
    setPos(mesa.posX, mesa.posY);
    // Above the sections, which sit at 0, so a press where both overlap reaches the table.
    setZValue(1);
}

void MesaItem::actualizar(const Mesa& mesa, const VistaMesa& vista) {
    // boundingRect reads `_mesa`, so the scene has to hear of a new size before the copy below
    // overwrites it.
    if (mesa.ancho != _mesa.ancho || mesa.alto != _mesa.alto) {
        prepareGeometryChange();
    }
    // Every reload passes here: only a table whose look changed is repainted.
    const auto reserva = [](const std::optional<domain::Reservacion>& r) {
        // Id plus time: a reservation moved to another hour keeps its id but must still repaint
        // its pill.
        return r ? r->id + r->fechaHora.toString(Qt::ISODate) : QString();
    };
    // Compared before the copies are replaced. The position is left out, since setPos makes the
    // scene redraw a moved item by itself.
    const bool igual = mesa.ancho == _mesa.ancho && mesa.alto == _mesa.alto && mesa.forma == _mesa.forma &&
                       vista.estado == _vista.estado && vista.ocupada == _vista.ocupada &&
                       vista.porLimpiar == _vista.porLimpiar &&
                       reserva(vista.reservaEnVentana) == reserva(_vista.reservaEnVentana) &&
                       reserva(vista.proximaReserva) == reserva(_vista.proximaReserva) &&
                       textosMesa(mesa, vista) == textosMesa(_mesa, _vista);
    _mesa = mesa;
    _vista = vista;
    setPos(mesa.posX, mesa.posY);
    if (!igual) {
        update();
    }
}

QRectF MesaItem::boundingRect() const {
    // Room above the box for the reservation pill.
    return QRectF(0, 0, _mesa.ancho, _mesa.alto).adjusted(-30, -16, 30, 2);
}

void MesaItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    const QColor color = colorEstado(_vista.estado);
    // Inset by 1, half of the 2-wide pen, to keep the stroke inside the table's box.
    const QRectF caja(1, 1, _mesa.ancho - 2, _mesa.alto - 2);
    p->setPen(QPen(color, 2));
    p->setBrush(conAlfa(color, opacidadRelleno(_vista.estado)));
    if (_mesa.forma == MesaForma::redonda) {
        p->drawEllipse(caja);
    } else {
        p->drawRoundedRect(caja, 12, 12);
    }
    const QStringList lineas = textosMesa(_mesa, _vista);
    const QFont nombre = core::AppFonts::font(13, core::FontWeight::bold);
    const QFont detalle = core::AppFonts::font(11, core::FontWeight::semiBold);
    const QFontMetricsF mn(nombre);
    const QFontMetricsF md(detalle);
    // One name line and the rest in the smaller font, centred as a block: heights of 18 and 2 x 15
    // give 48, which starts at 16 in a table 80 high.
    const double alto = mn.height() + (lineas.size() - 1) * md.height();
    double y = (_mesa.alto - alto) / 2;
    const double ancho = _mesa.ancho - 8;
    p->setPen(color.darker(120));
    for (int i = 0; i < lineas.size(); ++i) {
        const QFont& f = i == 0 ? nombre : detalle;
        const QFontMetricsF& m = i == 0 ? mn : md;
        p->setFont(f);
        const QString texto = m.elidedText(lineas[i], Qt::ElideRight, ancho);
        // The second line gets a pill when the table is neither occupied nor waiting to be cleaned
        // and has a next reservation. This relies on textosMesa putting the reservation's text at
        // index 1.
        const bool pastilla = i == 1 && _vista.proximaReserva && !_vista.ocupada && !_vista.porLimpiar;
        const QRectF fila(4, y, ancho, m.height());
        if (pastilla) {
            const double w = m.horizontalAdvance(texto) + 10;
            const QRectF pil(fila.center().x() - w / 2, fila.top(), w, fila.height());
            p->setPen(Qt::NoPen);
            p->setBrush(conAlfa(kReservada, 0.15));
            p->drawRoundedRect(pil, pil.height() / 2, pil.height() / 2);
            p->setPen(kReservada);
        }
        p->drawText(fila, Qt::AlignCenter, texto);
        p->setPen(color.darker(120));
        y += m.height();
    }
    // An occupied or uncleaned table gets no pill among its lines, so its reservation is shown as
    // a badge across the top edge, from 12 above it to 8 below.
    if ((_vista.ocupada || _vista.porLimpiar) && _vista.reservaEnVentana) {
        const QString texto = QStringLiteral("Res. ") +
                              core::formatTime12h(_vista.reservaEnVentana->fechaHora.toLocalTime().time(), false);
        p->setFont(core::AppFonts::font(10, core::FontWeight::bold));
        const double w = QFontMetricsF(p->font()).horizontalAdvance(texto) + 12;
        const QRectF pil(_mesa.ancho / 2 - w / 2, -12, w, 20);
        p->setPen(Qt::NoPen);
        p->setBrush(kReservada);
        p->drawRoundedRect(pil, 10, 10);
        p->setPen(theme::color(theme::Rol::textoInverso));
        p->drawText(pil, Qt::AlignCenter, texto);
    }
}

void MesaItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    _arrastrando = false;
    _ultimo = event->scenePos();
    _inicio = event->scenePos();
    if (event->button() == Qt::RightButton) {
        emit menuPedido(_mesa.id, event->screenPos());
    }
    // Only an accepted press makes the scene send the following move and release events here.
    event->accept();
}

// Reports a drag as steps between mouse positions without moving the item. Outside admin mode the
// table stays put, and the release then counts as a tap.
void MesaItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!_admin || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    if (!_arrastrando) {
        // Less than 3 plan units from the press is still a click, so a slightly shaky one does not
        // shift the table.
        if (QLineF(_inicio, event->scenePos()).length() < 3) {
            return;
        }
        _arrastrando = true;
        emit arrastreIniciado();
    }
    // Scene coordinates are used because item coordinates would shift as the table moves under the
    // pointer. The first step covers the whole way from the press, so the 3 units of the threshold
    // are not lost.
    const QPointF d = event->scenePos() - _ultimo;
    _ultimo = event->scenePos();
    emit movida(_mesa.id, d.x(), d.y());
}

void MesaItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A drag ends with soltada, on which the canvas saves; a plain click is reported only outside
    // admin mode.
    if (_arrastrando) {
        _arrastrando = false;
        emit soltada(_mesa.id);
    } else if (!_admin) {
        emit tocada(_mesa.id);
    }
}

// --- section -----------------------------------------------------------------------------------------------

SeccionItem::SeccionItem(const SeccionArea& seccion) : _seccion(seccion) {
    setPos(seccion.posX, seccion.posY);
    setZValue(0);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void SeccionItem::actualizar(const SeccionArea& seccion) {
    if (seccion.ancho != _seccion.ancho || seccion.alto != _seccion.alto) {
        prepareGeometryChange();
    }
    _seccion = seccion;
    setPos(seccion.posX, seccion.posY);
    update();
}

void SeccionItem::setAdmin(bool admin) {
    _admin = admin;
    // Outside admin mode a section takes no buttons, so a press over it reaches the view and
    // scrolls the plan.
    setAcceptedMouseButtons(admin ? (Qt::LeftButton | Qt::RightButton) : Qt::NoButton);
    update();
}

// The resize handle, a 52-unit square reaching 20 beyond the bottom right corner: for a section of
// 300 x 200 it spans 268 to 320 across and 168 to 220 down.
QRectF SeccionItem::asa() const {
    return QRectF(_seccion.ancho + 20 - 52, _seccion.alto + 20 - 52, 52, 52);
}

// Includes the handle even while it is not drawn; presses and hover outside this rectangle would
// not reach the item.
QRectF SeccionItem::boundingRect() const {
    return QRectF(0, 0, _seccion.ancho, _seccion.alto).united(asa());
}

void SeccionItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    const QColor color = colorSeccion(_seccion.colorHex);
    const QRectF caja(0, 0, _seccion.ancho, _seccion.alto);
    p->setPen(QPen(conAlfa(color, 0.6), 2));
    p->setBrush(conAlfa(color, 0.08));
    p->drawRoundedRect(caja.adjusted(1, 1, -1, -1), 16, 16);
    p->setPen(conAlfa(color, 0.55));
    p->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    p->drawText(caja.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, _seccion.nombre.toUpper());
    if (_admin && _seccion.bloqueado) {
        p->drawPixmap(QPointF(_seccion.ancho - 26, 6), core::MaterialIcon("lock").pixmap(18, color));
    }
    if (_admin && _seleccionada && !_seccion.bloqueado) {
        // The drawn circle is 32 wide in the middle of the 52-wide handle, so the area that reacts
        // is larger than what is seen.
        const QRectF circulo(asa().center() - QPointF(16, 16), QSizeF(32, 32));
        p->setPen(Qt::NoPen);
        p->setBrush(color);
        p->drawEllipse(circulo);
        p->drawPixmap(circulo.center() - QPointF(9, 9),
                      core::MaterialIcon("open_in_full").pixmap(18, theme::color(theme::Rol::textoInverso)));
    }
}

void SeccionItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    // The same conditions decide whether paint draws the handle and whether mousePressEvent starts
    // a resize; they have to change together.
    const bool sobreAsa = _admin && _seleccionada && !_seccion.bloqueado && asa().contains(event->pos());
    setCursor(sobreAsa ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void SeccionItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!_admin) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::RightButton) {
        emit menuPedido(_seccion.id, event->screenPos());
        event->accept();
        return;
    }
    _ultimo = event->scenePos();
    _movio = false;
    // Decided once at the press: the drag then stays a resize or a move wherever the pointer goes.
    _redimensionando = _seleccionada && !_seccion.bloqueado && asa().contains(event->pos());
    if (_redimensionando) {
        emit arrastreIniciado();
    }
    event->accept();
}

void SeccionItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const QPointF d = event->scenePos() - _ultimo;
    _ultimo = event->scenePos();
    if (_redimensionando) {
        emit redimensionada(_seccion.id, d.x(), d.y());
        return;
    }
    // A locked section does not move, and with `_movio` still false its release toggles the
    // selection like a click.
    if (_seccion.bloqueado) {
        return;
    }
    if (!_arrastrando) {
        _arrastrando = true;
        emit arrastreIniciado();
    }
    _movio = true;
    emit movida(_seccion.id, d.x(), d.y());
}

void SeccionItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (_redimensionando || _arrastrando) {
        _redimensionando = false;
        _arrastrando = false;
        emit soltada(_seccion.id);
    }
    if (!_movio) {
        _seleccionada = !_seleccionada;
        prepareGeometryChange();
        update();
    }
}

// --- canvas ------------------------------------------------------------------------------------------------

MesasCanvas::MesasCanvas(MesasProvider* mesas, Entradas entradas, QWidget* parent)
    : QGraphicsView(parent), _provider(mesas), _entradas(std::move(entradas)), _escena(new QGraphicsScene(this)) {
    setObjectName(QStringLiteral("MesasCanvas"));
    setScene(_escena);
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    // Wheel zoom keeps the plan point under the pointer in place.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // A window that grows keeps the same plan point in the middle.
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    // The plan and its grid are drawn once per view: a drag frame repaints only the tables.
    setCacheMode(QGraphicsView::CacheBackground);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    const auto boton = [this](const QString& nombre, const QString& texto, core::MaterialIcon icono) {
        // On the view, not its viewport: scrolling the plan moves the viewport's children.
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setText(texto);
        b->setIcon(icono.icon(20, texto.isEmpty() ? core::brand::text : theme::color(theme::Rol::textoInverso)));
        b->setToolButtonStyle(texto.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(core::AppFonts::font(14, core::FontWeight::bold));
        b->setMinimumHeight(44);
        b->setStyleSheet(texto.isEmpty()
                             ? theme::hoja("QToolButton { background: @superficie; border: 1px solid %1; "
                                           "border-radius: 22px; min-width: 44px; }")
                                   .arg(core::brand::neutralBorder.name())
                             : theme::hoja("QToolButton { background: %1; color: @textoInverso; border: none; "
                                           "border-radius: 22px; padding: 0 18px; }")
                                   .arg(core::brand::primary.name()));
        return b;
    };
    _centrar = boton(QStringLiteral("centrarVista"), QString(), "center_focus_strong");
    _centrar->setToolTip(QStringLiteral("Centrar vista en las mesas"));
    _agregarSeccion = boton(QStringLiteral("agregarSector"), QStringLiteral("Agregar Sector"), "dashboard_customize");
    _agregarMesa = boton(QStringLiteral("agregarMesa"), QStringLiteral("Agregar Mesa"), "add");
    connect(_centrar, &QToolButton::clicked, this, &MesasCanvas::centrarEnContenido);
    connect(_agregarSeccion, &QToolButton::clicked, this, [this] {
        // The callback is optional; it receives the plan point in the middle of the view, so a new
        // section can appear where the user is looking.
        if (_entradas.agregarSeccion) {
            _entradas.agregarSeccion(centroVista());
        }
    });
    connect(_agregarMesa, &QToolButton::clicked, this, [this] {
        if (_entradas.agregarMesa) {
            _entradas.agregarMesa(centroVista());
        }
    });
    if (_provider) {
        connect(_provider, &MesasProvider::changed, this, &MesasCanvas::sincronizar);
    }
    sincronizar();
}

MesasCanvas::~MesasCanvas() = default;

QPointF MesasCanvas::centroVista() const {
    return mapToScene(viewport()->rect().center());
}

// Applies what depends on the mode. sincronizar calls it when the mode changes, its first run
// included, after the items have been matched, so the loops below reach new ones too.
void MesasCanvas::aplicarModo() {
    const bool admin = _provider && _provider->isAdminMode();
    const double margen = admin ? 1000 : 200;
    // The margin lets the plan be scrolled past its edges: by 1000 units in admin mode, by 200
    // otherwise.
    _escena->setSceneRect(-margen, -margen, mesas::kLadoPlano + 2 * margen, mesas::kLadoPlano + 2 * margen);
    _agregarSeccion->setVisible(admin);
    _agregarMesa->setVisible(admin);
    colocarBotones();
    for (auto* m : std::as_const(_mesas)) {
        m->setAdmin(admin);
    }
    for (auto* s : std::as_const(_secciones)) {
        s->setAdmin(admin);
    }
    // The background is cached and its grid depends on the mode, so the cache has to be thrown
    // away.
    resetCachedContent();
    viewport()->update();
}

// Brings the items in line with the provider: known ids are updated, new ones created and wired,
// the rest deleted. Surviving items are kept rather than rebuilt because they hold the state of a
// drag in progress and a section's selection.
void MesasCanvas::sincronizar() {
    if (!_provider) {
        return;
    }
    const bool admin = _provider->isAdminMode();
    QSet<QString> vistos;
    for (const auto& s : _provider->seccionesDelArea()) {
        vistos.insert(s.id);
        if (auto* item = _secciones.value(s.id)) {
            item->actualizar(s);
            continue;
        }
        auto* item = new SeccionItem(s);
        item->setAdmin(admin);
        _escena->addItem(item);
        _secciones.insert(s.id, item);
        connect(item, &SeccionItem::arrastreIniciado, this, &MesasCanvas::alIniciarArrastre);
        connect(item, &SeccionItem::movida, this, [this](const QString& id, double dx, double dy) {
            if (_provider) {
                _provider->moveSeccionLocally(id, dx, dy);
            }
        });
        connect(item, &SeccionItem::redimensionada, this, [this](const QString& id, double dw, double dh) {
            if (_provider) {
                _provider->resizeSeccionLocally(id, dw, dh);
            }
        });
        connect(item, &SeccionItem::soltada, this, [this](const QString& id) {
            if (_provider) {
                _provider->saveCurrentSeccionLayout(id);
            }
            // Runs with or without a provider; otherwise the view would stay in NoDrag after the
            // drag.
            alTerminarArrastre();
        });
        connect(item, &SeccionItem::menuPedido, this, &MesasCanvas::menuSeccion);
    }
    for (auto it = _secciones.begin(); it != _secciones.end();) {
        if (!vistos.contains(it.key())) {
            // Deleting a graphics item also takes it out of its scene. erase returns the next
            // entry, so the iterator is advanced only in the other branch.
            delete it.value();
            it = _secciones.erase(it);
        } else {
            ++it;
        }
    }
    // Reused for the tables: a section's id left in here could keep a removed table with the same
    // id on the plan.
    vistos.clear();
    for (const auto& m : _provider->mesasDelArea()) {
        vistos.insert(m.id);
        const VistaMesa vista = _entradas.vista ? _entradas.vista(m) : vistaMesa(m, {}, {}, {}, {});
        if (auto* item = _mesas.value(m.id)) {
            item->actualizar(m, vista);
            continue;
        }
        auto* item = new MesaItem(m, vista);
        item->setAdmin(admin);
        _escena->addItem(item);
        _mesas.insert(m.id, item);
        connect(item, &MesaItem::tocada, this, &MesasCanvas::mesaTocada);
        connect(item, &MesaItem::menuPedido, this, &MesasCanvas::menuMesa);
        connect(item, &MesaItem::arrastreIniciado, this, &MesasCanvas::alIniciarArrastre);
        connect(item, &MesaItem::movida, this, [this](const QString& id, double dx, double dy) {
            if (_provider) {
                _provider->moveMesaLocally(id, dx, dy);
            }
        });
        connect(item, &MesaItem::soltada, this, [this](const QString& id) {
            if (_provider) {
                _provider->saveCurrentMesaPosition(id);
            }
            alTerminarArrastre();
        });
    }
    for (auto it = _mesas.begin(); it != _mesas.end();) {
        if (!vistos.contains(it.key())) {
            delete it.value();
            it = _mesas.erase(it);
        } else {
            ++it;
        }
    }

    const auto area = _provider->selectedAreaId();
    const bool cambioArea = area != _ultimaArea;
    // `_ultimoAdmin` is empty until the first run, so that one counts as a mode change and sets up
    // the scene rectangle and the buttons.
    const bool cambioModo = !_ultimoAdmin || *_ultimoAdmin != admin;
    if (cambioModo) {
        _ultimoAdmin = admin;
        aplicarModo();
    }
    if (cambioArea) {
        _ultimaArea = area;
        // Until the new area's view is applied, scrolls must not be stored: they would be saved
        // under the new area's id.
        _vistaLista = false;
    }
    if ((cambioArea && area) || cambioModo) {
        QPointer<MesasCanvas> yo(this);
        // Waits for the next turn of the event loop, so the view is set after this synchronisation
        // has returned.
        QTimer::singleShot(0, this, [yo] {
            if (yo) {
                yo->aplicarVistaDeArea();
            }
        });
    }
}

// Restores the stored view of the selected area, or centres on the contents when there is none or
// in admin mode.
void MesasCanvas::aplicarVistaDeArea() {
    if (!_provider) {
        return;
    }
    // A hidden view has no size yet: the view is set when it is shown.
    if (!isVisible()) {
        _vistaPendiente = true;
        return;
    }
    _vistaPendiente = false;
    // Set before the view changes, so that the view chosen here is itself stored as the area's
    // outside admin mode.
    _vistaLista = true;
    const auto sel = _provider->selectedAreaId();
    const auto guardada = sel ? _provider->getSavedTransform(*sel) : std::nullopt;
    if (_provider->isAdminMode() || !guardada) {
        centrarEnContenido();
        return;
    }
    // The saved mapping of plan to viewport: its scale, and the plan point that sat at the centre.
    const QPointF centro = guardada->inverted().map(QPointF(viewport()->rect().center()));
    setTransform(QTransform::fromScale(guardada->m11(), guardada->m22()));
    centerOn(centro);
    alCambiarVista();
}

// Resets the zoom to 1 and centres on the box around tables and sections; when there is no such
// box, the plan's centre is used.
void MesasCanvas::centrarEnContenido() {
    if (!_provider) {
        return;
    }
    const auto caja = mesas::cajaDelArea(_provider->mesasDelArea(), _provider->seccionesDelArea());
    const QPointF objetivo = caja ? caja->center() : QPointF(mesas::kCentroPlano, mesas::kCentroPlano);
    setTransform(QTransform());
    centerOn(objetivo);
    alCambiarVista();
}

// Stores the current view under the selected area. Zooming, scrolling and centring all lead here,
// and one change can do so more than once.
void MesasCanvas::alCambiarVista() {
    // Scrolls made while the view is being built are not a view of the area.
    if (!_provider || _provider->isAdminMode() || !_vistaLista || !isVisible()) {
        return;
    }
    if (const auto area = _provider->selectedAreaId()) {
        _provider->saveTransform(*area, viewportTransform());
    }
}

// Switches the view's hand scrolling off while an item is dragged, so that the plan stays still
// under it; alTerminarArrastre turns it on again.
void MesasCanvas::alIniciarArrastre() {
    if (!_arrastrando) {
        _arrastrando = true;
        setDragMode(QGraphicsView::NoDrag);
    }
}

void MesasCanvas::alTerminarArrastre() {
    if (_arrastrando) {
        _arrastrando = false;
        setDragMode(QGraphicsView::ScrollHandDrag);
    }
}

void MesasCanvas::drawBackground(QPainter* painter, const QRectF& rect) {
    painter->fillRect(rect, core::brand::pageBackground);
    const QRectF plano(0, 0, mesas::kLadoPlano, mesas::kLadoPlano);
    painter->fillRect(rect.intersected(plano), core::brand::panelBackground);
    if (!_provider || !_provider->isAdminMode()) {
        return;
    }
    QPen pluma(theme::color(theme::Rol::sombra, 10), 1.0);
    // A cosmetic pen stays one pixel wide at any zoom.
    pluma.setCosmetic(true);
    painter->setPen(pluma);
    const QRectF zona = rect.intersected(plano);
    // First grid line at or before the part being drawn: with a left edge of 100, floor(100 / 45)
    // * 45 = 90. Lines stay on multiples of 45 whatever strip is redrawn, so strips join up.
    const double x0 = std::floor(zona.left() / kPasoRejilla) * kPasoRejilla;
    const double y0 = std::floor(zona.top() / kPasoRejilla) * kPasoRejilla;
    QVector<QLineF> lineas;
    for (double x = std::max(0.0, x0); x < std::min(zona.right(), mesas::kLadoPlano); x += kPasoRejilla) {
        lineas.append(QLineF(x, zona.top(), x, zona.bottom()));
    }
    for (double y = std::max(0.0, y0); y < std::min(zona.bottom(), mesas::kLadoPlano); y += kPasoRejilla) {
        lineas.append(QLineF(zona.left(), y, zona.right(), y));
    }
    painter->drawLines(lineas);
}

void MesasCanvas::wheelEvent(QWheelEvent* event) {
    const double paso = event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15;
    const double actual = transform().m11();
    // Clamping can shorten a step: 1.9 * 1.15 = 2.185 becomes 2.0, so the factor applied is 2.0 /
    // 1.9. At a limit nothing changes and nothing is stored.
    const double nuevo = std::clamp(actual * paso, kZoomMin, kZoomMax);
    if (nuevo != actual) {
        scale(nuevo / actual, nuevo / actual);
        alCambiarVista();
    }
    event->accept();
}

void MesasCanvas::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    colocarBotones();
}

void MesasCanvas::showEvent(QShowEvent* event) {
    QGraphicsView::showEvent(event);
    colocarBotones();
    if (_vistaPendiente) {
        QPointer<MesasCanvas> yo(this);
        QTimer::singleShot(0, this, [yo] {
            // Another call may have applied the view in the meantime, which clears the flag.
            if (yo && yo->_vistaPendiente) {
                yo->aplicarVistaDeArea();
            }
        });
    }
}

void MesasCanvas::scrollContentsBy(int dx, int dy) {
    QGraphicsView::scrollContentsBy(dx, dy);
    // Qt calls this for hand scrolling and for centerOn alike, hence the checks in alCambiarVista.
    alCambiarVista();
}

void MesasCanvas::colocarBotones() {
    // The buttons are children of the view, so the viewport's geometry in the view's coordinates
    // is needed, not its own rect.
    const QRect r = viewport()->geometry();
    _centrar->adjustSize();
    _centrar->move(r.right() - _centrar->width() - 16, r.top() + 16);
    _centrar->raise();
    _agregarMesa->raise();
    _agregarSeccion->raise();
    // Sizes first, since the positions are computed from the widths and heights.
    _agregarMesa->adjustSize();
    _agregarSeccion->adjustSize();
    _agregarMesa->move(r.right() - _agregarMesa->width() - 16, r.bottom() - _agregarMesa->height() - 16);
    // Placed from the other button's new position, so it has to be moved last.
    _agregarSeccion->move(_agregarMesa->x() - _agregarSeccion->width() - 12, _agregarMesa->y());
}

} // namespace korvel::ui
