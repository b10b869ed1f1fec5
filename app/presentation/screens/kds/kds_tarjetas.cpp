/*
 * Holds the ticket rows and draws them as cards for three faces: phone, active tablet and tablet
 * history. The model replaces its whole list at each update, but can keep the place of a departed
 * card as an empty slot for a short while so that the others do not move at once. The delegate
 * computes a card's rectangles in geometria, and sizing, painting and hit testing all use that
 * result, so what is drawn and what reacts to a tap stay aligned. Taps leave as signals carrying
 * the ticket; the delegate itself changes no ticket.
 */
#include "app/presentation/screens/kds/kds_tarjetas.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/kds/kds_controlador.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStyleHints>
#include <QTimer>

namespace korvel::ui {

using domain::ItemKds;
using domain::KdsStation;
using domain::TicketKds;

namespace {

const QColor kVerde = theme::color(theme::Rol::exito);
const QColor kRojo = theme::color(theme::Rol::peligro);
const QColor kAmbar = theme::color(theme::Rol::aviso);
const QColor kGris = theme::color(theme::Rol::textoTenue);
const QColor kAzulFolio = theme::color(theme::Rol::primario);

// Shared card measures in logical pixels. geometria turns them into rectangles; changing one moves
// the drawing and the tap area together.
constexpr qreal kPad = 12;
constexpr qreal kCabeceraTableta = 70;
constexpr qreal kCabeceraTelefono = 62;
constexpr qreal kBanner = 30;
constexpr qreal kBoton = 46;

QFont fuente(double px, core::FontWeight peso = core::FontWeight::regular, bool italica = false) {
    QFont f = core::AppFonts::font(px, peso);
    f.setItalic(italica);
    return f;
}

// Measuring in altoLinea and drawing in pintarLinea both take the text from here, so they wrap the
// same string.
QString opcionesDe(const ItemKds& item) {
    return item.opciones.join(QStringLiteral(" · "));
}

// A radius of half the height gives fully round ends. The painter's pen, brush and font are left
// changed, so callers set their own before drawing on.
void pastilla(QPainter& p, const QRectF& r, const QColor& fondo, const QColor& texto, const QString& t,
              const QFont& f) {
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(texto);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, t);
}

// The right edge is fixed and the pill grows leftwards, with 8 pixels of air on each side of the
// text. A text 60 wide with derecha = 300 gives a width of 76 starting at 224.
QRectF pastillaDerecha(const QFontMetricsF& fm, const QString& t, qreal derecha, qreal y, qreal alto) {
    const qreal ancho = fm.horizontalAdvance(t) + 16;
    return QRectF(derecha - ancho, y, ancho, alto);
}

} // namespace

// Single shot, because one timeout releases all held slots together.
KdsTicketsModel::KdsTicketsModel(QObject* parent) : QAbstractListModel(parent), _soltar(new QTimer(this)) {
    _soltar->setSingleShot(true);
    connect(_soltar, &QTimer::timeout, this, &KdsTicketsModel::soltar);
}

// With retenerSalidas, a card that disappears leaves an empty slot until the timer fires. Showing
// A, B, C and receiving A, C gives A, an empty slot, C; on release it becomes A, C. Since the wait
// is the double-click interval, the second click of a double click lands on the slot and not on
// the card that would have moved up. Without the flag the new list is shown at once and any
// pending one is dropped.
void KdsTicketsModel::setTickets(std::vector<TicketKds> tickets, bool retenerSalidas) {
    if (!retenerSalidas) {
        _soltar->stop();
        _pendiente.reset();
        mostrar(std::move(tickets), {});
        return;
    }
    QSet<QString> llegan;
    for (const auto& t : tickets) {
        llegan.insert(t.key);
    }
    // The rows that leave, in order: a slot already held, or a card whose ticket is gone.
    std::vector<std::size_t> salen;
    for (std::size_t i = 0; i < _tickets.size(); ++i) {
        // A held slot stays until the release even if its ticket comes back meanwhile; the
        // returned ticket then appears at its place in the new list.
        if (_huecos[i] || !llegan.contains(_tickets[i].key)) {
            salen.push_back(i);
        }
    }
    if (salen.empty()) {
        _soltar->stop();
        _pendiente.reset();
        mostrar(std::move(tickets), {});
        return;
    }
    // A copy, because the plain list is still needed as the pending one to show after the release.
    std::vector<TicketKds> filas = tickets;
    std::vector<bool> huecos(filas.size(), false);
    // salen is in ascending order, so each insertion puts a row back at its old index with the
    // earlier ones already in place. The minimum covers a list that has become shorter: old index
    // 5 with only 3 rows goes to the end, at 3. Both vectors receive the same insertion so that
    // their indexes keep matching.
    for (const std::size_t i : salen) {
        const auto donde = static_cast<std::ptrdiff_t>(std::min(i, filas.size()));
        filas.insert(filas.begin() + donde, _tickets[i]);
        huecos.insert(huecos.begin() + donde, true);
    }
    // Only the first departure starts the timer. Later updates replace the pending list but do not
    // extend the wait, so a steady flow of changes cannot keep slots open forever.
    const bool empezaba = !_pendiente.has_value();
    _pendiente = std::move(tickets);
    mostrar(std::move(filas), std::move(huecos));
    if (empezaba) {
        _soltar->start(std::max(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    }
}

// _pendiente is emptied before the rows are shown, because the reset signals run connected code
// straight away and that code must see the hold as finished.
void KdsTicketsModel::soltar() {
    if (auto pendiente = std::exchange(_pendiente, std::nullopt)) {
        mostrar(std::move(*pendiente), {});
    }
}

// Every change of rows passes through here as a full reset, which invalidates pointers obtained
// from ticket or retenido. The resize fills in false for callers that pass no slots, keeping one
// flag per row.
void KdsTicketsModel::mostrar(std::vector<TicketKds> tickets, std::vector<bool> huecos) {
    beginResetModel();
    _tickets = std::move(tickets);
    _huecos = std::move(huecos);
    _huecos.resize(_tickets.size(), false);
    endResetModel();
}

// Null for an empty slot as well as for a row out of range; painting, data and taps use this one,
// so a slot shows nothing and reacts to nothing.
const TicketKds* KdsTicketsModel::ticket(int fila) const {
    const auto* t = retenido(fila);
    return t != nullptr && !_huecos[static_cast<std::size_t>(fila)] ? t : nullptr;
}

// Also returns the ticket of an empty slot, which sizeHint needs to keep the gap as large as the
// card was.
const TicketKds* KdsTicketsModel::retenido(int fila) const {
    return fila >= 0 && fila < static_cast<int>(_tickets.size()) ? &_tickets[static_cast<std::size_t>(fila)] : nullptr;
}

// A flat list: rows have no children, so a valid parent yields zero.
int KdsTicketsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_tickets.size());
}

// The folio doubles as the accessible name, since the card is painted and offers no text of its
// own to assistive tools.
QVariant KdsTicketsModel::data(const QModelIndex& index, int role) const {
    const auto* t = ticket(index.row());
    if (t == nullptr) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return t->folio;
    }
    return {};
}

KdsCardDelegate::KdsCardDelegate(Cara cara, KdsControlador* controlador, QObject* parent)
    : QStyledItemDelegate(parent), _cara(cara), _controlador(controlador) {}

// The phone uses the view the screen last set through setVistaTelefono; the tablet faces follow
// the controller, with the kitchen as the fallback without one.
KdsStation KdsCardDelegate::lado() const {
    if (_cara == Cara::telefono) {
        return _vista;
    }
    return _controlador ? _controlador->lado() : KdsStation::cocina;
}

// A missing moduloImpresoras callable counts as the module being on. The phone additionally
// withdraws the button once all items are prepared.
bool KdsCardDelegate::reimprimirOfrecido(const TicketKds& ticket) const {
    if (!_controlador || _controlador->visor().soloLectura || _cara == Cara::tabletaHistorial) {
        return false;
    }
    const auto& s = _controlador->servicios();
    const bool modulo = !s.moduloImpresoras || s.moduloImpresoras();
    if (_cara == Cara::telefono) {
        return modulo && !ticket.todosPreparados();
    }
    return modulo;
}

// The history face answers before the viewer is considered, as its button returns a ticket instead
// of advancing it. On the phone the button goes away once the card is done for its view: prepared
// for the kitchen, delivered for the hand-over.
bool KdsCardDelegate::conBoton(const TicketKds& ticket) const {
    if (_cara == Cara::tabletaHistorial) {
        return true;
    }
    if (!_controlador || _controlador->visor().soloLectura) {
        return false;
    }
    if (_cara == Cara::tabletaActiva) {
        return true;
    }
    return lado() == KdsStation::cocina ? !ticket.todosPreparados() : !ticket.entregado;
}

// On the active tablet the packing label warns when items are still unprepared, and paint turns
// the button amber in the same case. The phone shortens the kitchen label for a cook.
QString KdsCardDelegate::textoBoton(const TicketKds& ticket) const {
    const bool repartidor = kds::esEntregaRepartidor(ticket);
    if (_cara == Cara::tabletaHistorial) {
        return lado() == KdsStation::empaque ? QStringLiteral("Devolver a Empaque")
                                             : QStringLiteral("Devolver a Cocina");
    }
    if (_cara == Cara::tabletaActiva) {
        if (lado() == KdsStation::cocina) {
            return QStringLiteral("Listo para Empaque");
        }
        if (!ticket.todosPreparados()) {
            return QStringLiteral("Forzar Completado (Faltan Items)");
        }
        return repartidor ? QStringLiteral("Entregar a Repartidor") : QStringLiteral("Completar y Entregar");
    }
    if (lado() == KdsStation::cocina) {
        return _controlador && _controlador->visor().cocinero ? QStringLiteral("Listo")
                                                              : QStringLiteral("Listo para Empaque");
    }
    return repartidor ? QStringLiteral("Entregar a Repartidor") : QStringLiteral("Entregar Pedido");
}

// The active tablet shows the controller's own marks, which can differ from the prepared state
// stored in the item; the other faces show the stored state.
bool KdsCardDelegate::lineaMarcada(const TicketKds& ticket, const ItemKds& item) const {
    if (_cara == Cara::tabletaActiva && _controlador) {
        return _controlador->marcado(ticket.key, item.id);
    }
    return item.preparado;
}

// Has to mirror pintarLinea: same fonts, same widths and the same conditions for each optional
// row. If one changes alone, texts overlap or leave gaps. For example, a title 19 high and one
// line of options 15 high give 19 + 15 + 2 = 36, plus 14 of padding, so 50.
qreal KdsCardDelegate::altoLinea(const TicketKds& ticket, const ItemKds& item, qreal ancho) const {
    const qreal texto = ancho - 34;
    const auto estacion = _controlador ? kds::textoEstacion(_controlador->visor().filtro, item) : std::nullopt;
    const QString titulo =
        _cara == Cara::telefono ? kds::tituloConTextoEstacion(item, estacion) : kds::kdsItemTitle(item);
    // 80 pixels on the right are kept free for the cancelled or extra pill. The height of 1000 is
    // just a generous limit for wrapping.
    qreal alto = QFontMetricsF(fuente(14, core::FontWeight::semiBold))
                     .boundingRect(QRectF(0, 0, texto - 80, 1000), Qt::TextWordWrap, titulo)
                     .height();
    const QFontMetricsF chica(fuente(12));
    if (_cara == Cara::telefono && estacion) {
        alto += chica.height() + 2;
    }
    if (!item.opciones.isEmpty()) {
        alto += chica.boundingRect(QRectF(0, 0, texto, 1000), Qt::TextWordWrap, opcionesDe(item)).height() + 2;
    }
    if (item.notas && !item.notas->isEmpty() && _cara != Cara::tabletaHistorial) {
        alto += chica.boundingRect(QRectF(0, 0, texto - 18, 1000), Qt::TextWordWrap, *item.notas).height() + 2;
    }
    Q_UNUSED(ticket);
    // The floor of 20 is the height of the mark, so a very short text cannot make the line smaller
    // than its box.
    return std::max<qreal>(alto, 20) + 14;
}

// Rectangles are laid out from top to bottom with y as the running edge. Optional parts stay unset
// when the card does not offer them, which is how paint and editorEvent know to skip them.
GeometriaTarjeta KdsCardDelegate::geometria(const TicketKds& ticket, const QRectF& area) const {
    GeometriaTarjeta g;
    // One pixel on each side leaves room for the border, which is stroked along this edge.
    g.tarjeta = area.adjusted(1, 1, -1, -1);
    const qreal x = g.tarjeta.left();
    const qreal ancho = g.tarjeta.width();
    qreal y = g.tarjeta.top();
    const bool telefono = _cara == Cara::telefono;
    const qreal cabecera = telefono ? kCabeceraTelefono : (_cara == Cara::tabletaHistorial ? 58 : kCabeceraTableta);
    g.cabecera = QRectF(x, y, ancho, cabecera);
    if (reimprimirOfrecido(ticket)) {
        // Placed to the left of the minutes. On a phone card 300 wide starting at 0, the circle
        // runs from 300 - 12 - 120 = 168 to 196, and the minutes area starts at 208.
        g.reimprimir = QRectF(x + ancho - kPad - (telefono ? 120 : 116), y + (telefono ? 12 : 35), 28, 28);
    }
    y += cabecera;
    if (ticket.agendadoPara) {
        g.banner =
            QRectF(x + (telefono ? kPad : 0), y + (telefono ? 0 : 0), ancho - (telefono ? 2 * kPad : 0), kBanner);
        y += kBanner + 4;
    }
    const qreal anchoLinea = ancho - 2 * kPad;
    // One rectangle per item, cancelled ones included, so that an index into lineas is also an
    // index into ticket.items.
    for (const auto& item : ticket.items) {
        const qreal h = altoLinea(ticket, item, anchoLinea);
        g.lineas.emplace_back(x + kPad, y, anchoLinea, h);
        y += h;
    }
    y += 6;
    if (conBoton(ticket)) {
        const qreal h = _cara == Cara::tabletaHistorial ? 40 : kBoton;
        // Phone cards are as tall as their content, so the button follows the lines. Tablet cards
        // have a height given by the view, so it sits at the bottom unless the lines reach further
        // down: with the bottom at 500 it starts at 500 - 46 - 12 = 442.
        const qreal top = telefono ? y : std::max(y, g.tarjeta.bottom() - h - kPad);
        g.boton = QRectF(x + kPad, top, ancho - 2 * kPad, h);
        y = top + h + kPad;
    } else {
        y += kPad;
    }
    // The 2 gives back the pixel taken from the area at the top and at the bottom.
    g.alto = y - g.tarjeta.top() + 2;
    return g;
}

// Phone cards take the viewport's width and the height their content needs; tablet cards have a
// fixed width and take their height from the viewport.
QSize KdsCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const KdsTicketsModel*>(index.model());
    const auto* t = model ? model->retenido(index.row()) : nullptr; // an empty slot keeps its card's size
    if (t == nullptr) {
        return {};
    }
    if (_cara == Cara::telefono) {
        const int ancho = option.widget ? qobject_cast<const QAbstractItemView*>(option.widget)->viewport()->width()
                                        : option.rect.width();
        // The width has to be known before the height, as it decides where texts wrap. The area's
        // height of 10000 has no effect on the result, because a phone card's button is not tied
        // to the bottom.
        const auto g = geometria(*t, QRectF(0, 0, std::max(ancho - 2, 200), 10000));
        // A viewport of 360 gives a width of 358; a computed height of 200.4 rounds up to 201 and
        // becomes 211 with the extra 10.
        return QSize(std::max(ancho - 2, 200), static_cast<int>(std::ceil(g.alto)) + 10);
    }
    const auto* vista = option.widget ? qobject_cast<const QAbstractItemView*>(option.widget) : nullptr;
    const int alto = vista ? vista->viewport()->height() - 24 : 480;
    // Without a view the height is 480, and in a very low window it does not fall below 260.
    return QSize(kAnchoTableta, std::max(alto, 260));
}

// Draws one item inside the rectangle that altoLinea measured for it, moving down from title to
// station name, options and notes.
void KdsCardDelegate::pintarLinea(QPainter& p, const TicketKds& ticket, const ItemKds& item, const QRectF& r) const {
    const QColor tono = kds::colorTono(ticket.tipoEntrega);
    const bool marcada = lineaMarcada(ticket, item);
    const bool soloLectura = !_controlador || _controlador->visor().soloLectura;
    const bool historial = _cara == Cara::tabletaHistorial;
    const bool telefono = _cara == Cara::telefono;
    const auto estacion =
        telefono && _controlador ? kds::textoEstacion(_controlador->visor().filtro, item) : std::nullopt;

    // Only the active tablet tints its lines. Cancellation is tested first, so a cancelled item
    // that is also marked shows red.
    if (!telefono && !historial) {
        if (item.cancelado) {
            p.fillRect(r.adjusted(-4, 1, 4, -1), theme::color(theme::Rol::peligro, 20));
        } else if (marcada) {
            QColor fondo = tono;
            fondo.setAlpha(0x1A);
            p.fillRect(r.adjusted(-4, 1, 4, -1), fondo);
        }
    }
    // The mark: a box on the tablet, a status icon on the phone (none for read-only viewers there).
    const QRectF caja(r.left(), r.top() + 7, 20, 20);
    if (historial) {
        core::MaterialIcon("check").paint(p, caja, kGris);
    } else if (telefono) {
        if (!soloLectura) {
            const QColor c = item.cancelado ? kRojo : (item.preparado ? kVerde : kGris);
            core::MaterialIcon icono = item.cancelado ? core::MaterialIcon("cancel")
                                                      : (item.preparado ? core::MaterialIcon("check_circle")
                                                                        : core::MaterialIcon("radio_button_unchecked"));
            icono.paint(p, caja, c);
        }
    } else {
        p.setPen(QPen(item.cancelado ? kRojo : (marcada ? tono : kGris), 2));
        p.setBrush(item.cancelado ? kRojo : (marcada ? tono : theme::color(theme::Rol::superficie)));
        p.drawRoundedRect(caja.adjusted(1, 1, -1, -1), 4, 4);
        if (item.cancelado) {
            core::MaterialIcon("close").paint(p, caja.adjusted(2, 2, -2, -2), theme::color(theme::Rol::textoInverso));
        } else if (marcada) {
            core::MaterialIcon("check").paint(p, caja.adjusted(2, 2, -2, -2), theme::color(theme::Rol::textoInverso));
        }
    }

    // 20 for the mark plus 10 of space; the width loses 34 so that 4 pixels stay free on the
    // right.
    const qreal izquierda = r.left() + 30;
    const qreal ancho = r.width() - 34;
    QFont titulo = fuente(14, core::FontWeight::semiBold);
    QColor colorTitulo = core::brand::text;
    // Cancelled items are struck through on every face. Otherwise the phone goes by the prepared
    // state and the active tablet by the mark, while history lines are greyed but not struck.
    const bool tachada = item.cancelado || (telefono ? item.preparado : (marcada && !historial));
    if (item.cancelado) {
        colorTitulo = kRojo;
    } else if (tachada || historial) {
        colorTitulo = kGris;
    }
    titulo.setStrikeOut(tachada);
    p.setFont(titulo);
    p.setPen(colorTitulo);
    const QString texto = telefono ? kds::tituloConTextoEstacion(item, estacion) : kds::kdsItemTitle(item);
    const QRectF areaTitulo(izquierda, r.top() + 7, ancho - 80, r.height());
    // The space really used by the wrapped title, not the area offered, decides where the next row
    // starts.
    const QRectF usado = p.boundingRect(areaTitulo, Qt::TextWordWrap, texto);
    p.drawText(areaTitulo, Qt::TextWordWrap, texto);

    const QFont chica = fuente(10, core::FontWeight::bold);
    const QFontMetricsF fm(chica);
    // Cancelled wins over extra, so a line carries one pill at most. The extra pill disappears
    // once the item is prepared or marked.
    if (item.cancelado) {
        pastilla(p, pastillaDerecha(fm, QStringLiteral("CANCELADO"), r.right(), r.top() + 8, 18), kRojo,
                 theme::color(theme::Rol::superficie), QStringLiteral("CANCELADO"), chica);
    } else if (item.esAgregado && !(telefono ? item.preparado : marcada) && !historial) {
        pastilla(p, pastillaDerecha(fm, QStringLiteral("EXTRA"), r.right(), r.top() + 8, 18), kAmbar,
                 theme::color(theme::Rol::superficie), QStringLiteral("EXTRA"), chica);
    }

    qreal y = usado.bottom() + 2;
    const QFont pequena = fuente(12);
    const QFontMetricsF fp(pequena);
    // estacion is set only on the phone, where the title carries the station's text; this row then
    // adds the item's own name. altoLinea reserves the space under the same condition.
    if (estacion) {
        p.setFont(fuente(12, core::FontWeight::regular, true));
        p.setPen(kGris);
        p.drawText(QRectF(izquierda, y, ancho, fp.height()), Qt::AlignLeft, QStringLiteral("Catálogo: ") + item.nombre);
        y += fp.height() + 2;
    }
    if (!item.opciones.isEmpty()) {
        QFont f = pequena;
        f.setStrikeOut(tachada && !item.cancelado && !telefono);
        p.setFont(f);
        p.setPen(core::brand::textSecondary);
        const QRectF area(izquierda, y, ancho, 1000);
        const QRectF u = p.boundingRect(area, Qt::TextWordWrap, opcionesDe(item));
        p.drawText(area, Qt::TextWordWrap, opcionesDe(item));
        y = u.bottom() + 2;
    }
    // Notes are left out of the history, as in altoLinea. The 18 pixels of indent hold the icon
    // and its gap.
    if (item.notas && !item.notas->isEmpty() && !historial) {
        core::MaterialIcon("sticky_note_2").paint(p, QRectF(izquierda, y + 1, 14, 14), kAmbar);
        p.setFont(fuente(12, core::FontWeight::regular, true));
        p.setPen(theme::color(theme::Rol::avisoTexto));
        p.drawText(QRectF(izquierda + 18, y, ancho - 18, 1000), Qt::TextWordWrap, *item.notas);
    }
}

// An empty slot returns here without drawing, so the gap shows the list's background. Everything
// else is painted inside save and restore, because the view uses the same painter for the next
// card.
void KdsCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const KdsTicketsModel*>(index.model());
    const auto* t = model ? model->ticket(index.row()) : nullptr;
    if (t == nullptr || !_controlador) {
        return;
    }
    const TicketKds& ticket = *t;
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto g = geometria(ticket, option.rect);
    const QColor tono = kds::colorTono(ticket.tipoEntrega);
    const auto ahora = _controlador->ahora();
    const qint64 minutos = kds::minutosDesde(ticket.createdAt, ahora);
    const bool demorado = kds::esDemorado(minutos, _controlador->demanda());
    const bool todos = ticket.todosPreparados();
    // Ready to pack exists only in the packing view; it outranks being late in the border, the
    // minutes' colour and the label.
    const bool listoEmpacar = lado() == KdsStation::empaque && todos;
    const bool historial = _cara == Cara::tabletaHistorial;
    const bool telefono = _cara == Cara::telefono;
    const bool primera = _cara == Cara::tabletaActiva && index.row() == 0;

    // Finished cards fade: history cards always, phone cards finished for their view.
    if (historial) {
        p.setOpacity(0.45);
    } else if (telefono && (lado() == KdsStation::cocina ? todos : ticket.entregado)) {
        p.setOpacity(0.55);
    }

    QColor borde = theme::color(theme::Rol::borde);
    qreal grueso = 1;
    // Ready beats late, and late beats being first. Being first still adds 1 to the width: a first
    // card that is late gets a red border of 3, a first card with no other state one of 2 in its
    // own tone.
    if (listoEmpacar) {
        borde = kVerde;
        grueso = 2.5;
    } else if (demorado && !historial) {
        borde = kRojo;
        grueso = 2;
    } else if (primera) {
        borde = tono;
    }
    if (primera) {
        grueso += 1;
    }
    QPainterPath marco;
    marco.addRoundedRect(g.tarjeta, 14, 14);
    p.fillPath(marco, theme::color(theme::Rol::superficie));
    // Keeps the colour strip, the header and long lines inside the rounded corners.
    p.setClipPath(marco);

    const QFont folio = fuente(telefono ? 20 : 24, core::FontWeight::bold);
    const QFont sub = fuente(12, core::FontWeight::semiBold);
    const QFont tag = fuente(10, core::FontWeight::bold);
    const QFontMetricsF ftag(tag);
    const QString textoMin = QString::number(minutos) + QStringLiteral(" min");
    const QColor colorMin = demorado && !listoEmpacar ? kRojo : core::brand::text;

    if (telefono) {
        p.fillRect(QRectF(g.tarjeta.left(), g.tarjeta.top(), 4, g.tarjeta.height()), tono);
        const QRectF pill(g.tarjeta.left() + kPad + 4, g.tarjeta.top() + 10,
                          QFontMetricsF(folio).horizontalAdvance(ticket.folio) + 20, 30);
        pastilla(p, pill, kAzulFolio, theme::color(theme::Rol::superficie), ticket.folio, folio);
        p.setFont(sub);
        p.setPen(tono);
        p.drawText(
            QRectF(pill.left(), pill.bottom() + 2, g.tarjeta.width() - 160, 18), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(sub).elidedText(kds::subEtiquetaTelefono(ticket), Qt::ElideRight, g.tarjeta.width() - 160));
        p.setFont(fuente(13, core::FontWeight::bold));
        p.setPen(colorMin);
        const QRectF min(g.tarjeta.right() - kPad - 80, g.tarjeta.top() + 34, 80, 22);
        p.drawText(min, Qt::AlignRight | Qt::AlignVCenter, textoMin);
        // The clock sits left of the right-aligned minutes, so its position follows the text's
        // width, measured with the font set just above.
        core::MaterialIcon("schedule")
            .paint(
                p,
                QRectF(min.right() - QFontMetricsF(p.font()).horizontalAdvance(textoMin) - 20, min.top() + 3, 16, 16),
                colorMin);
        if (listoEmpacar || demorado) {
            const QString t = listoEmpacar ? QStringLiteral("LISTO PARA EMPACAR") : QStringLiteral("DEMORADO");
            pastilla(p, pastillaDerecha(ftag, t, g.tarjeta.right() - 8, g.tarjeta.top() + 8, 20),
                     listoEmpacar ? kVerde : kRojo, theme::color(theme::Rol::superficie), t, tag);
        }
    } else if (historial) {
        QColor fondo = tono;
        fondo.setAlpha(0x1A);
        p.fillRect(g.cabecera, fondo);
        p.setFont(folio);
        p.setPen(tono);
        p.drawText(g.cabecera.adjusted(kPad, 6, -kPad, -26), Qt::AlignLeft | Qt::AlignVCenter, ticket.folio);
        const QString etiqueta = ticket.agendadoPara ? kds::palabraAgenda(ticket) + QStringLiteral(" · ") +
                                                           kds::formatAgendadoPara(ticket.agendadoPara->toLocalTime())
                                                     : kds::etiquetaTonoTableta(ticket);
        p.setFont(sub);
        p.drawText(g.cabecera.adjusted(kPad, 34, -kPad, -4), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("• ") + etiqueta);
        pastilla(p,
                 pastillaDerecha(ftag, QStringLiteral("Listo"), g.cabecera.right() - kPad, g.cabecera.top() + 12, 22),
                 kVerde, theme::color(theme::Rol::superficie), QStringLiteral("Listo"), tag);
    } else {
        QLinearGradient grad(g.cabecera.topLeft(), g.cabecera.topRight());
        grad.setColorAt(0, tono);
        QColor claro = tono;
        claro.setAlphaF(0.8);
        grad.setColorAt(1, claro);
        p.fillRect(g.cabecera, grad);
        p.setFont(folio);
        p.setPen(theme::color(theme::Rol::textoInverso));
        p.drawText(g.cabecera.adjusted(kPad, 6, -150, -30), Qt::AlignLeft | Qt::AlignVCenter, ticket.folio);
        p.setFont(sub);
        const QString s = QStringLiteral("● ") + kds::subEtiquetaTableta(ticket);
        // The subtitle gives up more width when the print button is present, so that it is elided
        // before it runs under the button or the minutes.
        const qreal reserva = g.reimprimir ? 160 : 110;
        p.drawText(g.cabecera.adjusted(kPad, 40, -reserva, -6), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(sub).elidedText(s, Qt::ElideRight, g.cabecera.width() - kPad - reserva));
        const QFont fmin = fuente(13, core::FontWeight::bold);
        const QRectF pillMin =
            pastillaDerecha(QFontMetricsF(fmin), textoMin, g.cabecera.right() - kPad, g.cabecera.top() + 36, 26);
        pastilla(p, pillMin, theme::color(theme::Rol::textoInverso, 230), colorMin, textoMin, fmin);
        if (listoEmpacar || demorado) {
            const QString t = listoEmpacar ? QStringLiteral("LISTO PARA EMPACAR") : QStringLiteral("Demorado");
            pastilla(p, pastillaDerecha(ftag, t, g.cabecera.right() - 8, g.cabecera.top() + 8, 20),
                     listoEmpacar ? kVerde : kRojo, theme::color(theme::Rol::superficie), t, tag);
        }
    }
    if (g.reimprimir) {
        p.setPen(Qt::NoPen);
        p.setBrush(telefono ? core::brand::neutralFill : theme::color(theme::Rol::textoInverso, 64));
        p.drawEllipse(*g.reimprimir);
        core::MaterialIcon("print").paint(p, g.reimprimir->adjusted(5, 5, -5, -5),
                                          telefono ? core::brand::text : theme::color(theme::Rol::textoInverso));
    }
    if (g.banner) {
        // geometria sets the banner only for a ticket with a scheduled time, so the dereference is
        // valid here.
        const auto b =
            kds::bannerAgendado(*ticket.agendadoPara,
                                kds::esEntregaRepartidor(ticket) && ticket.tipoEntrega != domain::TipoEntrega::agendar,
                                kds::esRecoge(ticket));
        p.fillRect(*g.banner, b.fondo);
        core::MaterialIcon("event").paint(p, QRectF(g.banner->left() + 8, g.banner->top() + 6, 18, 18),
                                          theme::color(theme::Rol::textoInverso));
        p.setFont(fuente(12, core::FontWeight::bold));
        p.setPen(theme::color(theme::Rol::textoInverso));
        p.drawText(g.banner->adjusted(32, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, b.texto);
    }
    // Lines are ordered downwards, so the first one starting below the card ends the loop; a line
    // crossing the edge is cut by the clip.
    for (std::size_t i = 0; i < ticket.items.size() && i < g.lineas.size(); ++i) {
        if (g.lineas[i].top() > g.tarjeta.bottom()) {
            break;
        }
        pintarLinea(p, ticket, ticket.items[i], g.lineas[i]);
    }
    if (g.boton) {
        QColor fondo = kVerde;
        QColor texto = theme::color(theme::Rol::textoInverso);
        QColor contorno = Qt::transparent;
        if (historial) {
            fondo = theme::color(theme::Rol::superficie);
            texto = core::brand::text;
            contorno = theme::color(theme::Rol::bordeFuerte);
        } else if (_cara == Cara::tabletaActiva && lado() == KdsStation::cocina) {
            // Starts as false so that a ticket whose items are all cancelled does not count as
            // complete. Cancelled items are passed over: one cancelled and one marked gives true,
            // while a single unmarked item ends the loop with false. The button is filled only
            // when the result is true and outlined otherwise.
            bool todasMarcadas = false;
            for (const auto& item : ticket.items) {
                if (item.cancelado) {
                    continue;
                }
                if (!_controlador->marcado(ticket.key, item.id)) {
                    todasMarcadas = false;
                    break;
                }
                todasMarcadas = true;
            }
            if (!todasMarcadas) {
                fondo = theme::color(theme::Rol::superficie);
                texto = kVerde;
                contorno = kVerde;
            }
        } else if (_cara == Cara::tabletaActiva && !todos) {
            fondo = kAmbar;
        } else if (telefono && lado() == KdsStation::empaque) {
            fondo = core::brand::info;
        }
        // A transparent contorno stands for no outline at all.
        p.setPen(contorno == Qt::transparent ? Qt::NoPen : QPen(contorno, 2));
        p.setBrush(fondo);
        p.drawRoundedRect(g.boton->adjusted(1, 1, -1, -1), 12, 12);
        p.setPen(texto);
        p.setFont(fuente(14, core::FontWeight::bold));
        p.drawText(*g.boton, Qt::AlignCenter, textoBoton(ticket));
    }
    // The border comes last and without the clip, which would cut off the outer half of its
    // stroke. With the opacity restored, it stays at full strength on faded cards too.
    p.setClipping(false);
    p.setOpacity(1.0);
    p.setPen(QPen(borde, grueso));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(g.tarjeta, 14, 14);
    p.restore();
}

// Acts on the release of the button and leaves other events to the base class. The rectangles are
// computed again from the same area that paint received, so no positions need to be stored between
// the two.
bool KdsCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* tickets = qobject_cast<const KdsTicketsModel*>(model);
    const auto* t = tickets ? tickets->ticket(index.row()) : nullptr;
    if (t == nullptr || !_controlador) {
        return false;
    }
    const TicketKds ticket = *t; // signals may reset the model
    const QPointF punto = static_cast<QMouseEvent*>(event)->position();
    const auto g = geometria(ticket, option.rect);
    // The button and the print circle are tested before the viewer check below; geometria has
    // already left out whichever of them this card does not offer.
    if (g.boton && g.boton->contains(punto)) {
        emit botonTocado(ticket);
        return true;
    }
    if (g.reimprimir && g.reimprimir->contains(punto)) {
        emit reimprimirTocado(ticket);
        return true;
    }
    // History cards and read-only viewers cannot toggle lines; the release still counts as
    // handled.
    if (_cara == Cara::tabletaHistorial || _controlador->visor().soloLectura) {
        return true;
    }
    for (std::size_t i = 0; i < g.lineas.size(); ++i) {
        if (g.lineas[i].contains(punto)) {
            // A tap on a cancelled line is consumed without a signal, so its state cannot be
            // toggled from here.
            if (!ticket.items[i].cancelado) {
                emit lineaTocada(ticket, static_cast<int>(i));
            }
            return true;
        }
    }
    return true;
}

} // namespace korvel::ui
