/*
 * Shows the activity entries as painted cards, without a widget per row. The model keeps the
 * entries and builds the texts of a card the first time they are asked for; the delegate measures,
 * paints and resolves taps. Painting and taps both get their rectangles from
 * `DisposicionActividad::de`, so a tap lands on what was drawn. Row heights come from `altoDe`,
 * which needs only the two flags of `FormaTarjeta`; the two calculations must add up to the same
 * height or cards would overlap or leave gaps.
 */
#include "app/presentation/screens/actividad/actividad_lista.h"

#include "app/core/theme/app_fonts.h"
#include "app/domain/services/ticket_relacionado_extractor.h"
#include "app/presentation/screens/actividad/actividad_estilo.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/pos/ticket_relacionados_wrap.h"

#include <QFontMetricsF>
#include <QPainter>

namespace korvel::ui {

using theme::Rol;

namespace {

// Shared by the full layout and the height formula, so changing one of these moves both. The
// header's 48 holds the 40 px icon and 8 px of space below it.
constexpr double kRelleno = 14;
constexpr double kAltoCabecera = 48;
constexpr double kAltoLinea = 18;
constexpr double kAltoFilaAcciones = 34;
constexpr double kAltoTicket = 24;
constexpr double kAnchoDetalles = 96;

// Each font is built on first use, once the application is running, and then reused. The layout
// measures with the same fonts the painting uses, which is what makes the measured widths fit.
const QFont& fuenteTitulo() {
    static const QFont f = core::AppFonts::font(14, core::FontWeight::bold);
    return f;
}
const QFont& fuenteChica() {
    static const QFont f = core::AppFonts::font(12);
    return f;
}
const QFont& fuenteEtiqueta() {
    static const QFont f = core::AppFonts::font(11, core::FontWeight::semiBold);
    return f;
}
const QFont& fuenteMonto() {
    static const QFont f = core::AppFonts::font(15, core::FontWeight::extraBold);
    return f;
}

// Missing and blank texts both come out empty, and the card skips empty ones.
QString textoOpcional(const std::optional<QString>& t) {
    return t.value_or(QString()).trimmed();
}

} // namespace

// Reads just enough of the entry to know which optional rows the card has, without running the
// extractor.
FormaTarjeta FormaTarjeta::de(const domain::RegistroActividad& r) {
    FormaTarjeta f;
    f.descripcion = r.descripcion && !r.descripcion->trimmed().isEmpty();
    // What the ticket extractor could read a ticket from: its list, a sale, a folio, a "#" in the texts.
    const auto lista = r.detallesJson.find("tickets_relacionados");
    // Identifiers starting with "salida_" or "cierre_" don't count as a sale, so on their own they
    // reserve no ticket row.
    const QString venta = r.idVenta.value_or(QString()).trimmed();
    // This is an estimate and may say yes where the extractor then finds nothing. `f.descripcion`
    // comes before the last test because it guarantees that the optional holds a value.
    f.tickets = (lista != r.detallesJson.end() && lista->is_array() && !lista->empty()) ||
                (!venta.isEmpty() && !venta.startsWith(u"salida_") && !venta.startsWith(u"cierre_")) ||
                !r.folio.value_or(QString()).trimmed().isEmpty() || r.titulo.contains(QLatin1Char('#')) ||
                (f.descripcion && r.descripcion->contains(QLatin1Char('#')));
    return f;
}

// Gathers all the texts and flags the painting needs, so that `paint` formats no dates or amounts
// and never runs the extractor.
TarjetaActividad TarjetaActividad::de(const domain::RegistroActividad& r, bool reimprimible) {
    TarjetaActividad t;
    t.titulo = r.titulo;
    t.hora = actividad::horaTarjeta(r.creadoEn);
    // An empty text means no amount: the layout then gives its width to the title.
    t.monto = r.monto > 0 ? actividad::monto(r.monto) : QString();
    t.descripcion = textoOpcional(r.descripcion);
    // `porPin` is set only along with a name, since its lock icon is drawn beside that name.
    if (const QString admin = textoOpcional(r.nombreAdminAutorizador); !admin.isEmpty()) {
        t.por = QStringLiteral("Por: ") + admin;
        t.porPin = r.metodoAutorizacion.value_or(QString()) == u"pin";
    }
    if (const QString quien = textoOpcional(r.nombreSolicitante); !quien.isEmpty()) {
        t.solicito = QStringLiteral("Solicitó: ") + quien;
    }
    t.reimprimible = reimprimible;
    t.tickets = domain::TicketRelacionadoExtractor::desdeRegistroActividad(r);
    t.acento = actividad::acento(r.tipoEvento);
    t.icono = actividad::icono(r.tipoEvento);
    t.rechazado = r.esRechazado();
    t.pendiente = r.esPendiente();
    t.forma = FormaTarjeta::de(r);
    return t;
}

// `y` runs down the card and each block moves it on by its own height. Any step added here must be
// added to `altoDe` as well.
DisposicionActividad DisposicionActividad::de(const TarjetaActividad& t, const QRect& celda) {
    DisposicionActividad d;
    const double x = celda.left();
    const double ancho = celda.width();
    const double izquierda = x + kRelleno;
    const double derecha = x + ancho - kRelleno;
    double y = celda.top() + kRelleno;
    d.icono = QRectF(izquierda, y, 40, 40);
    const double anchoMonto = t.monto.isEmpty() ? 0 : QFontMetricsF(fuenteMonto()).horizontalAdvance(t.monto) + 8;
    d.monto = QRectF(derecha - anchoMonto, y, anchoMonto, 22);
    // The 52 is the icon's 40 plus a gap of 12. In a cell 280 wide without an amount the title
    // gets 266 - 14 - 52 = 200. The clamp keeps a very long amount from giving a negative width.
    d.titulo = QRectF(izquierda + 52, y, std::max(0.0, derecha - anchoMonto - izquierda - 52), 22);
    d.hora = QRectF(izquierda + 52, y + 22, std::max(0.0, derecha - izquierda - 52), 18);
    y += kAltoCabecera;
    // Two lines are reserved even for a short description, so the height doesn't depend on
    // measuring text.
    if (t.forma.descripcion) {
        d.conDescripcion = true;
        d.descripcion = QRectF(izquierda, y, derecha - izquierda, 2 * kAltoLinea);
        y += d.descripcion.height() + 6;
    }
    d.divisor = y + 2;
    y += 8;
    // This row is filled from the right: details, then the reprint icon if offered, and the tags
    // get what is left. In a cell 280 wide the details start at 170 and the reprint icon at 130,
    // leaving the tags 110; without reprint they get 150.
    d.detalles = QRectF(derecha - kAnchoDetalles, y, kAnchoDetalles, kAltoFilaAcciones);
    double finEtiquetas = d.detalles.left() - 6;
    if (t.reimprimible) {
        d.reimprimir = QRectF(d.detalles.left() - 6 - kAltoFilaAcciones, y, kAltoFilaAcciones, kAltoFilaAcciones);
        finEtiquetas = d.reimprimir.left() - 6;
    }
    d.etiquetas = QRectF(izquierda, y, std::max(0.0, finEtiquetas - izquierda), kAltoFilaAcciones);
    y += kAltoFilaAcciones;
    // Follows the estimate and not the tickets found, because the row height was already given
    // from it. With no tickets the space stays empty.
    if (t.forma.tickets) {
        y += 6;
        double cx = izquierda;
        // A lone ticket gets the long label. `paint` repeats this rule and must stay in step, or
        // the text wouldn't match the width measured here.
        const bool larga = t.tickets.size() == 1;
        const QFontMetricsF fm(fuenteEtiqueta());
        for (const auto& ref : t.tickets) {
            // The 24 covers the insets used when painting: 20 on the left for the icon and 4 on
            // the right.
            const double w = fm.horizontalAdvance(TicketRelacionadoChip::etiqueta(ref, larga)) + 24;
            // Stops at the first chip that doesn't fit instead of trying shorter ones, so the
            // rectangles match the first tickets index by index, which painting and taps rely on.
            if (cx + w > derecha) {
                break;
            }
            d.tickets.emplace_back(cx, y, w, kAltoTicket);
            cx += w + 6;
        }
        y += kAltoTicket;
    }
    y += 12;
    d.tarjeta = QRectF(x, celda.top(), ancho, y - celda.top());
    d.alto = d.tarjeta.height();
    return d;
}

// Mirrors the steps of `de`. The bare card is 14 + 48 + 8 + 34 + 12 = 116; a description adds 42
// and a ticket row 30, so a full card is 188.
double DisposicionActividad::altoDe(const FormaTarjeta& forma) {
    return kRelleno + kAltoCabecera + (forma.descripcion ? 2 * kAltoLinea + 6 : 0) + 8 + kAltoFilaAcciones +
           (forma.tickets ? 6 + kAltoTicket : 0) + 12;
}

ActividadListaModel::ActividadListaModel(Reimprimible reimprimible, QObject* parent)
    : QAbstractListModel(parent), _reimprimible(std::move(reimprimible)) {}

// A valid parent has no children, as the list is flat.
int ActividadListaModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_registros.size());
}

// Only the title is offered, for display and for screen readers; the delegate takes the rest
// straight from `tarjeta`.
QVariant ActividadListaModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return tarjeta(index.row()).titulo;
    }
    return {};
}

// Entries and cards are replaced together inside the reset, so both vectors keep the same length
// and no card of an old entry survives. References obtained from `tarjeta` are invalid afterwards.
void ActividadListaModel::setRegistros(const std::vector<domain::RegistroActividad>& registros) {
    beginResetModel();
    _registros = registros;
    _tarjetas.assign(_registros.size(), std::nullopt);
    endResetModel();
}

// Builds the card on first request and keeps it. `fila` isn't checked and must be a valid row. The
// answer of `_reimprimible` is stored too, so a change in what it depends on shows only after the
// next `setRegistros`; without that function no card offers a reprint.
const TarjetaActividad& ActividadListaModel::tarjeta(int fila) const {
    auto& hecha = _tarjetas[static_cast<size_t>(fila)];
    if (!hecha) {
        const auto& r = registro(fila);
        hecha = TarjetaActividad::de(r, _reimprimible && _reimprimible(r));
    }
    return *hecha;
}

// The model is borrowed and must outlive the delegate. Rows are looked up in it by number, so the
// view has to show this model directly, without a sorting or filtering proxy in between.
ActividadCardDelegate::ActividadCardDelegate(const ActividadListaModel* modelo, QObject* parent)
    : QStyledItemDelegate(parent), _modelo(modelo) {}

// The height doesn't depend on the width, so resizing the view never changes it. `kSeparacion` is
// added below the card as the gap to the next one.
QSize ActividadCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int ancho = std::max(option.rect.width(), 280);
    return {ancho,
            static_cast<int>(std::ceil(DisposicionActividad::altoDe(_modelo->forma(index.row())))) + kSeparacion};
}

void ActividadCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const TarjetaActividad& t = _modelo->tarjeta(index.row());
    const auto d = DisposicionActividad::de(t, option.rect);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // A rejected entry takes its border before a pending one is considered; keyboard focus
    // overrides the colour of either.
    const QColor borde = t.rechazado   ? theme::color(Rol::peligroBorde)
                         : t.pendiente ? theme::color(Rol::avisoBorde)
                                       : theme::color(Rol::borde);
    const bool foco = option.state & QStyle::State_HasFocus;
    pintura::marco(*p, d.tarjeta, theme::color(Rol::superficie), foco ? theme::color(Rol::primario) : borde,
                   foco || t.rechazado || t.pendiente ? 1.5 : 1.0, 14);
    const QColor acento = theme::color(t.acento);
    p->setPen(Qt::NoPen);
    p->setBrush(theme::color(t.acento, 28));
    p->drawRoundedRect(d.icono, 10, 10);
    // The inset of 9 leaves a 22 px icon inside the 40 px square.
    t.icono.paint(*p, d.icono.adjusted(9, 9, -9, -9), acento);
    pintura::linea(*p, d.titulo, t.titulo, fuenteTitulo(), theme::color(Rol::textoPrincipal));
    pintura::linea(*p, d.hora, t.hora, fuenteChica(), theme::color(Rol::textoSecundario));
    if (!t.monto.isEmpty()) {
        pintura::linea(*p, d.monto, t.monto, fuenteMonto(), acento, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (d.conDescripcion) {
        pintura::parrafo(*p, d.descripcion, t.descripcion, fuenteChica(), theme::color(Rol::textoMedio));
    }
    pintura::divisor(*p, d.tarjeta.left() + kRelleno, d.tarjeta.right() - kRelleno, d.divisor,
                     theme::color(Rol::lineaFina));
    // The tags, left to right, as far as they fit.
    pintura::Pildora etiqueta{fuenteEtiqueta(), theme::color(Rol::textoMedio), theme::color(Rol::superficieApagada),
                              QMarginsF(8, 4, 8, 4), 8};
    double x = d.etiquetas.left();
    // Centres a tag 22 high in the row of 34, which puts it 6 px down.
    const double yEtiqueta = d.etiquetas.top() + (d.etiquetas.height() - 22) / 2;
    // The authoriser comes first and so gets the room when there isn't enough for both.
    for (const auto& [texto, icono] :
         {std::pair{t.por, t.porPin ? core::MaterialIcon("lock") : core::MaterialIcon("verified_user")},
          std::pair{t.solicito, core::MaterialIcon("person")}}) {
        if (texto.isEmpty()) {
            continue;
        }
        // The 18 is the 16 px icon and a 2 px gap. With less than 40 left for the pill the loop
        // ends, since a later tag would have no more room.
        const double disponible = d.etiquetas.right() - x - 18;
        if (disponible < 40) {
            break;
        }
        icono.paint(*p, QRectF(x, yEtiqueta + 3, 16, 16), theme::color(Rol::textoSecundario));
        // The pill's side margins are taken off before shortening: in a row 110 wide, 92 remain
        // beside the icon and 76 for the text.
        const QString elidido =
            QFontMetricsF(etiqueta.fuente)
                .elidedText(texto, Qt::ElideRight, disponible - etiqueta.relleno.left() - etiqueta.relleno.right());
        const QRectF puesta = pintura::pildora(*p, QPointF(x + 18, yEtiqueta), elidido, etiqueta);
        x = puesta.right() + 8;
    }
    // The rectangle stays empty when the layout reserved no reprint button.
    if (!d.reimprimir.isEmpty()) {
        core::MaterialIcon("print").paint(*p, d.reimprimir.adjusted(7, 7, -7, -7), theme::color(Rol::primario));
    }
    pintura::linea(*p, d.detalles, QStringLiteral("Ver detalles"), fuenteTitulo(), theme::color(Rol::primario),
                   Qt::AlignRight | Qt::AlignVCenter);
    const bool larga = t.tickets.size() == 1;
    // Goes through the rectangles, not the tickets, because only the chips that fitted have one.
    for (size_t i = 0; i < d.tickets.size(); ++i) {
        const QRectF& caja = d.tickets[i];
        p->setPen(QPen(theme::color(Rol::primarioBorde), 1));
        p->setBrush(theme::color(Rol::primarioFondo));
        // Half the height as radius gives round ends, and the half-pixel inset keeps the 1 px
        // outline inside the chip.
        p->drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), caja.height() / 2, caja.height() / 2);
        core::MaterialIcon("confirmation_number")
            .paint(*p, QRectF(caja.left() + 6, caja.top() + 6, 12, 12), theme::color(Rol::primario));
        pintura::linea(*p, caja.adjusted(20, 0, -4, 0), TicketRelacionadoChip::etiqueta(t.tickets[i], larga),
                       fuenteEtiqueta(), theme::color(Rol::primario));
    }
    p->restore();
}

// Lays the card out again from `celda`, which must be the rectangle the row was painted in, with
// `punto` in the same coordinates. For a ticket the second value is its index in the card's
// tickets; elsewhere on the card the default `Toque` is returned.
ActividadCardDelegate::Toque ActividadCardDelegate::tocar(int fila, const QRect& celda, const QPointF& punto) const {
    const auto d = DisposicionActividad::de(_modelo->tarjeta(fila), celda);
    if (!d.reimprimir.isEmpty() && d.reimprimir.contains(punto)) {
        return {Zona::reimprimir, -1};
    }
    if (d.detalles.contains(punto)) {
        return {Zona::detalles, -1};
    }
    for (size_t i = 0; i < d.tickets.size(); ++i) {
        if (d.tickets[i].contains(punto)) {
            return {Zona::ticket, static_cast<int>(i)};
        }
    }
    return {};
}

} // namespace korvel::ui
