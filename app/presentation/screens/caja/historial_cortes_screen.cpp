/*
 * Shows the history of a register's cuts as a scrolling list of painted cards, filtered by date
 * and, for administrators, by cashier. Filters end in aplicarFiltros, which asks the provider for
 * the cuts; the provider's changed signal then leads to refrescar, which hands the list to the
 * model and picks the loading, empty or list page. The delegate paints straight from the model: a
 * key made of the cut's fields finds a kept picture, and the texts are worked out once per row
 * when a card has to be drawn. Scrolling near the end asks for a further page, which the model
 * appends without a reset. The fields read for the texts and those in the key have to stay in
 * step.
 */
#include "app/presentation/screens/caja/historial_cortes_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/lista_tarjetas.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/selector_fechas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <bit>
#include <limits>

namespace korvel::ui {

using caja::texto;
using core::AppFonts;
using core::FontWeight;

namespace {

QColor rol(theme::Rol r) {
    return theme::color(r);
}

// Converts to local time before formatting, so an instant kept in UTC shows the hour of the
// terminal's own time zone.
QString hora(const QDateTime& instante) {
    return core::formatTime12h(instante.toLocalTime().time());
}

QDateTime inicioDia(const QDate& dia) {
    return QDateTime(dia, QTime(0, 0, 0));
}

// Last whole second of the day: with inicioDia it gives a range of 00:00:00 to 23:59:59, both in
// the same time spec, since neither names a zone.
QDateTime finDia(const QDate& dia) {
    return QDateTime(dia, QTime(23, 59, 59));
}

// Distance in pixels, not rows, because the list scrolls per pixel; alDesplazar compares it with
// the scroll bar's value.
constexpr int kCercaDelFinal = 200;

} // namespace

// ---------------------------------------------------------------- model

int HistorialCortesModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has to answer 0 or views would take
    // each card for a branch.
    return parent.isValid() ? 0 : static_cast<int>(_cortes.size());
}

QVariant HistorialCortesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto& c = _cortes[static_cast<size_t>(index.row())];
    // The delegate never draws this text; it serves whatever asks the model for a row's words,
    // such as a screen reader.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QStringLiteral("Corte del ") + core::formatDate(c.fechaApertura.toLocalTime().date());
    }
    // Gives the row number, not the cut: the cut itself is reached through the model's
    // corte(fila), as the delegate and abrirCorte do.
    if (role == corteRol) {
        return index.row();
    }
    return {};
}

void HistorialCortesModel::setCortes(std::vector<domain::CorteCaja> cortes) {
    // A further page only appends: the rows shown stay, so the view keeps its place.
    const size_t antes = _cortes.size();
    // Strictly longer, so a refresh that brings the same number of cuts goes through the reset
    // below and replaces their contents. An empty model counts as a prefix of any list with rows,
    // so a first load is an insertion from row 0.
    bool prefijo = cortes.size() > antes;
    for (size_t i = 0; prefijo && i < antes; ++i) {
        prefijo = cortes[i].idCorte == _cortes[i].idCorte;
    }
    if (prefijo) {
        // Both bounds are inclusive, hence the -1: with 20 rows held and 50 received, rows 20 to
        // 49 are announced. The vectors may change only between this call and endInsertRows.
        beginInsertRows({}, static_cast<int>(antes), static_cast<int>(cortes.size()) - 1);
        _cortes.insert(_cortes.end(), std::make_move_iterator(cortes.begin() + static_cast<std::ptrdiff_t>(antes)),
                       std::make_move_iterator(cortes.end()));
        // Grows with empty entries for the new rows and keeps the texts already worked out for the
        // old ones, as their indexes do not move.
        _textos.resize(_cortes.size());
        endInsertRows();
        return;
    }
    beginResetModel();
    _cortes = std::move(cortes);
    // The texts are matched to the cuts by index alone, so with a new list each one must be
    // forgotten, or a row could show another cut's words.
    _textos.assign(_cortes.size(), std::nullopt);
    endResetModel();
}

// Works out a row's texts on first request and keeps them until a reset. The reference points into
// the vector, so it must not be held across setCortes. The row is not checked here; the caller
// passes a valid one.
const TextosTarjetaCorte& HistorialCortesModel::textos(int fila) const {
    std::optional<TextosTarjetaCorte>& textos = _textos[static_cast<size_t>(fila)];
    if (!textos) {
        textos = TextosTarjetaCorte::de(_cortes[static_cast<size_t>(fila)]);
    }
    return *textos;
}

// ---------------------------------------------------------------- card

// Reads only the fields claveTarjeta keeps a card by: a field read here and not there would show a kept card with
// an old text.
TextosTarjetaCorte TextosTarjetaCorte::de(const domain::CorteCaja& c) {
    TextosTarjetaCorte t;
    const bool abierta = c.estado == domain::CorteCajaEstado::abierta;
    t.fecha = core::formatDate(c.fechaApertura.toLocalTime().date());
    // The closing hour follows fechaCierre, not the state: without that date the text reads, for
    // example, "09:00 — En curso" in whatever form formatTime12h gives the hour.
    t.horas = hora(c.fechaApertura) + QStringLiteral(" — ") +
              (c.fechaCierre ? hora(*c.fechaCierre) : QStringLiteral("En curso"));
    t.estado = abierta ? QStringLiteral("ABIERTA") : QStringLiteral("CERRADA");
    t.pruebas = c.esSuperAdmin;
    // Tells a cut closed without a count from one counted at zero: a stored 0.0 still has a value
    // and gives no badge. An open cut is never marked, since its count is not due yet.
    t.sinConteo = !abierta && !c.efectivoContado;
    t.abrio = QStringLiteral("Abrió la caja: ") +
              (c.nombreUsuario && !c.nombreUsuario->isEmpty() ? *c.nombreUsuario : QStringLiteral("Cajero"));
    t.fondo = core::formatMoney(c.fondoInicial);
    // Amounts are added as cents and turned back afterwards, so binary fractions do not pile up:
    // 0.10 + 0.20 is 10 + 20 = 30 cents, while adding the doubles gives slightly more than 0.30.
    const auto centavos = [](double v) { return core::aCentavos(v); };
    t.efectivo = abierta ? QStringLiteral("En curso") : core::formatMoney(c.totalEfectivo);
    t.tarjetaTransferencia =
        abierta ? QStringLiteral("En curso")
                : core::formatMoney(core::desdeCentavos(centavos(c.totalTarjeta) + centavos(c.totalTransferencia)));
    // Sum of the three payment totals; the opening fund is left out. With 100.10 in cash, 50.20 by
    // card and 25.30 by transfer it is 10010 + 5020 + 2530 = 17560 cents, shown as 175.60. An open
    // cut shows no figure and points to its detail instead.
    t.totalVentas = abierta
                        ? QStringLiteral("Ver detalle")
                        : core::formatMoney(core::desdeCentavos(centavos(c.totalEfectivo) + centavos(c.totalTarjeta) +
                                                                centavos(c.totalTransferencia)));
    return t;
}

// The height is the same for each row, which setUniformItemSizes on the list relies on. The width
// falls back to 600 when the view asks before it has a rectangle. kSeparacion is the gap that
// paint takes off again.
QSize CorteCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width() > 0 ? option.rect.width() : 600, kAlto + kSeparacion};
}

namespace {

// The card's fonts, made once.
struct FuentesTarjeta {
    // These sizes go with the fixed line heights in tarjetaCorte; a larger font needs a taller box
    // there.
    QFont fecha = AppFonts::font(16, FontWeight::bold);
    QFont texto = AppFonts::font(12, FontWeight::medium);
    QFont insignia = AppFonts::font(10, FontWeight::bold);
    QFont etiqueta = AppFonts::font(10, FontWeight::semiBold);
    QFont cifra = AppFonts::font(13, FontWeight::bold);
    QFont total = AppFonts::font(15, FontWeight::extraBold);
};

// Built on the first call instead of at program start, so the fonts are made when a card is first
// drawn, with the application already running.
const FuentesTarjeta& fuentesTarjeta() {
    static const FuentesTarjeta fuentes;
    return fuentes;
}

// The colours a card is painted in, in the order tarjetaCorte uses them: part of what a kept card is found by.
constexpr theme::Rol kRolesTarjeta[] = {
    theme::Rol::superficie,  theme::Rol::primarioBorde,   theme::Rol::borde,           theme::Rol::exitoFuerte,
    theme::Rol::primario,    theme::Rol::textoPrincipal,  theme::Rol::textoSecundario, theme::Rol::textoTenue,
    theme::Rol::avisoFuerte, theme::Rol::superficieTenue,
};

// Everything a cut's card shows, from the cut itself (TextosTarjetaCorte::de works its texts out of these fields and
// nothing else), its hover and its colours: a kept card is found without working its texts out.
QString claveTarjeta(const domain::CorteCaja& c, bool encima) {
    QString clave;
    clave.reserve(64);
    // Appends a 64-bit value as exactly four UTF-16 units, lowest bits first: 65537 becomes 1, 1,
    // 0, 0. The fixed width keeps neighbouring fields from running together, so no separators are
    // needed. The result is a lookup key, not readable text.
    const auto numero = [&clave](qint64 valor) {
        const auto bits = static_cast<quint64>(valor);
        for (int i = 0; i < 4; ++i) {
            clave += QChar(static_cast<char16_t>((bits >> (16 * i)) & 0xFFFF));
        }
    };
    // Takes the exact bits of the amount, so no formatting is spent on the key and any change in
    // the stored value gives another key.
    const auto real = [&numero](double valor) { numero(std::bit_cast<qint64>(valor)); };
    // A missing or invalid date gets the lowest 64-bit value, which no real closing time has, so a
    // cut still open differs from the same cut closed.
    const auto instante = [&numero](const std::optional<QDateTime>& valor) {
        numero(valor && valor->isValid() ? valor->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
    };
    instante(c.fechaApertura);
    instante(c.fechaCierre);
    real(c.fondoInicial);
    real(c.totalEfectivo);
    real(c.totalTarjeta);
    real(c.totalTransferencia);
    // Each flag has its own power of two, so each combination gives a different character. An open
    // cut under the mouse with a cashier name adds 1 + 2 + 16 = 19 to '0'. The last flag also
    // tells a missing name from an empty one.
    clave += QChar(static_cast<char16_t>(u'0' + (c.estado == domain::CorteCajaEstado::abierta ? 1 : 0) +
                                         (encima ? 2 : 0) + (c.esSuperAdmin ? 4 : 0) + (c.efectivoContado ? 8 : 0) +
                                         (c.nombreUsuario ? 16 : 0)));
    // Uses the colour values, not the role names, so a change of theme gives new keys and cards in
    // the old colours are not found. A role newly used in tarjetaCorte has to be added to
    // kRolesTarjeta.
    for (const theme::Rol r : kRolesTarjeta) {
        numero(rol(r).rgba());
    }
    // The name goes last because it is the only part of variable length; the parts before it keep
    // fixed positions.
    clave += c.nombreUsuario.value_or(QString());
    return clave;
}

// The card in `rect` (the row without the gap below it).
void tarjetaCorte(QPainter* p, const QRect& rect, const TextosTarjetaCorte& t, bool abierta, bool encima) {
    const FuentesTarjeta& f = fuentesTarjeta();
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Pulled in by one pixel so that the antialiased border is not cut off at the edge of the row.
    const QRectF caja = QRectF(rect).adjusted(1, 1, -1, -1);
    // Rounded shapes from kept pieces: antialiased paths across the card were most of its paint.
    pintura::marcoFijo(*p, caja, rol(theme::Rol::superficie),
                       encima ? rol(theme::Rol::primarioBorde) : rol(theme::Rol::borde), 1, 16);

    const double x = caja.left() + 16;
    // 16 of padding on each side: a frame 600 wide leaves 568 for the content.
    const double ancho = caja.width() - 32;
    // Round icon.
    const QColor tono = abierta ? rol(theme::Rol::exitoFuerte) : rol(theme::Rol::primario);
    const QRectF circulo(x, caja.top() + 14, 40, 40);
    // The icon's disc is its own colour at an alpha of 30 out of 255, about 12 percent, so it
    // follows the state without a colour role of its own. The badges do the same.
    QColor fondoIcono = tono;
    fondoIcono.setAlpha(30);
    pintura::marcoFijo(*p, circulo, fondoIcono, {}, 0, circulo.width() / 2);
    (abierta ? core::MaterialIcon("lock_open") : core::MaterialIcon("lock"))
        .paint(*p, circulo.adjusted(10, 10, -10, -10), tono);

    pintura::lineaFija(*p, QRectF(x + 52, caja.top() + 14, ancho / 2, 22), t.fecha, f.fecha,
                       rol(theme::Rol::textoPrincipal), izquierda);
    pintura::lineaFija(*p, QRectF(x + 52, caja.top() + 36, ancho / 2, 18), t.horas, f.texto,
                       rol(theme::Rol::textoSecundario), izquierda);

    // Badges at the right.
    double derecha = caja.right() - 16;
    core::MaterialIcon("chevron_right")
        .paint(*p, QRectF(derecha - 20, caja.top() + 20, 20, 20), rol(theme::Rol::textoTenue));
    // Skips the 20 of the chevron and leaves a gap of 8 before the first badge.
    derecha -= 28;
    // Places badges from right to left: each is as wide as its text plus 16, and moves the right
    // edge for the next one. With the edge at 700 and a text 44 wide, the badge covers 640 to 700
    // and the next one ends at 634.
    const auto insignia = [&](const QString& texto, const QColor& color) {
        const double w = pintura::anchoFijo(texto, f.insignia) + 16;
        const QRectF r(derecha - w, caja.top() + 20, w, 20);
        QColor fondo = color;
        fondo.setAlpha(30);
        pintura::marcoFijo(*p, r, fondo, {}, 0, 8);
        pintura::lineaFija(*p, r, texto, f.insignia, color, Qt::AlignCenter);
        derecha -= w + 6;
    };
    // The state comes first and so sits next to the chevron on each card; the optional badges
    // extend to its left.
    insignia(t.estado, tono);
    if (t.sinConteo) {
        insignia(domain::kSinConteo, rol(theme::Rol::avisoFuerte));
    }
    if (t.pruebas) {
        insignia(QStringLiteral("PRUEBAS"), rol(theme::Rol::avisoFuerte));
    }

    pintura::lineaFija(*p, QRectF(x, caja.top() + 62, ancho, 18), t.abrio, f.texto, rol(theme::Rol::textoSecundario),
                       izquierda);

    // Four figures.
    static const QString etiquetas[4] = {QStringLiteral("Fondo Inicial"), QStringLiteral("Efectivo"),
                                         QStringLiteral("Tarj. / Transf."), QStringLiteral("Total Ventas")};
    // Pointers into t, to avoid copying the strings. The order has to match etiquetas, and the
    // last entry is the one drawn as the highlighted total.
    const QString* valores[4] = {&t.fondo, &t.efectivo, &t.tarjetaTransferencia, &t.totalVentas};
    const double columna = ancho / 4;
    // Reaches 6 beyond the text on each side, so the figures stay aligned with the lines above. It
    // ends 136 below the frame's top, which the card's height has to leave room for.
    const QRectF franja(x - 6, caja.top() + 86, ancho + 12, 50);
    pintura::marcoFijo(*p, franja, rol(theme::Rol::superficieTenue), {}, 0, 10);
    for (int i = 0; i < 4; ++i) {
        const bool destacado = i == 3;
        // With 568 of content each column is 142 wide and its cell 136; the 6 left over keep
        // neighbouring figures apart.
        const QRectF celda(x + i * columna, franja.top() + 6, columna - 6, 38);
        pintura::lineaFija(*p, QRectF(celda.left(), celda.top(), celda.width(), 14), etiquetas[i], f.etiqueta,
                           rol(theme::Rol::textoTenue), izquierda);
        pintura::lineaFija(*p, QRectF(celda.left(), celda.top() + 15, celda.width(), 22), *valores[i],
                           destacado ? f.total : f.cifra,
                           destacado ? rol(theme::Rol::primario) : rol(theme::Rol::textoPrincipal), izquierda);
    }
    p->restore();
}

} // namespace

void CorteCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cut is read from the model directly and not through data(), so the view must hold a
    // HistorialCortesModel itself; behind a proxy model nothing would be painted.
    const auto* modelo = qobject_cast<const HistorialCortesModel*>(index.model());
    if (modelo == nullptr) {
        return;
    }
    // A card shown before (a refresh, the screen opened again) is copied from its kept picture; a new one has its
    // texts worked out and each shaped once (pintura::lineaFija).
    const domain::CorteCaja& corte = modelo->corte(index.row());
    const bool abierta = corte.estado == domain::CorteCajaEstado::abierta;
    // Part of the key as well as of the drawing: hovered and plain cards are kept as separate
    // pictures.
    const bool encima = option.state.testFlag(QStyle::State_MouseOver);
    const QRect tarjeta = option.rect.adjusted(0, 0, 0, -kSeparacion);
    // On a list that leaves its rows to their cards, the row is painted whole, the gap below the card included.
    const auto* lista = qobject_cast<const ListaTarjetas*>(option.widget);
    // In another kind of view the colour stays invalid and only the card's own rectangle is handed
    // over, leaving the gap to that view.
    const QColor fondo = lista != nullptr ? lista->fondo() : QColor();
    pintura::tarjetaFija(
        *p, lista != nullptr ? option.rect : tarjeta, claveTarjeta(corte, encima), fondo,
        [&](QPainter& pintor) { tarjetaCorte(&pintor, tarjeta, modelo->textos(index.row()), abierta, encima); });
}

// ---------------------------------------------------------------- screen

HistorialCortesScreen::HistorialCortesScreen(HistorialCortesServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("HistorialCortesScreen"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // selector by object name keeps the colour from spreading to the children.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#HistorialCortesScreen { background: @superficieApagada; }"));
    auto* exterior = new QHBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* centro = new QWidget;
    centro->setMaximumWidth(800);
    exterior->addWidget(centro, 1);
    auto* col = new QVBoxLayout(centro);
    col->setContentsMargins(16, 10, 16, 0);
    col->setSpacing(10);

    // Bar: back, title, refresh.
    auto* barra = new QHBoxLayout;
    auto* atras = new IconBtn(
        core::MaterialIcon("arrow_back").icon(22, rol(theme::Rol::textoPrincipal)),
        [this] {
            if (auto* pila = PageStack::of(this)) {
                pila->pop();
            }
        },
        QStringLiteral("Regresar"));
    atras->setObjectName(QStringLiteral("regresarHistorial"));
    barra->addWidget(atras);
    auto* titulo = texto(QStringLiteral("Historial de Cortes de Caja"), 20, FontWeight::extraBold,
                         rol(theme::Rol::textoPrincipal));
    barra->addWidget(titulo, 1);
    auto* refrescarBtn = new IconBtn(
        core::MaterialIcon("refresh").icon(22, rol(theme::Rol::textoPrincipal)),
        [this] {
            Haptics::light();
            aplicarFiltros();
        },
        QStringLiteral("Refrescar"));
    refrescarBtn->setObjectName(QStringLiteral("refrescarHistorial"));
    barra->addWidget(refrescarBtn);
    col->addLayout(barra);

    // Quick filters.
    auto* chipsArea = new QScrollArea;
    chipsArea->setFrameShape(QFrame::NoFrame);
    chipsArea->setWidgetResizable(true);
    chipsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipsArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                             core::AppTheme::scrollBarStyleSheet(false));
    chipsArea->setFixedHeight(48);
    auto* chipsFila = new QWidget;
    chipsFila->setObjectName(QStringLiteral("chipsHistorial"));
    chipsFila->setStyleSheet(QStringLiteral("#chipsHistorial { background: transparent; }"));
    auto* chips = new QHBoxLayout(chipsFila);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    // The position is the filter's number, used by seleccionarFiltroRapido and actualizarChips.
    // Moving or adding an entry means changing both, and index 4 is treated as the date range.
    const QString nombres[5] = {QStringLiteral("Todos"), QStringLiteral("Hoy"), QStringLiteral("Ayer"),
                                QStringLiteral("Últimos 7 días"), QStringLiteral("Rango fecha...")};
    for (int i = 0; i < 5; ++i) {
        auto* chip = new QPushButton(nombres[i]);
        chip->setObjectName(QStringLiteral("chip_%1").arg(i));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(40);
        if (i == 4) {
            chip->setIcon(core::MaterialIcon("date_range").icon(18, rol(theme::Rol::textoPrincipal)));
        }
        connect(chip, &QPushButton::clicked, this, [this, i] { seleccionarFiltroRapido(i); });
        chips->addWidget(chip);
        _chips.push_back(chip);
    }
    chips->addStretch(1);
    chipsArea->setWidget(chipsFila);
    col->addWidget(chipsArea);

    // Cashier filter (administrators, with a staff list).
    _filaCajero = new QWidget;
    auto* fc = new QHBoxLayout(_filaCajero);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->addWidget(
        texto(QStringLiteral("Filtrar por Cajero:"), 13, FontWeight::semiBold, rol(theme::Rol::textoSecundario)));
    _cajeros = new QComboBox;
    _cajeros->setObjectName(QStringLiteral("filtroCajero"));
    _cajeros->setMinimumHeight(40);
    _cajeros->setMinimumWidth(220);
    _cajeros->setFont(AppFonts::font(14, FontWeight::semiBold));
    _cajeros->setStyleSheet(caja::estiloSelector());
    // activated fires on the user's choice only, not when actualizarCajeros clears and refills the
    // box, so refilling it starts no load.
    connect(_cajeros, &QComboBox::activated, this, [this](int i) {
        const QVariant id = _cajeros->itemData(i);
        // The entry for all cashiers has no id to filter by, and choosing it clears the filter.
        _idUsuarioFiltro = id.isValid() && !id.toString().isEmpty() ? std::optional(id.toString()) : std::nullopt;
        aplicarFiltros();
    });
    fc->addWidget(_cajeros);
    fc->addStretch(1);
    col->addWidget(_filaCajero);

    // Body: loading, empty, list.
    auto* cuerpo = new QWidget;
    _cuerpo = new QStackedLayout(cuerpo);
    _cargando = new QWidget;
    auto* cc = new QVBoxLayout(_cargando);
    auto* barraCarga = new QProgressBar;
    barraCarga->setObjectName(QStringLiteral("cargandoHistorial"));
    // Equal bounds turn the bar into a busy indicator with no percentage.
    barraCarga->setRange(0, 0);
    barraCarga->setTextVisible(false);
    barraCarga->setFixedSize(160, 6);
    cc->addWidget(barraCarga, 0, Qt::AlignCenter);
    _cuerpo->addWidget(_cargando);

    _vacio = new QWidget;
    _vacio->setObjectName(QStringLiteral("historialVacio"));
    auto* vc = new QVBoxLayout(_vacio);
    vc->addStretch(1);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("receipt_long").pixmap(56, rol(theme::Rol::textoTenue)));
    vc->addWidget(icono, 0, Qt::AlignHCenter);
    auto* l1 = texto(QStringLiteral("No se encontraron cortes de caja"), 17, FontWeight::bold,
                     rol(theme::Rol::textoPrincipal));
    l1->setAlignment(Qt::AlignCenter);
    vc->addWidget(l1);
    auto* l2 = texto(QStringLiteral("Prueba seleccionando otro rango de fechas o limpiando los filtros."), 13,
                     FontWeight::regular, rol(theme::Rol::textoSecundario));
    l2->setAlignment(Qt::AlignCenter);
    l2->setWordWrap(true);
    vc->addWidget(l2);
    auto* verTodos = caja::botonTexto(QStringLiteral("verTodosCortes"), QStringLiteral("Ver todos los cortes"),
                                      theme::css(theme::Rol::primario), theme::css(theme::Rol::textoInverso));
    // Clears the dates through filter 0; a chosen cashier stays in force.
    connect(verTodos, &QPushButton::clicked, this, [this] { seleccionarFiltroRapido(0); });
    vc->addWidget(verTodos, 0, Qt::AlignHCenter);
    vc->addStretch(2);
    _cuerpo->addWidget(_vacio);

    auto* conLista = new QWidget;
    auto* lc = new QVBoxLayout(conLista);
    lc->setContentsMargins(0, 0, 0, 0);
    _modelo = new HistorialCortesModel(this);
    _lista = new ListaTarjetas(theme::Rol::superficieApagada);
    _lista->setObjectName(QStringLiteral("listaCortes"));
    _lista->setModel(_modelo);
    // The view does not take ownership of a delegate, so it is given the list as its parent to be
    // deleted along with it.
    _lista->setItemDelegate(new CorteCardDelegate(_lista));
    _lista->setUniformItemSizes(true);
    // Mouse moves have to arrive without a button pressed for the hovered card to change as the
    // pointer passes.
    _lista->setMouseTracking(true);
    _lista->setFrameShape(QFrame::NoFrame);
    _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista->setSelectionMode(QAbstractItemView::NoSelection);
    // Lets the list take the keyboard focus, so that a row can be opened through activated and not
    // only by a click.
    _lista->setFocusPolicy(Qt::StrongFocus);
    _lista->setCursor(Qt::PointingHandCursor);
    _lista->setStyleSheet(core::AppTheme::scrollBarStyleSheet(false));
    connect(_lista, &QListView::clicked, this, [this](const QModelIndex& i) { abrirCorte(i.row()); });
    connect(_lista, &QListView::activated, this, [this](const QModelIndex& i) { abrirCorte(i.row()); });
    connect(_lista->verticalScrollBar(), &QScrollBar::valueChanged, this, &HistorialCortesScreen::alDesplazar);
    lc->addWidget(_lista, 1);
    _cargandoMas = new QProgressBar;
    _cargandoMas->setObjectName(QStringLiteral("cargandoMasHistorial"));
    _cargandoMas->setRange(0, 0);
    _cargandoMas->setTextVisible(false);
    _cargandoMas->setFixedSize(120, 4);
    lc->addWidget(_cargandoMas, 0, Qt::AlignHCenter);
    // Third page added, after loading and empty: refrescar selects it by index 2, so the order of
    // the addWidget calls matters.
    _cuerpo->addWidget(conLista);
    col->addWidget(cuerpo, 1);

    if (_s.cortes) {
        connect(_s.cortes.get(), &CortesCajaProvider::changed, this, &HistorialCortesScreen::refrescar);
    }
    // Fills the screen from what the providers hold right now; the staff list and the filtered
    // history are asked for afterwards and update it when they arrive.
    actualizarChips();
    actualizarCajeros();
    refrescar();
    if (_s.cargarEmpleados) {
        // The staff may arrive after the screen was closed; the guarded pointer is then null and
        // the callback does nothing.
        QPointer<HistorialCortesScreen> yo(this);
        _s.cargarEmpleados([yo] {
            if (yo) {
                yo->actualizarCajeros();
            }
        });
    }
    // After the first frame, as the list's first load.
    QTimer::singleShot(0, this, &HistorialCortesScreen::aplicarFiltros);
}

// The operator's role decides when there is one, and the profile's only otherwise: a cashier
// operating under an administrator's profile is not an administrator here. With neither, the
// comparison with an empty optional gives false.
bool HistorialCortesScreen::esAdministrador() const {
    const auto operador = _s.operador ? _s.operador() : std::nullopt;
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    const std::optional<domain::UserRole> r = operador ? std::optional(operador->rol)
                                              : perfil ? std::optional(perfil->rol)
                                                       : std::nullopt;
    return r == domain::UserRole::admin || r == domain::UserRole::superAdmin;
}

// The active business wins over the profile's own. An empty id counts as none, so callers need
// only test the optional.
std::optional<QString> HistorialCortesScreen::idNegocio() const {
    if (auto activo = _s.idNegocioActivo ? _s.idNegocioActivo() : std::nullopt; activo && !activo->isEmpty()) {
        return activo;
    }
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    if (perfil && perfil->idNegocio && !perfil->idNegocio->isEmpty()) {
        return perfil->idNegocio;
    }
    return std::nullopt;
}

void HistorialCortesScreen::aplicarFiltros() {
    const auto negocio = idNegocio();
    if (!negocio || !_s.cortes) {
        return;
    }
    // The box's choice counts for administrators only. For others it is replaced by their own id,
    // so a filter left over from before cannot widen what they see.
    std::optional<QString> usuario = _idUsuarioFiltro;
    if (!esAdministrador()) {
        const auto operador = _s.operador ? _s.operador() : std::nullopt;
        const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
        usuario = operador ? std::optional(operador->id) : perfil ? std::optional(perfil->id) : std::nullopt;
    }
    // Nothing is shown from here: the provider announces its progress and result with changed, and
    // refrescar draws them.
    _s.cortes->cargarHistorial(*negocio, _fechaDesde, _fechaHasta, usuario);
}

// Sets the dates for the chosen chip and loads. The date range is the exception: its dates come
// from a dialog, whose callback does the loading.
void HistorialCortesScreen::seleccionarFiltroRapido(int n) {
    _filtroRapido = n;
    actualizarChips();
    const QDateTime ahora = core::Clock::now();
    const QDate hoy = ahora.date();
    switch (n) {
    case 0:
        _fechaDesde.reset();
        _fechaHasta.reset();
        break;
    case 1:
        _fechaDesde = inicioDia(hoy);
        _fechaHasta = finDia(hoy);
        break;
    case 2: {
        // 86400 seconds are 24 hours, so only the date of that instant is used and widened to the
        // full day.
        const QDate ayer = ahora.addSecs(-86400).date();
        _fechaDesde = inicioDia(ayer);
        _fechaHasta = finDia(ayer);
        break;
    }
    case 3:
        // Six days back (518400 seconds) and today make seven: on the 10th the range runs from the
        // 4th at 00:00:00 to the 10th at 23:59:59.
        _fechaDesde = inicioDia(ahora.addSecs(-518400).date());
        _fechaHasta = finDia(hoy);
        break;
    default: {
        // The dialog starts from the dates in force, for instance a single day after "Hoy", or
        // else from seven days ago to today.
        const RangoFechas inicial = _fechaDesde && _fechaHasta ? RangoFechas{_fechaDesde->date(), _fechaHasta->date()}
                                                               : RangoFechas{ahora.addSecs(-604800).date(), hoy};
        QPointer<HistorialCortesScreen> yo(this);
        SelectorRangoFechas::elegir(
            this, QStringLiteral("Rango de fechas"), inicial, ahora.addSecs(-31536000).date(),
            ahora.addSecs(86400).date(),
            [yo](std::optional<RangoFechas> rango) {
                // Closing the dialog without a range keeps the previous dates and starts no load.
                if (!yo || !rango) {
                    return;
                }
                yo->_fechaDesde = inicioDia(rango->desde);
                yo->_fechaHasta = finDia(rango->hasta);
                // The chip's label is built from the dates, which were not yet known when the
                // chips were updated at the start.
                yo->actualizarChips();
                yo->aplicarFiltros();
            },
            QSize(480, 560));
        // Skips the shared aplicarFiltros below, which would load with the old dates before a
        // range is chosen.
        return;
    }
    }
    aplicarFiltros();
}

// Needs the five chips in place, since the last one is addressed directly; the constructor calls
// it only after building them.
void HistorialCortesScreen::actualizarChips() {
    for (int i = 0; i < static_cast<int>(_chips.size()); ++i) {
        theme::aplicarEstilo(_chips[static_cast<size_t>(i)],
                             i == _filtroRapido ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
    }
    // Shows the range as "04/03 - 10/03" while that filter is selected, and goes back to the plain
    // label as soon as another chip is chosen.
    _chips[4]->setText(_filtroRapido == 4 && _fechaDesde && _fechaHasta
                           ? core::formatDate(_fechaDesde->date(), QStringLiteral("dd/MM")) + QStringLiteral(" - ") +
                                 core::formatDate(_fechaHasta->date(), QStringLiteral("dd/MM"))
                           : QStringLiteral("Rango fecha..."));
}

void HistorialCortesScreen::actualizarCajeros() {
    const auto empleados = _s.empleados ? _s.empleados() : std::vector<domain::Empleado>{};
    // The row is hidden for cashiers, for whom aplicarFiltros ignores the box, and while there is
    // no staff to list.
    const bool visible = esAdministrador() && !empleados.empty();
    _filaCajero->setVisible(visible);
    _cajeros->clear();
    _cajeros->addItem(QStringLiteral("Todos los cajeros"), QString());
    int elegido = 0;
    for (const auto& e : empleados) {
        _cajeros->addItem(e.nombre, e.id);
        if (_idUsuarioFiltro && e.id == *_idUsuarioFiltro) {
            // Index of the entry just added, counting the one for all cashiers at 0.
            elegido = _cajeros->count() - 1;
        }
    }
    // An employee who left the list still filters until another entry is chosen.
    _cajeros->setCurrentIndex(elegido);
}

void HistorialCortesScreen::refrescar() {
    if (!_s.cortes) {
        _cuerpo->setCurrentWidget(_vacio);
        return;
    }
    const auto& c = *_s.cortes;
    // The model is filled before a page is chosen, so the list already holds its new rows when it
    // appears.
    _modelo->setCortes(c.historial());
    _cargandoMas->setVisible(c.cargandoMasHistorial());
    // Loading is tested before emptiness; otherwise a first load, with no cuts yet, would show the
    // message that none were found.
    if (c.cargandoHistorial()) {
        _cuerpo->setCurrentWidget(_cargando);
    } else if (c.historial().empty()) {
        _cuerpo->setCurrentWidget(_vacio);
    } else {
        _cuerpo->setCurrentIndex(2);
    }
}

void HistorialCortesScreen::alDesplazar() {
    const QScrollBar* barra = _lista->verticalScrollBar();
    // With a maximum of 3000 the next page is asked for from 2800 on. A list with less than 200 to
    // scroll qualifies at any position.
    if (barra->value() < barra->maximum() - kCercaDelFinal) {
        return;
    }
    const auto negocio = idNegocio();
    if (negocio && _s.cortes) {
        // Runs for each scroll movement within that distance, so the provider gets this call
        // repeatedly. Only the business is passed, not the dates or the cashier.
        _s.cortes->cargarMasHistorial(*negocio);
    }
}

void HistorialCortesScreen::abrirCorte(int fila) {
    // Guards the unchecked access to the model below; an invalid index arrives here as row -1.
    if (fila < 0 || fila >= _modelo->rowCount()) {
        return;
    }
    const auto& corte = _modelo->corte(fila);
    // Same fallback as on the card, so that the dialog names the cashier as the list does.
    const QString nombre =
        corte.nombreUsuario && !corte.nombreUsuario->isEmpty() ? *corte.nombreUsuario : QStringLiteral("Cajero");
    DialogoDetalleCorte::show(this, _s.detalle, corte.idCorte, nombre);
}

} // namespace korvel::ui
