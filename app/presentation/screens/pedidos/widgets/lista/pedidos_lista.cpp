/*
 * Shows the board's orders as a scrolling list of painted cards and turns clicks, drags and
 * scrolling into actions. The provider's change signal leads to `refrescar`, which picks the page
 * to show and hands the model a view of order pointers with their shared owner. The delegate
 * computes each card's geometry anew for sizing, painting and hit-testing through the same
 * helpers, so these must stay in step. A filter on the list's viewport sees mouse events before
 * the list does and takes those that land on a card's own buttons.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/brand_logo.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/clock.h"
#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_textos.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo_pintor.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_etiquetas.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFutureWatcher>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel::ui {

using domain::Venta;

// ---------------------------------------------------------------- model

void PedidosListaModel::setVista(std::shared_ptr<const std::vector<Venta>> dueno, pedidos::Vista vista) {
    // The rows are pointers to orders, so their shared owner is kept beside them for as long as
    // they can be read. Both are swapped inside the reset, so that views drop their old indexes
    // together with the old orders.
    beginResetModel();
    _dueno = std::move(dueno);
    _vista = std::move(vista);
    endResetModel();
}

void PedidosListaModel::setSeleccion(bool modo, const QSet<QString>& seleccionados) {
    // Nothing changed, so no repaint is asked for.
    if (modo == _modo && seleccionados == _seleccionados) {
        return;
    }
    _modo = modo;
    _seleccionados = seleccionados;
    // The mode shifts the contents of the cards, hence all rows are announced. An empty view has
    // no row 0 to name, and its last row would be -1.
    if (!_vista.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1));
    }
}

// Gives null for a row out of range. The row of an invalid index is -1, so callers can pass the
// result of `indexAt` without testing it first.
const Venta* PedidosListaModel::venta(int fila) const {
    return fila >= 0 && fila < rowCount() ? _vista[static_cast<size_t>(fila)] : nullptr;
}

int PedidosListaModel::rowCount(const QModelIndex& parent) const {
    // A list has no children: a valid parent must report none.
    return parent.isValid() ? 0 : static_cast<int>(_vista.size());
}

QVariant PedidosListaModel::data(const QModelIndex& index, int role) const {
    const Venta* v = venta(index.row());
    if (v == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("#") + v->folio;
    case Qt::AccessibleTextRole:
        return QStringLiteral("Pedido #%1, %2").arg(v->folio, pedidos_card::estado(*v).etiqueta);
    case kRolVenta:
        // The order travels as a plain address and is not copied. It holds only until the next
        // `setVista`, so code that works past the current call takes its own copy.
        return QVariant::fromValue(reinterpret_cast<quintptr>(v));
    case kRolSeleccionada:
        return _seleccionados.contains(v->idVenta);
    case kRolLavado:
        // Without a test function no order counts as a car wash.
        return _esLavado && _esLavado(*v);
    default:
        return {};
    }
}

// ---------------------------------------------------------------- card painting

namespace {

QColor tinte(QColor c, double alfa) {
    c.setAlphaF(alfa);
    return c;
}

QFont fuente(const QFont& base, int px, QFont::Weight peso = QFont::Normal) {
    QFont f = base;
    f.setPixelSize(px);
    f.setWeight(peso);
    return f;
}

// Draws `texto` from x and returns the x after it.
qreal escribir(QPainter& p, qreal x, qreal y, qreal maxX, const QString& texto, const QFont& f, const QColor& color) {
    // With nothing to write, or no room left, x comes back unchanged, so calls can be chained
    // along a line without special cases.
    if (texto.isEmpty() || x >= maxX) {
        return x;
    }
    p.setFont(f);
    p.setPen(color);
    const QFontMetricsF m(f);
    const QString cabe = m.elidedText(texto, Qt::ElideRight, maxX - x);
    // `y` is the top of the text; the ascent moves it down to the baseline that Qt draws from.
    p.drawText(QPointF(x, y + m.ascent()), cabe);
    // Advances by the elided text, not the full one, so what follows sits right after what was
    // drawn.
    return x + m.horizontalAdvance(cabe);
}

const Venta* ventaDe(const QModelIndex& index) {
    // An invalid index yields an empty value, which converts to 0 and so to a null pointer;
    // callers test for it.
    return reinterpret_cast<const Venta*>(index.data(PedidosListaModel::kRolVenta).value<quintptr>());
}

// The two travel together because painting and hit-testing match the items to their rectangles by
// position.
struct VehiculoEnTarjeta {
    pedidos_card_vehiculo::SeccionVehiculo seccion;
    pedidos_card_vehiculo::Disposicion disposicion;
};

// The vehicle section of a car wash's card whose cell is `celda`; none for other orders.
std::optional<VehiculoEnTarjeta> vehiculoDe(const Venta& venta, const QModelIndex& index, const QRect& celda,
                                            const QWidget* widget, const QFont& base, bool ocupado, qreal bajada) {
    if (!index.data(PedidosListaModel::kRolLavado).toBool()) {
        return std::nullopt;
    }
    // The window's width decides, not the card's: a narrow column in a wide window still gets the
    // title-row button. Without a widget the section is the narrow one.
    const bool amplia = widget != nullptr && widget->window()->width() >= pedidos_card_vehiculo::kAnchoVentanaAmplia;
    VehiculoEnTarjeta v;
    // Takes the time at each call, so a plain repaint is enough to bring the wash's elapsed time
    // up to date.
    v.seccion = pedidos_card_vehiculo::construir(venta, amplia, ocupado, core::Clock::now());
    v.disposicion = pedidos_card_vehiculo::disponer(v.seccion, celda.left() + 16,
                                                    celda.top() + PedidosCardDelegate::kInicioVehiculo + bajada,
                                                    celda.width() - 16 - 14, base);
    return v;
}

// The card drawn in the cell `celda`.
QRectF tarjetaEn(const QRect& celda) {
    // The gap between cards is part of the cell and is cut off at the bottom. The half pixels keep
    // the border sharp.
    return QRectF(celda).adjusted(0.5, 0.5, -0.5, -PedidosCardDelegate::kSeparacion - 0.5);
}

// Where the folio and the lines under it start: after the selection box and the avatar.
qreal inicioTexto(const QRectF& tarjeta, const QModelIndex& index) {
    const auto* modelo = qobject_cast<const PedidosListaModel*>(index.model());
    // Repeats the steps `paint` takes: 16 of padding, 28 for the selection box when it is shown,
    // and 56 for the avatar and its gap. With the card's left at 0.5 the text starts at 72.5, or
    // at 100.5 in selection mode.
    return tarjeta.left() + 16 + (modelo != nullptr && modelo->modoSeleccion() ? 28 : 0) + 56;
}

// Where the amount column starts, less its gap.
qreal finTextoSobreMonto(const Venta& venta, const QRectF& tarjeta, const QFont& base) {
    const QFont fMonto = fuente(base, 17, QFont::Bold);
    // The column is at least 60 wide. On a card ending at 359.5 with a short amount, the text has
    // to stop at 359.5 - 14 - 60 - 12 = 273.5.
    const qreal anchoMonto = std::max(QFontMetricsF(fMonto).horizontalAdvance(pedidos_card::monto(venta)), qreal(60));
    return tarjeta.right() - 14 - anchoMonto - 12;
}

} // namespace

// Without a notifications source no authorisation counts as pending, and without a view test the
// card is not in a deliveries view.
std::vector<pedidos_card::Insignia> PedidosCardDelegate::insigniasDe(const Venta& venta) const {
    const bool pendiente =
        _fuentes.notificaciones && _fuentes.notificaciones->getSolicitudPendiente(venta.idVenta).has_value();
    return pedidos_card::insignias(venta, pendiente, _vistaEnvios && _vistaEnvios());
}

PedidosCardDelegate::InsigniasEnTarjeta PedidosCardDelegate::insigniasEn(const Venta& venta, const QModelIndex& index,
                                                                         const QRectF& tarjeta,
                                                                         const QFont& base) const {
    InsigniasEnTarjeta en;
    en.fila = insigniasDe(venta);
    // No badges leaves the default layout, so the text measuring below is skipped.
    if (en.fila.empty()) {
        return en;
    }
    // The third line's own text: phone, schedule, table and server.
    const qreal x = inicioTexto(tarjeta, index);
    qreal ancho = 0;
    const QString telefono = venta.telefonoCliente.value_or(QString()).trimmed();
    if (!telefono.isEmpty()) {
        // These widths repeat what `paint` writes on the third line: 18 for the phone icon, then
        // the text and 12 of gap. A change there has to be made here as well, or the badges would
        // cover the text or wrap too early.
        ancho += 18 + QFontMetricsF(fuente(base, 12)).horizontalAdvance(telefono) + 12;
    }
    if (const auto agenda = pedidos_card::agendado(venta)) {
        ancho += QFontMetricsF(fuente(base, 12, QFont::DemiBold)).horizontalAdvance(*agenda) + 12;
    }
    const auto mesero = _fuentes.mesero ? _fuentes.mesero(venta) : venta.nombreOperador;
    ancho += QFontMetricsF(fuente(base, 12)).horizontalAdvance(pedidos_card::subtitulo(venta, mesero));
    // A line without text ends where it starts, leaving the badges all the room. Otherwise its end
    // is capped at the amount column, since the drawn text is elided there.
    const qreal finTexto = ancho > 0 ? std::min(x + ancho, finTextoSobreMonto(venta, tarjeta, base)) : x;
    // The last number is the top of the third line: 12 of padding and two steps of 28, as in
    // `paint`.
    en.disposicion =
        pedidos_card::disponerInsignias(en.fila, x, finTexto, tarjeta.right() - 14, tarjeta.top() + 12 + 56, base);
    return en;
}

qreal PedidosCardDelegate::bajadaInsignias(const Venta& venta, const QModelIndex& index, int ancho,
                                           const QFont& base) const {
    // Uses a cell at the origin, because `sizeHint` knows the width but not yet the position. The
    // result is how far the badges push down everything below them.
    return insigniasEn(venta, index, tarjetaEn(QRect(0, 0, ancho, kAlto + kSeparacion)), base).disposicion.bajada;
}

qreal PedidosCardDelegate::fondoContenido(const Venta& venta, const QModelIndex& index, int ancho,
                                          const QWidget* widget, const QFont& base) const {
    const qreal bajada = bajadaInsignias(venta, index, ancho, base);
    // A cell without height will do: the vehicle section takes only its left, top and width from
    // it.
    if (const auto vehiculo =
            vehiculoDe(venta, index, QRect(0, 0, ancho, 0), widget, base, ocupado(venta.idVenta), bajada)) {
        // The height is rounded up so that a fraction of a pixel cannot make the action row
        // overlap the section.
        return kInicioVehiculo + bajada + std::ceil(vehiculo->disposicion.alto()) + 6;
    }
    // Together with the 6 that `sizeHint` adds at the end, a plain card without badges or actions
    // comes to exactly `kAlto`.
    return kAlto - 6 + bajada;
}

// Serves both painting and hit-testing, so a button answers where it was drawn. There is no row
// without a role source, or when the order and role leave it empty.
std::optional<PedidosCardDelegate::FilaEnTarjeta> PedidosCardDelegate::filaDe(const Venta& venta,
                                                                              const QModelIndex& index,
                                                                              const QRect& celda, const QWidget* widget,
                                                                              const QFont& base) const {
    if (!_rol) {
        return std::nullopt;
    }
    FilaEnTarjeta f;
    f.fila = pedidos_card::filaAcciones(venta, _rol());
    if (f.fila.vacia()) {
        return std::nullopt;
    }
    // The row hangs below the contents, whose height depends on the badges and the vehicle
    // section, so both are worked out first.
    const qreal arriba = celda.top() + fondoContenido(venta, index, celda.width(), widget, base);
    f.disposicion = pedidos_card::disponerFila(f.fila, celda.left() + 16, arriba, celda.width() - 16 - 14, base);
    return f;
}

QSize PedidosCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // As wide as the list's viewport: cards never scroll sideways.
    int ancho = 360;
    // Without a view to ask, the width stays at 360.
    if (const auto* vista = qobject_cast<const QAbstractItemView*>(option.widget)) {
        ancho = vista->viewport()->width();
    }
    const Venta* v = ventaDe(index);
    if (v == nullptr) {
        return {ancho, kAlto + kSeparacion};
    }
    const qreal fondo = fondoContenido(*v, index, ancho, option.widget, option.font);
    // Room for the row is reserved for orders that are not cancelled, whatever the role allows, so
    // the height does not depend on the role's buttons.
    const bool conFila = _rol && !pedidos_card::cancelada(*v);
    const qreal alto = fondo + (conFila ? pedidos_card::kAltoFilaAcciones : 0) + 6;
    // The gap is part of the row's height; `tarjetaEn` takes it off again when the card is drawn.
    return {ancho, static_cast<int>(std::ceil(alto)) + kSeparacion};
}

std::optional<std::pair<pedidos_card::BotonFila, QRectF>>
PedidosCardDelegate::botonFilaEn(const QStyleOptionViewItem& option, const QModelIndex& index,
                                 const QPoint& punto) const {
    const Venta* v = ventaDe(index);
    if (v == nullptr) {
        return std::nullopt;
    }
    const auto f = filaDe(*v, index, option.rect, option.widget, option.font);
    if (!f) {
        return std::nullopt;
    }
    // The namespace matters: this calls the free function that tests a point against a laid-out
    // row, not this method again.
    const auto boton = pedidos_card::botonFilaEn(f->disposicion, punto);
    if (!boton) {
        return std::nullopt;
    }
    // The button's rectangle goes back with it, so that the caller can open something just below
    // the button.
    const QRectF donde = *boton == pedidos_card::BotonFila::primaria ? *f->disposicion.primaria : *f->disposicion.mas;
    return std::pair{*boton, donde};
}

std::optional<pedidos_card_vehiculo::AccionLavado>
PedidosCardDelegate::accionLavadoEn(const QStyleOptionViewItem& option, const QModelIndex& index,
                                    const QPoint& punto) const {
    const Venta* v = ventaDe(index);
    if (v == nullptr) {
        return std::nullopt;
    }
    // The badges' displacement has to be the one used for painting, or clicks would miss the
    // buttons by the height of the badge lines.
    const auto vehiculo = vehiculoDe(*v, index, option.rect, option.widget, option.font, ocupado(v->idVenta),
                                     bajadaInsignias(*v, index, option.rect.width(), option.font));
    return vehiculo ? pedidos_card_vehiculo::accionEn(vehiculo->seccion, vehiculo->disposicion, punto) : std::nullopt;
}

// Shared by the drawing, the tooltip and the limit of the first line, so the three agree on where
// the mark is.
QRectF PedidosCardDelegate::marcaTicket(const Venta& venta, const QRect& celda, const QFont& base) {
    // On the folio's line, just left of the amount column.
    const QFont fMonto = fuente(base, 17, QFont::Bold);
    const qreal anchoMonto = std::max(QFontMetricsF(fMonto).horizontalAdvance(pedidos_card::monto(venta)), qreal(60));
    const qreal derecha = celda.right() - 0.5 - 14;
    return {derecha - anchoMonto - 12 - 16, celda.top() + 0.5 + 12 + 2, 16, 16};
}

bool PedidosCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    const Venta* v = ventaDe(index);
    // The tooltip belongs to the mark alone. Elsewhere on the card, or when no receipt source was
    // given and no mark is drawn, the default handling goes on.
    if (event->type() == QEvent::ToolTip && v != nullptr && _fuentes.ticketImpreso &&
        marcaTicket(*v, option.rect, option.font).contains(event->pos())) {
        QToolTip::showText(event->globalPos(),
                           _fuentes.ticketImpreso(*v) ? QStringLiteral("Ticket de venta impreso")
                                                      : QStringLiteral("Ticket de venta no impreso"),
                           view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void PedidosCardDelegate::setFuentes(Fuentes fuentes) {
    // The same object again keeps its connection; connecting once more would announce each change
    // twice.
    if (fuentes.notificaciones != _fuentes.notificaciones) {
        disconnect(_avisoNotificaciones);
        if (fuentes.notificaciones) {
            // A badge that comes or goes may move the card's lower parts: the view lays the cards out again.
            _avisoNotificaciones = connect(fuentes.notificaciones, &NotificationsProvider::changed, this,
                                           [this] { emit sizeHintChanged(QModelIndex()); });
        }
    }
    // Comes last because the comparison above needs the old sources.
    _fuentes = std::move(fuentes);
}

// Only records the state. The caller has to lay out and repaint the list, since the busy section
// may differ in height from the one with buttons.
void PedidosCardDelegate::setOcupado(const QString& idVenta, bool ocupado) {
    if (ocupado) {
        _ocupados.insert(idVenta);
    } else {
        _ocupados.remove(idVenta);
    }
}

// Draws from top to bottom and left to right, with `x` moving past the selection box and avatar
// and each line elided before the amount column. No geometry is kept between calls, so a change of
// width, font or order shows at the next paint.
void PedidosCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const Venta* v = ventaDe(index);
    if (v == nullptr) {
        return;
    }
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tarjeta = tarjetaEn(option.rect);
    QPainterPath forma;
    forma.addRoundedRect(tarjeta, 12, 12);
    p.fillPath(forma, theme::color(theme::Rol::superficie));
    p.setPen(QPen(core::brand::neutralBorder, 1));
    p.drawPath(forma);
    const QColor tono = pedidos_card::tono(*v);
    p.save();
    // The clip gives the stripe the card's rounded corners. The inner save and restore end it
    // before the contents are drawn.
    p.setClipPath(forma);
    p.fillRect(QRectF(tarjeta.left(), tarjeta.top(), 5, tarjeta.height()), tono);
    p.restore();

    qreal x = tarjeta.left() + 16;
    const qreal arriba = tarjeta.top() + 12;
    const auto* modelo = qobject_cast<const PedidosListaModel*>(index.model());
    const bool pendiente = v->estadoVenta == domain::EstadoVenta::pendientePago;
    if (modelo != nullptr && modelo->modoSeleccion()) {
        const QRectF caja(x, arriba + 12, 20, 20);
        const bool marcada = index.data(PedidosListaModel::kRolSeleccionada).toBool();
        // In selection mode the box is shown on every card, but only orders awaiting payment get
        // the primary border: they are the ones a click toggles.
        p.setPen(QPen(pendiente ? core::brand::primary : core::brand::disabledMark, 2));
        p.setBrush(marcada ? core::brand::primary : theme::color(theme::Rol::superficie));
        p.drawRoundedRect(caja, 4, 4);
        if (marcada) {
            core::MaterialIcon("check").paint(p, caja.adjusted(2, 2, -2, -2), theme::color(theme::Rol::textoInverso));
        }
        // The box is 20 wide and has a gap of 8; `inicioTexto` counts the same 28.
        x += 28;
    }
    const QRectF avatar(x, arriba, 44, 44);
    const QPixmap logo = pedidos_card::conLogoPlataforma(*v)
                             ? core::logoPlataforma(44, p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0)
                             : QPixmap();
    if (!logo.isNull()) {
        p.drawPixmap(avatar.topLeft(), logo);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(tinte(tono, 0.14));
        p.drawRoundedRect(avatar, 10, 10);
        pedidos_etiquetas::iconoTipo(*v).paint(p, avatar.adjusted(10, 10, -10, -10), tono);
    }
    x += 56;

    // Right: amount and lines.
    const QFont base = option.font;
    const QFont fMonto = fuente(base, 17, QFont::Bold);
    const QFont fChico = fuente(base, 12);
    const QString monto = pedidos_card::monto(*v);
    // The amount is measured before any text on the left is written, because it sets how far the
    // lines may reach.
    const qreal anchoMonto = std::max(QFontMetricsF(fMonto).horizontalAdvance(monto), qreal(60));
    const qreal derecha = tarjeta.right() - 14;
    p.setFont(fMonto);
    p.setPen(core::brand::text);
    p.drawText(QRectF(derecha - anchoMonto, arriba, anchoMonto, 24), Qt::AlignRight | Qt::AlignVCenter, monto);
    p.setFont(fChico);
    p.setPen(core::brand::textSecondary);
    p.drawText(QRectF(derecha - anchoMonto, arriba + 24, anchoMonto, 18), Qt::AlignRight | Qt::AlignVCenter,
               pedidos_card::articulos(*v));
    // The receipt mark at the end of the first line, before the amount.
    const bool conMarca = static_cast<bool>(_fuentes.ticketImpreso);
    if (conMarca) {
        const bool impreso = _fuentes.ticketImpreso(*v);
        core::MaterialIcon("receipt_long")
            .paint(p, marcaTicket(*v, option.rect, base),
                   impreso ? theme::color(theme::Rol::exito) : tinte(core::brand::textSecondary, 0.35));
    }
    const qreal maxX = derecha - anchoMonto - 12;
    // Only the first line has to stop before the receipt mark; the lower ones may run on to the
    // amount column.
    const qreal maxX1 = conMarca ? marcaTicket(*v, option.rect, base).left() - 6 : maxX;

    // First line: folio, offline folio, customer, time.
    qreal cx =
        escribir(p, x, arriba, maxX1, QStringLiteral("#") + v->folio, fuente(base, 15, QFont::Bold), core::brand::text);
    if (const auto offline = pedidos_card::folioOffline(*v)) {
        const QFont f = fuente(base, 11);
        const qreal w = QFontMetricsF(f).horizontalAdvance(*offline) + 10;
        // The offline folio is shown whole or not at all, since part of a folio would be
        // misleading. Its width includes 5 of padding on each side.
        if (cx + 6 + w < maxX1) {
            p.setPen(Qt::NoPen);
            p.setBrush(core::brand::neutralFill);
            p.drawRoundedRect(QRectF(cx + 6, arriba + 1, w, 18), 6, 6);
            escribir(p, cx + 11, arriba + 3, maxX1, *offline, f, core::brand::textSecondary);
            cx += 6 + w;
        }
    }
    const QString cliente = v->nombreClienteMostrador.value_or(QString()).trimmed();
    const QFont fLinea = fuente(base, 13);
    const QString hora = QStringLiteral(" · ") + pedidos_card::hora(*v);
    // The time is measured before the customer is written, so a long name is elided early enough
    // to leave room for it.
    const qreal anchoHora = QFontMetricsF(fLinea).horizontalAdvance(hora);
    if (!cliente.isEmpty()) {
        cx = escribir(p, cx, arriba + 2, maxX1 - anchoHora, QStringLiteral(" · ") + cliente, fLinea, core::brand::text);
    }
    escribir(p, cx, arriba + 2, maxX1, hora, fLinea, core::brand::textSecondary);

    // Second line: status pill, payment, phone, schedule, subtitle.
    const qreal y2 = arriba + 28;
    const auto estado = pedidos_card::estado(*v);
    const QFont fPill = fuente(base, 12, QFont::DemiBold);
    // 18 for the dot and its margins before the label, and 8 after it.
    const qreal anchoPill = QFontMetricsF(fPill).horizontalAdvance(estado.etiqueta) + 26;
    p.setPen(Qt::NoPen);
    p.setBrush(tinte(estado.tono, 0.12));
    p.drawRoundedRect(QRectF(x, y2, anchoPill, 22), 11, 11);
    p.setBrush(estado.tono);
    p.drawEllipse(QPointF(x + 10, y2 + 11), 3.5, 3.5);
    qreal lx = escribir(p, x + 18, y2 + 3, maxX, estado.etiqueta, fPill, estado.tono) + 8;
    const QString pago = pedidos_card::pago(*v);
    if (!pago.isEmpty()) {
        // An unpaid order takes the warning colour first; only then does credit decide, and other
        // methods stay grey.
        const QColor colorPago = pendiente                                      ? theme::color(theme::Rol::naranjaTexto)
                                 : v->metodoPago == domain::MetodoPago::credito ? core::brand::info
                                                                                : core::brand::textSecondary;
        lx = escribir(p, lx + 4, y2 + 3, maxX, QStringLiteral("· ") + pago, fPill, colorPago) + 10;
    }
    // Third line: phone, schedule, table and server; at its end, or on lines of their own under it, the badges.
    const qreal y3 = y2 + 28;
    const auto insignias = insigniasEn(*v, index, tarjeta, base);
    const auto& alFinal = insignias.disposicion;
    // Without displacement the badges share this line, so the text must end before the first of
    // them. Once they have moved to lines of their own, the amount column is the limit again.
    const qreal finLinea = alFinal.bajada == 0 && !alFinal.donde.empty() ? alFinal.donde.front().left() - 6 : derecha;
    pedidos_card::pintarInsignias(p, insignias.fila, alFinal, base);
    const qreal maxX3 = std::min(maxX, finLinea - 6);
    qreal tx = x;
    const QString telefono = v->telefonoCliente.value_or(QString()).trimmed();
    if (!telefono.isEmpty()) {
        const QRectF icono(tx, y3 + 1, 15, 15);
        core::MaterialIcon("phone").paint(p, icono, core::brand::textSecondary);
        tx = escribir(p, tx + 18, y3, maxX3, telefono, fChico, core::brand::textSecondary) + 12;
    }
    if (const auto agenda = pedidos_card::agendado(*v)) {
        tx = escribir(p, tx, y3, maxX3, *agenda, fPill, theme::color(theme::Rol::avisoTexto)) + 12;
    }
    // The same choice of name as in `insigniasEn`, which measured this line to place the badges.
    const auto mesero = _fuentes.mesero ? _fuentes.mesero(*v) : v->nombreOperador;
    escribir(p, tx, y3, maxX3, pedidos_card::subtitulo(*v, mesero), fChico, core::brand::textSecondary);
    (void)lx;
    // Needs the badges' displacement, so it comes after they have been laid out.
    if (const auto vehiculo =
            vehiculoDe(*v, index, option.rect, option.widget, base, ocupado(v->idVenta), alFinal.bajada)) {
        pedidos_card_vehiculo::pintar(p, vehiculo->seccion, vehiculo->disposicion, base);
    }
    if (const auto f = filaDe(*v, index, option.rect, option.widget, base)) {
        pedidos_card::pintarFila(p, f->fila, f->disposicion, base);
    }
    p.restore();
}

// ---------------------------------------------------------------- list body

namespace {

QLabel* etiqueta(const QString& texto, int px, const QColor& color) {
    // Created without a parent; the layout it is added to gives it one.
    auto* l = new QLabel(texto);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; background: transparent;").arg(color.name()).arg(px));
    return l;
}

} // namespace

PedidosListBody::PedidosListBody(PedidosProvider* provider, Vista vista, bool paginar, QWidget* parent)
    : QWidget(parent), _provider(provider), _vista(std::move(vista)), _paginar(paginar) {
    setObjectName(QStringLiteral("PedidosListBody"));
    // Holds three pages, spinner, empty and list, and shows one at a time; `refrescar` chooses
    // which.
    _pila = new QStackedLayout(this);

    _spinner = new QWidget;
    _spinner->setObjectName(QStringLiteral("pedidosSpinner"));
    {
        auto* col = new QVBoxLayout(_spinner);
        auto* barra = new QProgressBar;
        // An equal minimum and maximum makes Qt show a busy bar with no progress.
        barra->setRange(0, 0);
        barra->setTextVisible(false);
        barra->setFixedSize(160, 6);
        col->addStretch();
        col->addWidget(barra, 0, Qt::AlignHCenter);
        col->addStretch();
    }
    _vacio = new QWidget;
    _vacio->setObjectName(QStringLiteral("pedidosVacio"));
    {
        auto* col = new QVBoxLayout(_vacio);
        col->setContentsMargins(32, 80, 32, 0);
        _vacioIcono = new QLabel;
        _vacioIcono->setFixedSize(72, 72);
        _vacioIcono->setAlignment(Qt::AlignCenter);
        _vacioTexto = etiqueta(QString(), 15, core::brand::textSecondary);
        _vacioTexto->setObjectName(QStringLiteral("pedidosVacioTexto"));
        col->addWidget(_vacioIcono, 0, Qt::AlignHCenter);
        col->addSpacing(16);
        col->addWidget(_vacioTexto);
        col->addStretch();
    }
    _contenido = new QWidget;
    {
        auto* col = new QVBoxLayout(_contenido);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        _indicador = etiqueta(QStringLiteral("Actualizando pedidos…"), 13, core::brand::primary);
        _indicador->setObjectName(QStringLiteral("pedidosRefrescando"));
        _indicador->setFixedHeight(28);
        _indicador->hide();
        _lista = new QListView;
        _lista->setObjectName(QStringLiteral("pedidosLista"));
        _lista->setFrameShape(QFrame::NoFrame);
        // Only a starting value: `refrescar` sets it again from the orders it is about to show.
        _lista->setUniformItemSizes(true);
        _lista->setResizeMode(QListView::Adjust);
        _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Scroll values are then pixels, which the distance used for loading the next page relies
        // on.
        _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Qt's own selection stays off: the chosen orders live in the model as ids, so they
        // survive a reset of the rows.
        _lista->setSelectionMode(QAbstractItemView::NoSelection);
        _lista->setMouseTracking(true);
        _lista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
        _modelo = new PedidosListaModel(_lista);
        _lista->setModel(_modelo);
        _delegado = new PedidosCardDelegate(_lista);
        _lista->setItemDelegate(_delegado);
        // What the cards carry changed (a badge came or went): sizes are decided again.
        connect(_delegado, &QAbstractItemDelegate::sizeHintChanged, this, &PedidosListBody::refrescar);
        // A guarded pointer, because the function is stored in the model and may be called after
        // the provider is gone; the answer is then no.
        QPointer<PedidosProvider> fuente(_provider);
        _modelo->setEsLavado([fuente](const Venta& v) {
            return fuente && pedidos::tieneVehiculo(v) && pedidos::ventaTieneAutolavado(v, fuente->lineas());
        });
        // The mouse events of a scrolling view go to its viewport, so the filter has to sit there
        // and not on the list.
        _lista->viewport()->installEventFilter(this);
        _cargandoMas = etiqueta(QStringLiteral("Cargando más pedidos…"), 12, core::brand::textSecondary);
        _cargandoMas->setObjectName(QStringLiteral("pedidosCargandoMas"));
        _cargandoMas->setFixedHeight(28);
        _cargandoMas->hide();
        col->addWidget(_indicador);
        col->addWidget(_lista, 1);
        col->addWidget(_cargandoMas);
    }
    _pila->addWidget(_spinner);
    _pila->addWidget(_vacio);
    _pila->addWidget(_contenido);
    connect(_lista->verticalScrollBar(), &QScrollBar::valueChanged, this, &PedidosListBody::alDesplazar);
    connect(_lista, &QListView::clicked, this, [this](const QModelIndex& index) {
        const Venta* v = _modelo->venta(index.row());
        if (v == nullptr) {
            return;
        }
        // In selection mode a click toggles an order awaiting payment; any other order opens its
        // detail, as it does outside the mode.
        if (_modelo->modoSeleccion() && v->estadoVenta == domain::EstadoVenta::pendientePago) {
            if (_alSeleccionar) {
                // Passes the state wanted after the click. The owner of the selection is expected
                // to send it back through `setSeleccion`; nothing is marked here.
                _alSeleccionar(v->idVenta, !index.data(PedidosListaModel::kRolSeleccionada).toBool());
            }
            return;
        }
        abrirPedidoDetalle(_lista, v->idVenta);
    });
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosListBody::refrescar);
    }
    // Runs last, once all pages and the model exist, so the widget starts on the right one.
    refrescar();
}

void PedidosListBody::setSeleccion(bool modo, const QSet<QString>& seleccionados, AlSeleccionar alSeleccionar) {
    // Stored even when the selection itself is unchanged, since the model returns early in that
    // case.
    _alSeleccionar = std::move(alSeleccionar);
    _modelo->setSeleccion(modo, seleccionados);
}

void PedidosListBody::setAccionesTarjeta(std::function<std::optional<domain::UserRole>()> rol, AlAccionFila alAccion) {
    _delegado->setAcciones(std::move(rol));
    _alAccionFila = std::move(alAccion);
    refrescar();
    // Cards gain or lose the action row, so their sizes are asked for again, even if `refrescar`
    // returned before reaching the list.
    _lista->doItemsLayout();
}

// Chooses the page from the provider's status and the view. The spinner and the error appear only
// while there are no orders at all: with some loaded, a reload or a failed one keeps the list on
// screen.
void PedidosListBody::refrescar() {
    if (!_provider) {
        return;
    }
    const auto& p = *_provider;
    const bool sinVentas = p.ventas().empty();
    if (p.status() == PedidosProvider::Status::loading && sinVentas) {
        _pila->setCurrentWidget(_spinner);
        return;
    }
    const auto pintarVacio = [this](const core::MaterialIcon& icono, const QColor& color, const QString& texto) {
        // Rendered at the widget's pixel ratio each time, so the icon suits the screen it is on.
        _vacioIcono->setPixmap(icono.pixmap(36, color, devicePixelRatioF()));
        _vacioIcono->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 36px;").arg(core::cssColor(tinte(color, 0.12))));
        _vacioTexto->setText(texto);
        _pila->setCurrentWidget(_vacio);
    };
    if (p.status() == PedidosProvider::Status::error && sinVentas) {
        pintarVacio("error_outline", core::brand::danger, QStringLiteral("Error: ") + p.error().value_or(QString()));
        return;
    }
    auto vista = _vista();
    if (vista.empty()) {
        // Drops the rows and their owner, so the hidden list does not keep old orders alive.
        _modelo->setVista(nullptr, {});
        pintarVacio("inbox", core::brand::textSecondary, QStringLiteral("Sin pedidos en esta vista."));
        return;
    }
    // Resetting the model sends the list to the top; the position is saved here and put back after
    // the reset, so an update does not move the user.
    const int posicion = _lista->verticalScrollBar()->value();
    // Car washes' cards are taller: one size for all rows only while there is none.
    const bool conLavado = std::any_of(vista.begin(), vista.end(), [&p](const Venta* v) {
        return pedidos::tieneVehiculo(*v) && pedidos::ventaTieneAutolavado(*v, p.lineas());
    });
    // A cancelled card has no action row.
    const bool conCancelados = _delegado->conAcciones() && std::any_of(vista.begin(), vista.end(), [](const Venta* v) {
                                   return pedidos_card::cancelada(*v);
                               });
    // Badges may take lines of their own on a narrow card.
    const bool conInsignias =
        std::any_of(vista.begin(), vista.end(), [this](const Venta* v) { return _delegado->conInsignias(*v); });
    // Decided before the rows are replaced. With uniform sizes Qt takes one row's size for all,
    // which is fast but would cut or pad cards of different heights.
    _lista->setUniformItemSizes(!conLavado && !conCancelados && !conInsignias);
    // The timer is created when the first car wash appears. It only repaints the viewport every 30
    // seconds, which moves the elapsed times on without touching the model.
    if (conLavado && _reloj == nullptr) {
        _reloj = new QTimer(this);
        _reloj->setInterval(30'000);
        connect(_reloj, &QTimer::timeout, _lista->viewport(), qOverload<>(&QWidget::update));
    }
    // Acts only on a change: starting a running timer again would restart its interval, and
    // frequent updates could then keep it from firing.
    if (_reloj != nullptr && conLavado != _reloj->isActive()) {
        if (conLavado) {
            _reloj->start();
        } else {
            _reloj->stop();
        }
    }
    // The view is moved away here, so the checks that walk through it have to come before.
    _modelo->setVista(p.ventasCompartidas(), std::move(vista));
    _lista->verticalScrollBar()->setValue(posicion);
    _cargandoMas->setVisible(_paginar && p.cargandoSiguientePagina());
    _pila->setCurrentWidget(_contenido);
}

QString PedidosListBody::estadoMostrado() const {
    if (_pila->currentWidget() == _spinner) {
        return QStringLiteral("spinner");
    }
    if (_pila->currentWidget() == _vacio) {
        // An error is told from an empty view by the prefix that `refrescar` writes; changing that
        // text there needs the same change here.
        return _vacioTexto->text().startsWith(QStringLiteral("Error: ")) ? QStringLiteral("error")
                                                                         : QStringLiteral("vacio");
    }
    return QStringLiteral("lista");
}

void PedidosListBody::alDesplazar(int valor) {
    // At the very top nothing is loaded, which also covers the move to 0 when the list is reset.
    if (!_paginar || !_provider || valor <= 0) {
        return;
    }
    const int maximo = _lista->verticalScrollBar()->maximum();
    // Asks for more within 250 pixels of the end: with a maximum of 2000, from 1750 on. The
    // loading test keeps the many scroll steps in that stretch from asking for the same page
    // again.
    if (valor >= maximo - 250 && !_provider->cargandoSiguientePagina() && _provider->hayMasPaginas()) {
        _provider->cargarSiguientePagina();
    }
}

// Fills in just the rectangle, widget and font, which are what the delegate's hit tests read. They
// have to match those used for painting, or buttons would answer in the wrong place.
QStyleOptionViewItem PedidosListBody::opcionDe(const QModelIndex& index) const {
    QStyleOptionViewItem opcion;
    opcion.rect = _lista->visualRect(index);
    opcion.widget = _lista;
    opcion.font = _lista->font();
    return opcion;
}

std::optional<PedidosListBody::BotonTocado> PedidosListBody::botonFilaEn(const QPoint& punto) const {
    const QModelIndex index = _lista->indexAt(punto);
    const Venta* v = _modelo->venta(index.row());
    // Without a handler no button is reported, so the click falls through to the card.
    if (v == nullptr || !_alAccionFila) {
        return std::nullopt;
    }
    const auto boton = _delegado->botonFilaEn(opcionDe(index), index, punto);
    if (!boton) {
        return std::nullopt;
    }
    return BotonTocado{v, boton->first, boton->second};
}

std::optional<std::pair<const Venta*, pedidos_card_vehiculo::AccionLavado>>
PedidosListBody::botonLavadoEn(const QPoint& punto) const {
    const QModelIndex index = _lista->indexAt(punto);
    // A point outside the rows gives row -1 and so no order.
    const Venta* v = _modelo->venta(index.row());
    if (v == nullptr) {
        return std::nullopt;
    }
    const auto accion = _delegado->accionLavadoEn(opcionDe(index), index, punto);
    if (!accion) {
        return std::nullopt;
    }
    return std::pair{v, *accion};
}

void PedidosListBody::lavar(const Venta& venta, pedidos_card_vehiculo::AccionLavado accion) {
    if (!_alLavado) {
        return;
    }
    // The notice changes no phase, so it shows no spinner, its result is not awaited and it can be
    // sent again at once.
    if (accion == pedidos_card_vehiculo::AccionLavado::whatsapp) {
        (void)_alLavado(_lista->viewport(), venta, accion);
        return;
    }
    // One phase change at a time per order: the spinner stands in for the buttons until it ends.
    if (_delegado->ocupado(venta.idVenta)) {
        return;
    }
    // The order passed in may be a temporary that ends with this call, so the id is copied for the
    // callback.
    const QString id = venta.idVenta;
    const auto repintar = [this] {
        // A new layout is needed and not just a repaint: the busy section can be lower than one
        // with several rows of buttons, which moves the cards below.
        _lista->doItemsLayout();
        _lista->viewport()->update();
    };
    _delegado->setOcupado(id, true);
    repintar();
    // A child of this widget, so it goes away with it and the callback cannot run on a destroyed
    // list.
    auto* vigia = new QFutureWatcher<void>(this);
    // Connected before the future is set, so that one which has already ended is not missed. The
    // signal also comes for a cancelled future, so the buttons return in that case too.
    connect(vigia, &QFutureWatcherBase::finished, this, [this, vigia, id, repintar] {
        vigia->deleteLater();
        _delegado->setOcupado(id, false);
        repintar();
    });
    vigia->setFuture(_alLavado(_lista->viewport(), venta, accion));
}

bool PedidosListBody::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _lista->viewport()) {
        // A vehicle button takes the whole click: the card under it is neither opened nor selected.
        const auto tipo = event->type();
        // A quick second press arrives as a double click, so it is treated as a press; otherwise
        // it would reach the card under the button.
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick ||
            tipo == QEvent::MouseButtonRelease) {
            const auto* e = static_cast<QMouseEvent*>(event);
            const auto boton = e->button() == Qt::LeftButton ? botonLavadoEn(e->position().toPoint()) : std::nullopt;
            // Once a press was on a wash button, its release is taken wherever it lands, and the
            // action runs only if a button with the same action is there. Moving away before
            // letting go cancels it.
            if (tipo == QEvent::MouseButtonRelease && _lavadoPresionado) {
                const auto presionado = std::exchange(_lavadoPresionado, std::nullopt);
                if (boton && boton->second == *presionado) {
                    lavar(Venta(*boton->first), boton->second); // a copy: the board may change meanwhile
                }
                return true;
            }
            if (boton && tipo != QEvent::MouseButtonRelease) {
                _lavadoPresionado = boton->second;
                return true;
            }
            // The action row's buttons take the whole click as well.
            BotonTocado fila;
            // Other mouse buttons leave `fila` without an order, which stands for no button hit.
            if (e->button() == Qt::LeftButton) {
                fila = botonFilaEn(e->position().toPoint()).value_or(BotonTocado{});
            }
            if (tipo == QEvent::MouseButtonRelease && _filaPresionada) {
                const auto presionada = std::exchange(_filaPresionada, std::nullopt);
                // Compares ids and not addresses, because the rows may have been replaced between
                // press and release.
                if (fila.venta != nullptr && fila.venta->idVenta == presionada->first &&
                    fila.boton == presionada->second) {
                    // The button's lower left corner in screen coordinates, so a menu can open
                    // right under it.
                    const QPoint debajo = _lista->viewport()->mapToGlobal(fila.donde.bottomLeft().toPoint());
                    _alAccionFila(_lista->viewport(), Venta(*fila.venta), fila.boton, debajo);
                }
                return true;
            }
            if (fila.venta != nullptr && tipo != QEvent::MouseButtonRelease) {
                _filaPresionada = std::pair{fila.venta->idVenta, fila.boton};
                return true;
            }
        }
        if (event->type() == QEvent::ContextMenu && _alMenu) {
            const auto* e = static_cast<QContextMenuEvent*>(event);
            // An empty part of the list gives no order, and the event goes on to the default
            // handling.
            if (const Venta* v = _modelo->venta(_lista->indexAt(e->pos()).row())) {
                // A copy: the menu outlives the next change of the board.
                _alMenu(_lista->viewport(), Venta(*v), e->globalPos());
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            // A pull can start only with the list at its top. Presses on a card's buttons returned
            // above, so they never start one.
            if (_lista->verticalScrollBar()->value() == 0) {
                _tiroDesde = static_cast<int>(e->position().y());
            }
        } else if (event->type() == QEvent::MouseMove && _tiroDesde) {
            const auto* e = static_cast<QMouseEvent*>(event);
            // A drag down past the top of the list refreshes, once per drag.
            if (e->position().y() - *_tiroDesde > 80) {
                // Cleared before the refresh, so further movement in the same drag does nothing. A
                // press at y = 40 refreshes once the pointer passes y = 120.
                _tiroDesde.reset();
                tirarParaRefrescar();
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            _tiroDesde.reset();
        }
    }
    // The pull only watches the events; they still reach the list, so clicks and scrolling work as
    // usual.
    return QWidget::eventFilter(watched, event);
}

void PedidosListBody::tirarParaRefrescar() {
    // A second pull while the first refresh is running is ignored.
    if (!_provider || _refrescando) {
        return;
    }
    _refrescando = true;
    _indicador->show();
    // The refresh may outlast this widget, for instance when the screen is closed. The guarded
    // pointer turns the continuation into a no-op then.
    QPointer<PedidosListBody> yo(this);
    _provider->refresh().then(_provider, [yo] {
        if (yo) {
            yo->_refrescando = false;
            yo->_indicador->hide();
        }
    });
}

} // namespace korvel::ui
