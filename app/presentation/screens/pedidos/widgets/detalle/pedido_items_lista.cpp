/*
 * Paints all the rows of the items card in one widget, without a child widget per row. The layout
 * for a width is computed once and kept, and painting, tooltips, hit tests and keyboard focus all
 * read the same boxes, where box i belongs to row i. Mouse and keyboard meet in one action step
 * that calls back to the screen, which may destroy this widget during the call. For that reason
 * the handlers finish their own work before acting.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_items_lista.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel::ui {

using core::FontWeight;
using pedido_items::Fila;
using pedido_items::Marca;

namespace {

constexpr qreal kMargenFila = 4;
constexpr qreal kEntreFilas = 8;
constexpr qreal kEspacio = 8;
constexpr qreal kEntreTextos = 2;
constexpr qreal kMarca = 20;
constexpr qreal kCantidad = 28;
constexpr qreal kBotonCancelar = 24;
// Side of the square that answers to a press, larger than the drawn button of 24.
constexpr qreal kToque = 44;
constexpr qreal kIconoNota = 16;

const QColor& azulOscuro() {
    return theme::color(theme::Rol::primarioProfundo);
}

QFont italica(QFont f) {
    f.setItalic(true);
    return f;
}

void escribir(QPainter& p, const QRectF& r, const QString& texto, const QFont& f, const QColor& color, bool ajustar,
              Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop) {
    // A part the row lacks keeps a default, empty rectangle, so callers can pass it without
    // testing first.
    if (texto.isEmpty() || r.isEmpty()) {
        return;
    }
    p.setFont(f);
    p.setPen(color);
    if (ajustar) {
        p.drawText(r, int(alineacion) | Qt::TextWordWrap, texto);
    } else {
        p.drawText(r, int(alineacion), QFontMetricsF(f).elidedText(texto, Qt::ElideRight, r.width()));
    }
}

} // namespace

// Adds up single-character advances, ignoring kerning, and remembers each one, so a text like
// "aba" measures "a" and "b" once. The table is valid for this object's font only.
qreal PedidoItemsLista::Medida::ancho(const QString& texto) const {
    qreal suma = 0;
    for (const QChar c : texto) {
        auto it = avances.constFind(c.unicode());
        if (it == avances.constEnd()) {
            it = avances.insert(c.unicode(), metricas.horizontalAdvance(c));
        }
        suma += *it;
    }
    return suma;
}

qreal PedidoItemsLista::Medida::alto(const QString& texto, qreal ancho) const {
    // Kerning only narrows a line a little: a sum well inside the column is one line.
    if (this->ancho(texto) * 1.02 + 1 <= ancho) {
        return metricas.height();
    }
    return metricas.boundingRect(QRectF(0, 0, ancho, 1e6), Qt::TextWordWrap, texto).height();
}

PedidoItemsLista::PedidoItemsLista(std::vector<Fila> filas, std::function<void(const QString&)> alAlternar,
                                   std::function<void(const domain::DetalleVenta&)> alCancelarLinea, QWidget* parent)
    : QWidget(parent), _filas(std::move(filas)), _alAlternar(std::move(alAlternar)),
      _alCancelarLinea(std::move(alCancelarLinea)), _cantidad(core::AppFonts::font(14, FontWeight::bold)),
      _titulo(core::AppFonts::font(14, FontWeight::semiBold)), _extra(core::AppFonts::font(12, FontWeight::bold)),
      _opciones(core::AppFonts::font(12, FontWeight::regular)),
      _nota(italica(core::AppFonts::font(12, FontWeight::medium))),
      _costo(core::AppFonts::font(12, FontWeight::regular)), _markup(core::AppFonts::font(12, FontWeight::bold)),
      _monto(core::AppFonts::font(14, FontWeight::bold)) {
    setObjectName(QStringLiteral("pedidoItemsLista"));
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts call heightForWidth only when the policy says so; without it wrapped titles would
    // not make the list taller.
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    // Delivers move events with no button held, which the hand cursor needs.
    setMouseTracking(true);
    // With no box and no cancel button there is nothing to activate, so Tab skips the list.
    const bool conAcciones = std::any_of(_filas.begin(), _filas.end(),
                                         [](const Fila& f) { return f.marca == Marca::casilla || f.cancelable; });
    setFocusPolicy(conAcciones ? Qt::StrongFocus : Qt::NoFocus);
}

// Takes the mark and quantity from the left and the button and amount from the right; the texts
// stack in the column left between. For a cancelable row 320 wide with an amount measuring 60, the
// left part ends at 36, the amount takes 64, the right limit falls to 216 and the column is 180.
PedidoItemsLista::Disposicion PedidoItemsLista::disponer(int ancho) const {
    Disposicion d;
    d.ancho = ancho;
    d.cajas.reserve(_filas.size());
    qreal y = 0;
    for (const Fila& f : _filas) {
        Caja c;
        const qreal arriba = y + kMargenFila;
        qreal x = 0;
        if (f.marca != Marca::ninguna) {
            c.marca = QRectF(x, arriba, kMarca, kMarca);
            x += kMarca + kEspacio;
        }
        c.cantidad = QRectF(x, arriba, kCantidad, _cantidad.metricas.height());
        x += kCantidad + kEspacio;
        qreal derecha = ancho;
        if (f.cancelable) {
            c.cancelar = QRectF(derecha - kBotonCancelar, arriba, kBotonCancelar, kBotonCancelar);
            derecha -= kBotonCancelar + kEspacio;
        }
        // Painted right-aligned: a little room to spare.
        const qreal anchoMonto = std::ceil(_monto.ancho(f.monto) * 1.02) + 2;
        c.monto = QRectF(derecha - anchoMonto, arriba, anchoMonto, _monto.metricas.height());
        derecha -= anchoMonto + kEspacio;
        // The floor of 40 keeps the wrapping width positive in a very narrow widget; the note,
        // indented by 20, still has 20.
        const qreal columna = std::max<qreal>(derecha - x, 40);

        qreal fin = arriba;
        // Places one text under the previous one and moves `fin` to its bottom, so the order of
        // the calls is the order on screen. The gap goes only between texts: a title 18 tall
        // covers 0 to 18 and the next text starts at 20.
        const auto bloque = [&](const Medida& m, const QString& texto, bool ajustar, qreal sangria = 0) {
            if (fin > arriba) {
                fin += kEntreTextos;
            }
            const qreal w = columna - sangria;
            const QRectF r(x + sangria, fin, w, ajustar ? m.alto(texto, w) : m.metricas.height());
            fin += r.height();
            return r;
        };
        c.titulo = bloque(_titulo, f.titulo, true);
        if (f.extra) {
            c.extra = bloque(_extra, *f.extra, false);
        }
        if (!f.opciones.isEmpty()) {
            c.opciones = bloque(_opciones, f.opciones, true);
        }
        if (!f.nota.isEmpty()) {
            c.nota = bloque(_nota, f.nota, true, kIconoNota + 4);
            c.iconoNota = QRectF(x, c.nota.top(), kIconoNota, kIconoNota);
        }
        if (f.costoOriginal) {
            c.costo = bloque(_costo, *f.costoOriginal, false);
        }
        if (f.markup) {
            c.markup = bloque(_markup, *f.markup, false);
        }
        // The tallest part sets the height, and absent parts count as 0: a title 18 tall beside a
        // cancel button of 24 gives 24, plus 8 of margins, 32.
        const qreal contenido =
            std::max({fin - arriba, c.cantidad.height(), c.monto.height(), c.marca.height(), c.cancelar.height()});
        c.fila = QRectF(0, y, ancho, contenido + 2 * kMargenFila);
        if (f.cancelable) {
            // As wide as a finger, kept inside the row (the button stands at its right end).
            QRectF alrededor(c.cancelar.center() - QPointF(kToque / 2, kToque / 2), QSizeF(kToque, kToque));
            alrededor.moveRight(std::min<qreal>(alrededor.right(), ancho));
            // At width 320 the square would span 286 to 330 and is moved to 276 to 320. It may
            // reach only half the gap above and below, so neighbouring rows' areas cannot overlap;
            // in a row 32 tall it is cut from 44 to 40.
            c.toqueCancelar = alrededor.intersected(c.fila.adjusted(0, -kEntreFilas / 2, 0, kEntreFilas / 2));
        }
        y = c.fila.bottom() + kEntreFilas;
        d.cajas.push_back(c);
    }
    // The gap after the last row is left out, and an empty list has height 0.
    d.alto = d.cajas.empty() ? 0 : d.cajas.back().fila.bottom();
    return d;
}

const PedidoItemsLista::Disposicion& PedidoItemsLista::disposicion() const {
    // Width is the only key of this cache and of `_altos`: code that changed `_filas` or a font
    // would have to clear both.
    if (_disposicion.ancho != width()) {
        _disposicion = disponer(width());
    }
    return _disposicion;
}

int PedidoItemsLista::heightForWidth(int ancho) const {
    if (const auto it = _altos.constFind(ancho); it != _altos.constEnd()) {
        return *it;
    }
    // Another width is measured without replacing the kept layout, which must go on matching the
    // real width. Rounding up keeps the last row from being cut.
    const int alto = int(std::ceil(ancho == _disposicion.ancho ? _disposicion.alto : disponer(ancho).alto));
    _altos.insert(ancho, alto);
    return alto;
}

QSize PedidoItemsLista::sizeHint() const {
    // Before the first layout there is no width yet, so 320 stands in to give a usable height.
    const int ancho = width() > 0 ? width() : 320;
    return {ancho, heightForWidth(ancho)};
}

QSize PedidoItemsLista::minimumSizeHint() const {
    return {160, 0};
}

std::optional<int> PedidoItemsLista::indiceDe(const QString& idDetalle) const {
    for (size_t i = 0; i < _filas.size(); ++i) {
        if (_filas[i].linea.idDetalle == idDetalle) {
            return int(i);
        }
    }
    return std::nullopt;
}

std::optional<QRect> PedidoItemsLista::zonaFila(const QString& idDetalle) const {
    const auto i = indiceDe(idDetalle);
    // Rounded outwards to whole pixels, so the result covers the full row.
    return i ? std::optional(disposicion().cajas[size_t(*i)].fila.toAlignedRect()) : std::nullopt;
}

std::optional<QRect> PedidoItemsLista::zonaCasilla(const QString& idDetalle) const {
    const auto i = indiceDe(idDetalle);
    if (!i || _filas[size_t(*i)].marca != Marca::casilla) {
        return std::nullopt;
    }
    return disposicion().cajas[size_t(*i)].marca.toAlignedRect();
}

std::optional<QRect> PedidoItemsLista::zonaCancelar(const QString& idDetalle) const {
    const auto i = indiceDe(idDetalle);
    if (!i || !_filas[size_t(*i)].cancelable) {
        return std::nullopt;
    }
    return disposicion().cajas[size_t(*i)].toqueCancelar.toAlignedRect();
}

// The cancel area is tested first because it lies over its row and reaches into the gaps around
// it. A point on a row without a box returns that row's index with Zona::ninguna, so callers must
// look at the zone and not just the index.
PedidoItemsLista::Toque PedidoItemsLista::toqueEn(const QPointF& punto) const {
    const auto& cajas = disposicion().cajas;
    for (size_t i = 0; i < cajas.size(); ++i) {
        const Fila& f = _filas[i];
        if (f.cancelable && cajas[i].toqueCancelar.contains(punto)) {
            return {int(i), Zona::cancelar};
        }
        if (cajas[i].fila.contains(punto)) {
            return {int(i), f.marca == Marca::casilla ? Zona::fila : Zona::ninguna};
        }
    }
    return {};
}

// Accepts an index out of range, such as the -1 of "no row in focus", so callers need no check of
// their own.
bool PedidoItemsLista::accionable(int fila) const {
    return fila >= 0 && size_t(fila) < _filas.size() &&
           (_filas[size_t(fila)].marca == Marca::casilla || _filas[size_t(fila)].cancelable);
}

void PedidoItemsLista::accionar(int fila) {
    if (!accionable(fila)) {
        return;
    }
    const Fila& f = _filas[size_t(fila)];
    // The screen rebuilds its cards from these calls: nothing of this widget is used after them.
    if (f.marca == Marca::casilla) {
        // The callback and its argument are copied to the stack: if the call destroys this widget,
        // the members they came from go with it while the callback is still running.
        if (const auto alternar = _alAlternar) {
            alternar(QString(f.linea.idDetalle));
        }
    } else if (const auto cancelar = _alCancelarLinea) {
        cancelar(domain::DetalleVenta(f.linea));
    }
}

bool PedidoItemsLista::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(event);
        const Toque t = toqueEn(ayuda->pos());
        if (t.zona == Zona::cancelar) {
            // The rectangle makes Qt hide the tip once the pointer leaves the button's area.
            QToolTip::showText(ayuda->globalPos(), QStringLiteral("Cancelar producto"), this,
                               disposicion().cajas[size_t(t.fila)].toqueCancelar.toAlignedRect());
        } else {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer it to the parent, which may have a tip of its own.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void PedidoItemsLista::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& cajas = disposicion().cajas;
    const QRectF expuesta = event->rect();
    // Rows are in order: only those in the exposed band are painted.
    auto it = std::lower_bound(cajas.begin(), cajas.end(), expuesta.top(),
                               [](const Caja& c, qreal arriba) { return c.fila.bottom() < arriba; });
    for (; it != cajas.end() && it->fila.top() <= expuesta.bottom(); ++it) {
        const int i = int(it - cajas.begin());
        // The ring appears only while focus is being driven from the keyboard, not after a click.
        pintarFila(p, _filas[size_t(i)], *it, hasFocus() && _focoTeclado && i == _foco);
    }
}

void PedidoItemsLista::pintarFila(QPainter& p, const Fila& f, const Caja& c, bool enFoco) const {
    if (f.marca == Marca::casilla) {
        // Inset by 1 so the 1.5 wide border is not drawn outside the mark's box.
        const QRectF caja = c.marca.adjusted(1, 1, -1, -1);
        p.setPen(QPen(f.seleccionada ? core::brand::success : core::brand::neutralBorder, 1.5));
        p.setBrush(f.seleccionada ? core::brand::success : theme::color(theme::Rol::superficie));
        p.drawRoundedRect(caja, 3, 3);
        if (f.seleccionada) {
            core::MaterialIcon("check").paint(p, caja.adjusted(2, 2, -2, -2), theme::color(theme::Rol::textoInverso));
        }
    } else if (f.marca == Marca::pagada) {
        core::MaterialIcon("check_circle").paint(p, c.marca.adjusted(1, 1, -1, -1), core::brand::success);
    }
    escribir(p, c.cantidad, f.cantidad, _cantidad.fuente, core::brand::text, false);
    escribir(p, c.titulo, f.titulo, _titulo.fuente, core::brand::text, true);
    if (f.extra) {
        escribir(p, c.extra, *f.extra, _extra.fuente, azulOscuro(), false);
    }
    escribir(p, c.opciones, f.opciones, _opciones.fuente, core::brand::textSecondary, true);
    if (!f.nota.isEmpty()) {
        core::MaterialIcon("edit_note").paint(p, c.iconoNota, core::brand::warning);
        escribir(p, c.nota, f.nota, _nota.fuente, core::brand::warning, true);
    }
    if (f.costoOriginal) {
        escribir(p, c.costo, *f.costoOriginal, _costo.fuente, core::brand::textSecondary, false);
    }
    if (f.markup) {
        escribir(p, c.markup, *f.markup, _markup.fuente, azulOscuro(), false);
    }
    escribir(p, c.monto, f.monto, _monto.fuente, core::brand::text, false, Qt::AlignRight | Qt::AlignTop);
    if (f.cancelable) {
        core::MaterialIcon("remove_circle_outline").paint(p, c.cancelar.adjusted(3, 3, -3, -3), core::brand::danger);
    }
    if (enFoco) {
        // Follows the same preference as accionar, so the ring surrounds what the key will
        // activate.
        const QRectF objetivo = f.marca == Marca::casilla ? c.marca : c.cancelar;
        p.setPen(QPen(core::brand::primary, 2));
        // The box above leaves its brush set; without this the ring would be filled and cover the
        // tick.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(objetivo.adjusted(-2, -2, 2, 2), 5, 5);
    }
}

void PedidoItemsLista::mousePressEvent(QMouseEvent* event) {
    _focoTeclado = false;
    // Only remembered here; the action waits for the release. Any other button stores an empty
    // Toque, so its release does nothing.
    _presionado = event->button() == Qt::LeftButton ? toqueEn(event->position()) : Toque{};
    if (_presionado.zona == Zona::ninguna) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
}

void PedidoItemsLista::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before anything else, so no press is left pending whichever way the handler ends.
    const Toque antes = std::exchange(_presionado, Toque{});
    if (event->button() != Qt::LeftButton || antes.zona == Zona::ninguna) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Toque ahora = toqueEn(event->position());
    event->accept();
    // The release must fall on the same row and zone as the press, so dragging away before letting
    // go abandons the action. `_foco` is set first because the widget may be gone after accionar.
    if (ahora.fila == antes.fila && ahora.zona == antes.zona) {
        _foco = ahora.fila;
        accionar(ahora.fila);
    }
}

void PedidoItemsLista::mouseMoveEvent(QMouseEvent* event) {
    const bool mano = toqueEn(event->position()).zona != Zona::ninguna;
    // The cursor is touched only when the pointer enters or leaves an active zone, not at each
    // move.
    if (mano != _manoPuesta) {
        _manoPuesta = mano;
        if (mano) {
            setCursor(Qt::PointingHandCursor);
        } else {
            unsetCursor();
        }
    }
    QWidget::mouseMoveEvent(event);
}

// Looks for the next actionable row in the direction of `paso`, without wrapping round; if there
// is none, the focus stays. With rows 0 and 3 actionable, a step of 1 goes from 0 to 3, and from
// -1 the search starts at row 0.
void PedidoItemsLista::moverFoco(int paso) {
    const int n = int(_filas.size());
    for (int i = _foco + paso; i >= 0 && i < n; i += paso) {
        if (accionable(i)) {
            _foco = i;
            const Caja& c = disposicion().cajas[size_t(i)];
            // Inside a scrolling column, the row in focus scrolls into view.
            for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(w); area != nullptr && area->widget() != nullptr) {
                    const QPoint centro = mapTo(area->widget(), c.fila.center().toPoint());
                    // The margin is taken around the row's centre, so half the height plus 8 shows
                    // the whole row with some air: 28 for a row 40 tall. The break limits this to
                    // the nearest scroll area.
                    area->ensureVisible(centro.x(), centro.y(), 0, int(c.fila.height() / 2) + 8);
                    break;
                }
            }
            update();
            return;
        }
    }
}

void PedidoItemsLista::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
        // Consumed even at the first or last row, so the arrow does not pass to a scrolling
        // parent.
        _focoTeclado = true;
        moverFoco(1);
        return;
    case Qt::Key_Up:
        _focoTeclado = true;
        moverFoco(-1);
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (accionable(_foco)) {
            // Returns at once, since falling through to the base handler would use a widget the
            // callback may have destroyed.
            accionar(_foco);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void PedidoItemsLista::focusInEvent(QFocusEvent* event) {
    // Other reasons leave the flag as it was, so coming back from another window keeps the ring if
    // it was showing.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        _focoTeclado = true;
    }
    if (!accionable(_foco)) {
        // Going back to -1 makes the search start at the first row; with none actionable, `_foco`
        // stays -1.
        _foco = -1;
        moverFoco(1);
    }
    update();
    QWidget::focusInEvent(event);
}

void PedidoItemsLista::focusOutEvent(QFocusEvent* event) {
    // The ring depends on hasFocus(), so it must be repainted away. `_foco` is kept, and returning
    // lands on the same row.
    update();
    QWidget::focusOutEvent(event);
}

} // namespace korvel::ui
