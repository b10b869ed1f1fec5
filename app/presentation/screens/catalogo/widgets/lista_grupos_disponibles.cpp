/*
 * Lays out, paints and handles input for a list of option groups, one card per row with a tick box
 * and, on assigned groups, a trigger button. The functions in grupos_disponibles hold the
 * geometry; the delegate paints with it and the view hit-tests with it, so what is drawn and what
 * reacts stay aligned. New rows go in through the view's setFilas, which hands them to the model,
 * takes the summed height as its own fixed height and restores the current row. Clicks and keys
 * end in the signals marcar and disparar, which carry a group's id and leave the rows as they are.
 * Scrolling is left to the surrounding QScrollArea.
 */
#include "app/presentation/screens/catalogo/widgets/lista_grupos_disponibles.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace korvel::ui {

using theme::Rol;

namespace grupos_disponibles {

namespace {

// The card's padding and its lines, as the rows of widgets had them.
constexpr int kRellenoIzquierdo = 6;
constexpr int kRellenoDerecho = 10;
constexpr int kRellenoVertical = 6;
// The side of the square that takes the click; the icon painted inside it is smaller, 24 pixels.
constexpr int kCasilla = 40;
constexpr int kHueco = 8;
constexpr int kLineaNombre = 20;
constexpr int kLineaChica = 16;
constexpr int kEntreLineas = 2;
constexpr int kAltoBoton = 32;

// Built on first use and kept, as painting asks for it on each row. The trigger's width is
// measured with this same font, so a change here also moves the button's hit area.
const QFont& fuenteNombre() {
    static const QFont f = core::AppFonts::font(14, core::FontWeight::semiBold);
    return f;
}
const QFont& fuenteChica() {
    static const QFont f = core::AppFonts::font(12);
    return f;
}
const QFont& fuenteChicaFuerte() {
    static const QFont f = core::AppFonts::font(12, core::FontWeight::semiBold);
    return f;
}

// Height of the text block: 20 + 2 + 16 = 38 with name and option count, 56 with one optional
// line, 74 with both. It must match the lines paint() draws, or text would run out of the card.
int altoTextos(const GrupoDisponible& g) {
    int alto = kLineaNombre + kEntreLineas + kLineaChica;
    if (!g.incluye.isEmpty()) {
        alto += kEntreLineas + kLineaChica;
    }
    if (g.condicion) {
        alto += kEntreLineas + kLineaChica;
    }
    return alto;
}

// The texts start 6 + 40 + 8 = 54 pixels from the cell's left edge, clear of the tick box.
int xTextos(const QRect& celda) {
    return celda.left() + kRellenoIzquierdo + kCasilla + kHueco;
}

} // namespace

// The tick box sets the minimum: 38 pixels of text still give 6 + 40 + 6 + 8 = 60, while both
// optional lines give 6 + 74 + 6 + 8 = 94.
int alto(const GrupoDisponible& g) {
    return kRellenoVertical + std::max(kCasilla, altoTextos(g)) + kRellenoVertical + kSeparacion;
}

QRect tarjeta(const QRect& celda) {
    return celda.adjusted(0, 0, 0, -kSeparacion);
}

QRect casilla(const QRect& celda) {
    const QRect t = tarjeta(celda);
    return {t.left() + kRellenoIzquierdo, t.top() + kRellenoVertical, kCasilla, kCasilla};
}

QString textoDisparador(const GrupoDisponible& g) {
    return g.condicion ? QStringLiteral("Editar disp.") : QStringLiteral("Disparador");
}

// Needs the group as well as the cell, since the label and so the width depend on whether there is
// a condition. The empty rectangle contains no point, so an unassigned group has no trigger zone
// to hit.
QRect disparador(const QRect& celda, const GrupoDisponible& g) {
    if (!g.asignado) {
        return {};
    }
    const QRect t = tarjeta(celda);
    // The 22 extra pixels are the room left and right of the label, 11 on each side once it is
    // centred.
    const int ancho = QFontMetrics(fuenteNombre()).horizontalAdvance(textoDisparador(g)) + 22;
    // QRect::right() is left + width - 1, hence the + 1: the button's last column lands exactly
    // kRellenoDerecho before the card's.
    return {t.right() - kRellenoDerecho - ancho + 1, t.center().y() - kAltoBoton / 2, ancho, kAltoBoton};
}

} // namespace grupos_disponibles

namespace gd = grupos_disponibles;

// The total height is summed inside the reset, so whoever hears of the new rows reads an
// altoTotal() that matches them.
void GruposDisponiblesModel::setFilas(std::vector<GrupoDisponible> filas) {
    beginResetModel();
    _filas = std::move(filas);
    _altoTotal = 0;
    for (const auto& f : _filas) {
        _altoTotal += gd::alto(f);
    }
    endResetModel();
}

int GruposDisponiblesModel::filaDe(const QString& id) const {
    const auto it = std::find_if(_filas.begin(), _filas.end(), [&](const GrupoDisponible& g) { return g.id == id; });
    return it == _filas.end() ? -1 : static_cast<int>(it - _filas.begin());
}

int GruposDisponiblesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_filas.size());
}

// The delegate paints straight from fila(), so the name given here serves accessibility and the
// view's search by typing.
QVariant GruposDisponiblesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    return fila(index.row()).nombre;
}

// The cast holds while the view is set directly on a GruposDisponiblesModel; a proxy model in
// between would break it, here and in the delegate's other methods.
QSize GrupoDisponibleDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* modelo = static_cast<const GruposDisponiblesModel*>(index.model());
    return {option.rect.width(), gd::alto(modelo->fila(index.row()))};
}

// Draws in the order frame, tick box, texts, button. Focus takes precedence over assignment in the
// border's colour and width, while the fill keeps showing the assignment.
void GrupoDisponibleDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* modelo = static_cast<const GruposDisponiblesModel*>(index.model());
    const GrupoDisponible& g = modelo->fila(index.row());
    const QRect celda = option.rect;
    const QRect tarjeta = gd::tarjeta(celda);
    const bool foco = (option.state & QStyle::State_HasFocus) != 0;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    pintura::marco(*p, tarjeta, theme::color(g.asignado ? Rol::primarioFondo : Rol::superficie),
                   theme::color(foco ? Rol::primario : (g.asignado ? Rol::primarioBorde : Rol::borde)), foco ? 2 : 1,
                   12);
    const QRect casilla = gd::casilla(celda);
    const int lado = 24;
    (g.asignado ? core::MaterialIcon("check_box") : core::MaterialIcon("check_box_outline_blank"))
        .paint(*p, QRectF(casilla.center().x() - lado / 2.0 + 0.5, casilla.center().y() - lado / 2.0 + 0.5, lado, lado),
               theme::color(g.asignado ? Rol::primario : Rol::textoTenue));

    const QRect boton = gd::disparador(celda, g);
    const int x = gd::xTextos(celda);
    // Texts end before the button when there is one, else at the card's right padding.
    const int derecha = boton.isEmpty() ? tarjeta.right() - gd::kRellenoDerecho : boton.left() - gd::kHueco;
    // A very narrow card could leave less than nothing for the texts; the width then stays at 0.
    const int ancho = std::max(0, derecha - x);
    int y = casilla.top();
    const int paso = gd::kLineaChica + gd::kEntreLineas;
    pintura::linea(*p, QRectF(x, y, ancho, gd::kLineaNombre), g.nombre, gd::fuenteNombre(),
                   theme::color(Rol::textoPrincipal));
    y += gd::kLineaNombre + gd::kEntreLineas;
    const QFont& chica = gd::fuenteChica();
    pintura::linea(*p, QRectF(x, y, ancho, gd::kLineaChica), QStringLiteral("%1 opciones").arg(g.opciones), chica,
                   theme::color(Rol::textoSecundario));
    y += paso;
    // An absent line takes no space, so the condition moves up into its place. The steps of y
    // repeat the sums of altoTextos().
    if (!g.incluye.isEmpty()) {
        pintura::linea(*p, QRectF(x, y, ancho, gd::kLineaChica), g.incluye, chica, theme::color(Rol::textoMedio));
        y += paso;
    }
    if (g.condicion) {
        pintura::linea(*p, QRectF(x, y, ancho, gd::kLineaChica), *g.condicion, gd::fuenteChicaFuerte(),
                       theme::color(Rol::primario));
    }
    if (!boton.isEmpty()) {
        const QColor tinta = theme::color(g.condicion ? Rol::primario : Rol::textoMedio);
        pintura::marco(*p, boton, theme::color(Rol::superficie), g.condicion ? tinta : theme::color(Rol::borde), 1, 8);
        pintura::linea(*p, boton, gd::textoDisparador(g), gd::fuenteNombre(), tinta, Qt::AlignCenter);
    }
    p->restore();
}

bool GrupoDisponibleDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    const auto* modelo = static_cast<const GruposDisponiblesModel*>(index.model());
    const GrupoDisponible& g = modelo->fila(index.row());
    // The "Incluye" line may be cut: its full text as the tip.
    QRect textos = gd::tarjeta(option.rect);
    // Moves the left edge alone: the tip's area runs from the texts to the card's right edge over
    // its full height, the trigger included.
    textos.setLeft(gd::xTextos(option.rect));
    if (!g.incluye.isEmpty() && textos.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), g.incluye, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

ListaGruposDisponibles::ListaGruposDisponibles(QWidget* parent)
    : QListView(parent), _modelo(new GruposDisponiblesModel(this)) {
    setFrameShape(QFrame::NoFrame);
    // Rows are never selected, yet the view still has a current row, which the keyboard acts on
    // and the focus border marks.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, move events come only while a button is held, and the hand cursor would
    // not follow a plain hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    setModel(_modelo);
    setItemDelegate(new GrupoDisponibleDelegate(this));
}

void ListaGruposDisponibles::setFilas(std::vector<GrupoDisponible> filas) {
    // Read before the model's reset, which drops the current index. The id is what survives, as
    // the group may come back at another row or not at all.
    const QString actual = currentIndex().isValid() ? _modelo->fila(currentIndex().row()).id : QString();
    _presionada = QModelIndex();
    _zonaPresionada = Zona::ninguna;
    _modelo->setFilas(std::move(filas));
    setFixedHeight(_modelo->altoTotal());
    if (!actual.isEmpty()) {
        const int fila = _modelo->filaDe(actual);
        if (fila >= 0) {
            // With the selection model's signals blocked, currentChanged() does not run, so
            // refreshing the rows does not scroll the form.
            const QSignalBlocker sinAvisos(selectionModel());
            selectionModel()->setCurrentIndex(_modelo->index(fila), QItemSelectionModel::NoUpdate);
        }
    }
}

QRect ListaGruposDisponibles::rectCasilla(const QString& id) const {
    const int fila = _modelo->filaDe(id);
    return fila < 0 ? QRect() : gd::casilla(visualRect(_modelo->index(fila)));
}

QRect ListaGruposDisponibles::rectDisparador(const QString& id) const {
    const int fila = _modelo->filaDe(id);
    return fila < 0 ? QRect() : gd::disparador(visualRect(_modelo->index(fila)), _modelo->fila(fila));
}

// The point is in viewport coordinates, like visualRect() and mouse events.
ListaGruposDisponibles::Zona ListaGruposDisponibles::zonaEn(const QModelIndex& index, const QPoint& punto) const {
    if (!index.isValid()) {
        return Zona::ninguna;
    }
    const QRect celda = visualRect(index);
    if (gd::casilla(celda).contains(punto)) {
        return Zona::casilla;
    }
    if (gd::disparador(celda, _modelo->fila(index.row())).contains(punto)) {
        return Zona::disparador;
    }
    return Zona::ninguna;
}

void ListaGruposDisponibles::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool izquierdo = event->button() == Qt::LeftButton;
    // Any other button clears the press, so a later left release finds nothing to match.
    _presionada = izquierdo ? index : QModelIndex();
    _zonaPresionada = izquierdo ? zonaEn(index, event->position().toPoint()) : Zona::ninguna;
}

void ListaGruposDisponibles::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QPoint punto = event->position().toPoint();
    const QModelIndex index = indexAt(punto);
    const Zona zona = event->button() == Qt::LeftButton && index.isValid() && index == _presionada
                          ? zonaEn(index, punto)
                          : Zona::ninguna;
    // Row and zone must both match the press: pressing the trigger and releasing over the same
    // row's tick box reports nothing.
    const bool misma = zona != Zona::ninguna && zona == _zonaPresionada;
    // Cleared before the signals go out, as a slot may call setFilas() and come back with other
    // rows.
    _presionada = QModelIndex();
    _zonaPresionada = Zona::ninguna;
    if (!misma) {
        return;
    }
    // A copy: what the signal starts refreshes the rows.
    const QString id = _modelo->fila(index.row()).id;
    if (zona == Zona::casilla) {
        emit marcar(id);
    } else {
        emit disparar(id);
    }
}

void ListaGruposDisponibles::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    const QPoint punto = event->position().toPoint();
    if (zonaEn(indexAt(punto), punto) != Zona::ninguna) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
}

void ListaGruposDisponibles::keyPressEvent(QKeyEvent* event) {
    const QModelIndex actual = currentIndex();
    if (actual.isValid()) {
        const GrupoDisponible& g = _modelo->fila(actual.row());
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Space works on any group, Enter on assigned ones; Enter on an unassigned group goes on
        // to QListView.
        if (event->key() == Qt::Key_Space || (enter && g.asignado)) {
            // Copied because g refers into the model's rows, which a slot may replace while the
            // signal is being handled.
            const QString id = g.id;
            event->accept();
            if (enter) {
                emit disparar(id);
            } else {
                emit marcar(id);
            }
            return;
        }
    }
    QListView::keyPressEvent(event);
}

QScrollArea* ListaGruposDisponibles::areaQueDesplaza() const {
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        // The view must lie inside the area's content widget, since currentChanged() maps
        // coordinates to that widget and mapTo() requires an ancestor.
        if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(this)) {
            return area;
        }
    }
    return nullptr;
}

void ListaGruposDisponibles::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    QScrollArea* area = areaQueDesplaza();
    // Without focus the form stays put, so a current row changed by code does not move what the
    // user is looking at.
    if (!current.isValid() || !hasFocus() || area == nullptr) {
        return;
    }
    // The view never scrolls itself: the form around it brings the row moved to into sight.
    const QRect r = visualRect(current);
    const QPoint centro = viewport()->mapTo(area->widget(), r.center());
    // Centre plus a margin of half the height covers the whole row: one of 76 pixels asks for 38
    // above and 38 below.
    area->ensureVisible(centro.x(), centro.y(), 0, r.height() / 2);
}

void ListaGruposDisponibles::wheelEvent(QWheelEvent* event) {
    // As tall as its rows, the view has nothing to scroll: the wheel goes to the form around it.
    if (QScrollArea* area = areaQueDesplaza()) {
        QCoreApplication::sendEvent(area->viewport(), event);
        return;
    }
    // With no area around, the ignored event passes on to the parent widget.
    event->ignore();
}

} // namespace korvel::ui
