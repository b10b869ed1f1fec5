/*
 * Paints a reminder as a card, tells how tall that card must be and turns a press on its
 * "Resolver" button into a signal. Height and painting are worked out separately but share the
 * same constants, description text and line count, so a change in the layout has to be made in
 * both. The button's rectangle is likewise computed in one place for drawing and for the press
 * test. The texts are prepared by a function that needs no painter and takes today's date as a
 * parameter.
 */
#include "app/presentation/screens/erp/recordatorios/recordatorio_card_delegate.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/domain/entities/erp/dias_hasta_vencimiento.h"
#include "app/presentation/providers/recordatorios/insignia_vencimiento.h"
#include "app/presentation/screens/erp/recordatorios/recordatorio_vista.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

using namespace tarjeta_consola;

constexpr int kIcono = 40;
constexpr int kCabecera = 48; // title line and chips
constexpr int kLineaDescripcion = 18;
constexpr int kPie = 36;
constexpr int kAnchoResolver = 108;
constexpr int kAnchoMonto = 130;

// One font for measuring and for painting; if the two differed, the line count would not fit the
// drawn text.
QFont fuenteDescripcion() {
    return core::AppFonts::font(13);
}

// One or two lines for the description at the card's inner width. Every row is measured at each layout, so the
// measured widths are kept (the same reminders come back with every refresh).
int lineasDescripcion(const QString& descripcion, int anchoTarjeta) {
    // No description means zero lines, and altoDe then leaves out the gap above it too.
    if (descripcion.isEmpty()) {
        return 0;
    }
    const int ancho = anchoTarjeta - 2 * kRelleno;
    if (ancho <= 0) {
        // Without a usable width nothing can be compared, so the taller case is assumed.
        return 2;
    }
    static const QFontMetricsF m(fuenteDescripcion());
    static QHash<QString, qreal> medidas;
    auto it = medidas.constFind(descripcion);
    if (it == medidas.constEnd()) {
        // Keeps the store from growing without end: past 20000 texts it is emptied and fills again
        // as rows are measured.
        if (medidas.size() > 20000) {
            medidas.clear();
        }
        // The text alone is enough as a key, because the font is fixed and the card's width enters
        // only in the comparison below. Resizing the window therefore needs no new measuring.
        it = medidas.insert(descripcion, m.horizontalAdvance(descripcion));
    }
    // With an inner width of 400, a text 400 wide takes one line and one 450 wide takes two.
    // Longer texts still get two.
    return *it > ancho ? 2 : 1;
}

// Trimmed here for both the height and the painted text, so a description of blanks takes no room
// and draws nothing.
QString descripcionDe(const domain::ErpRecordatorio& r) {
    return r.descripcion ? r.descripcion->trimmed() : QString();
}

// Adds up the same steps that pintar walks down. Without a description the height is 105 plus the
// padding above and below (48 for the header, 21 for the divider and its gaps, 36 for the footer);
// one line adds 26 and two add 44.
int altoDe(const QString& descripcion, int anchoTarjeta) {
    int alto = kRelleno + kCabecera;
    const int lineas = lineasDescripcion(descripcion, anchoTarjeta);
    if (lineas > 0) {
        alto += 8 + lineas * kLineaDescripcion;
    }
    return alto + 10 + 1 + 10 + kPie + kRelleno;
}

} // namespace

TextosRecordatorioCard textosRecordatorioCard(const domain::ErpRecordatorio& r, const QDate& hoy) {
    TextosRecordatorioCard t;
    t.titulo = r.titulo;
    t.prioridad = textoPrioridad(r.prioridad);
    t.tipo = vistaTipoRecordatorio(r.tipo).etiqueta;
    for (const auto& nombre : {r.nombreGrupo, r.nombreProveedor, r.nombreCliente}) {
        if (nombre && !nombre->isEmpty()) {
            t.nombres << *nombre;
        }
    }
    t.descripcion = descripcionDe(r);
    t.vencimiento = textoVencimientoRecordatorio(r, hoy);
    // An amount that is missing, zero or negative leaves the text empty, which pintar takes as "no
    // amount" and gives its room to the due text.
    if (r.montoSugerido && *r.montoSugerido > 0) {
        t.monto = core::formatMoney(*r.montoSugerido);
    }
    t.pendiente = r.esPendiente();
    t.completado = r.esCompletado();
    return t;
}

// Sits in the card's lower right corner, inside the padding. The 1 is there because
// QRect::bottom() is the last row inside the rectangle: a button 36 high then ends exactly
// kRelleno above the card's last row.
QRect RecordatorioCardDelegate::rectResolver(const QRect& fila) {
    const QRect tarjeta = tarjetaDe(fila);
    return {tarjeta.right() - kRelleno - kAnchoResolver, tarjeta.bottom() - kRelleno - kPie + 1, kAnchoResolver, kPie};
}

// Inside a view the viewport gives the width, whatever option.rect holds; the option's own
// rectangle serves when there is no view.
int RecordatorioCardDelegate::anchoFila(const QStyleOptionViewItem& option) const {
    if (const auto* vista = qobject_cast<const QAbstractItemView*>(option.widget)) {
        return vista->viewport()->width();
    }
    return option.rect.width();
}

int RecordatorioCardDelegate::altoTarjeta(const domain::ErpRecordatorio& r, int ancho) const {
    return altoDe(descripcionDe(r), ancho);
}

void RecordatorioCardDelegate::pintar(QPainter& p, const QRect& fila, const QRect& tarjeta,
                                      const domain::ErpRecordatorio& registro) const {
    const domain::ErpRecordatorio* r = &registro;
    // Read at each paint, so a card repainted after midnight already counts from the new day.
    const QDate hoy = core::Clock::now().date();
    const TextosRecordatorioCard t = textosRecordatorioCard(*r, hoy);
    const VistaTipoRecordatorio tipo = vistaTipoRecordatorio(r->tipo);
    const int dias = domain::diasHastaVencimiento(r->fechaLimite, hoy);
    QColor borde = theme::color(Rol::textoFuerte);
    // Only pending reminders get a warning border: two days late gives the danger colour, due
    // today the notice colour, and three days ahead the normal one. A reminder that is no longer
    // pending keeps the normal border however old its date is.
    if (t.pendiente && dias < 0) {
        borde = theme::color(Rol::peligro, 153);
    } else if (t.pendiente && dias == 0) {
        borde = theme::color(Rol::aviso, 178);
    }
    pintura::marco(p, tarjeta, theme::color(Rol::panelOscuro), borde, t.pendiente && dias <= 0 ? 1.5 : 1, 16);

    const QRectF icono(tarjeta.left() + kRelleno, tarjeta.top() + kRelleno, kIcono, kIcono);
    pintura::marco(p, icono, pintura::tinte(tipo.color, 0.18), Qt::transparent, 0, 12);
    tipo.icono.paint(p, icono.adjusted(9, 9, -9, -9), tipo.color);

    // First line: the title, then the priority badge before the menu button.
    const double x = icono.right() + 12;
    // The first line is laid out from the right: the menu keeps its place, the badge ends at this
    // edge, and the title gets what is left, though never less than 30.
    const double derecha = tarjeta.right() - kRelleno / 2.0 - kMenu - 4;
    pintura::Pildora insignia;
    insignia.fuente = core::AppFonts::font(10, core::FontWeight::bold);
    insignia.color = colorPrioridad(r->prioridad);
    insignia.fondo = pintura::tinte(insignia.color, 0.18);
    insignia.relleno = QMarginsF(8, 2, 8, 2);
    const QSizeF tamInsignia = pintura::tamanoPildora(t.prioridad, insignia);
    const double y = tarjeta.top() + kRelleno;
    pintura::pildora(p, QPointF(derecha - tamInsignia.width(), y + (22 - tamInsignia.height()) / 2), t.prioridad,
                     insignia);
    QFont fuenteTitulo = core::AppFonts::font(15, core::FontWeight::bold);
    fuenteTitulo.setStrikeOut(t.completado);
    pintura::linea(p, QRectF(x, y, std::max(30.0, derecha - tamInsignia.width() - 8 - x), 22), t.titulo, fuenteTitulo,
                   t.completado ? theme::color(Rol::textoApagado) : theme::color(Rol::textoInverso));
    pintarMenu(p, fila);

    // The type chip and the name chips, as many as fit.
    pintura::Pildora chip;
    chip.fuente = core::AppFonts::font(11, core::FontWeight::semiBold);
    // The wide left padding makes room for the glyph, which is drawn on top afterwards: it starts
    // at 6 and is 13 wide, so it ends at 19, before the text at 22.
    chip.relleno = QMarginsF(22, 3, 8, 3);
    pintura::FilaPildoras chips(p, chip, QPointF(x, y + 26), tarjeta.right() - kRelleno, 0.14, true);
    const auto ponerChip = [&](const QString& texto, const QColor& color, core::MaterialIcon glifo) {
        // An empty rectangle means the chip was not placed, so its glyph must not be drawn either.
        if (const QRectF caja = chips.poner(texto, color); !caja.isEmpty()) {
            glifo.paint(p, QRectF(caja.left() + 6, caja.top() + (caja.height() - 13) / 2, 13, 13), color);
        }
    };
    ponerChip(t.tipo, tipo.color, tipo.icono);
    const QColor tenue = theme::color(Rol::textoTenue);
    const std::array<std::pair<const std::optional<QString>*, core::MaterialIcon>, 3> enlaces{{
        {&r->nombreGrupo, core::MaterialIcon("store")},
        {&r->nombreProveedor, core::MaterialIcon("local_shipping")},
        {&r->nombreCliente, core::MaterialIcon("person")},
    }};
    for (const auto& [nombre, glifo] : enlaces) {
        if (*nombre && !(*nombre)->isEmpty()) {
            ponerChip(**nombre, tenue, glifo);
        }
    }

    // From here down the steps must match altoDe: 8 before the description, 18 for each line, then
    // 10 to the divider.
    double abajo = tarjeta.top() + kRelleno + kCabecera;
    const int lineas = lineasDescripcion(t.descripcion, tarjeta.width());
    if (lineas > 0) {
        abajo += 8;
        pintura::parrafo(
            p, QRectF(tarjeta.left() + kRelleno, abajo, tarjeta.width() - 2 * kRelleno, lineas * kLineaDescripcion + 1),
            t.descripcion, fuenteDescripcion(), tenue);
        abajo += lineas * kLineaDescripcion;
    }
    abajo += 10;
    pintura::divisor(p, tarjeta.left() + kRelleno, tarjeta.right() - kRelleno, abajo, theme::color(Rol::textoFuerte));

    // Footer: the due badge, the amount and "Resolver" or "Resuelto".
    const QRect resolver = rectResolver(fila);
    const TonoVencimiento tono = tonoVencimiento(*r, hoy);
    double xPie = tarjeta.left() + kRelleno;
    const double yPie = resolver.top();
    // Completed is tested first, so a reminder resolved after its date shows the check and not the
    // warning.
    const core::MaterialIcon glifoVence = tono.completado ? core::MaterialIcon("check_circle")
                                          : dias < 0      ? core::MaterialIcon("warning_amber")
                                                          : core::MaterialIcon("event");
    glifoVence.paint(p, QRectF(xPie, yPie + (kPie - 16) / 2.0, 16, 16),
                     tono.completado ? theme::color(Rol::exito) : tono.color);
    xPie += 22;
    // The due text ends before whatever stands to its right. With the button at 500, it may run to
    // 490; with an amount, which then spans 358 to 488, it stops at 350.
    double finTexto = resolver.left() - 10;
    if (!t.monto.isEmpty()) {
        const QRectF monto(resolver.left() - 12 - kAnchoMonto, yPie, kAnchoMonto, kPie);
        pintura::linea(p, QRectF(monto.left(), monto.top(), monto.width(), 14), QStringLiteral("Monto estimado"),
                       core::AppFonts::font(10), tenue, Qt::AlignRight | Qt::AlignVCenter);
        pintura::linea(p, QRectF(monto.left(), monto.top() + 14, monto.width(), 22), t.monto,
                       core::AppFonts::font(15, core::FontWeight::bold), theme::color(Rol::textoInverso),
                       Qt::AlignRight | Qt::AlignVCenter);
        finTexto = monto.left() - 8;
    }
    pintura::linea(p, QRectF(xPie, yPie, std::max(40.0, finTexto - xPie), kPie), t.vencimiento,
                   core::AppFonts::font(12, tono.negrita ? core::FontWeight::bold : core::FontWeight::medium),
                   tono.color);
    if (t.pendiente) {
        pintura::marco(p, resolver, theme::color(Rol::exito), Qt::transparent, 0, 10);
        core::MaterialIcon("check").paint(p, QRectF(resolver.left() + 12, resolver.top() + 9, 18, 18),
                                          theme::color(Rol::textoInverso));
        pintura::linea(p, QRectF(resolver.left() + 34, resolver.top(), resolver.width() - 40, resolver.height()),
                       QStringLiteral("Resolver"), core::AppFonts::font(13, core::FontWeight::bold),
                       theme::color(Rol::textoInverso));
    } else {
        pintura::Pildora tag;
        tag.fuente = core::AppFonts::font(12, core::FontWeight::bold);
        tag.color = theme::color(Rol::exito);
        tag.fondo = pintura::tinte(tag.color, 0.16);
        tag.relleno = QMarginsF(26, 5, 10, 5);
        const QSizeF tam = pintura::tamanoPildora(QStringLiteral("Resuelto"), tag);
        const QRectF caja =
            pintura::pildora(p, QPointF(resolver.right() - tam.width(), resolver.top() + (kPie - tam.height()) / 2),
                             QStringLiteral("Resuelto"), tag);
        core::MaterialIcon("task_alt")
            .paint(p, QRectF(caja.left() + 8, caja.top() + (caja.height() - 14) / 2, 14, 14), tag.color);
    }
}

// Tests the press against the rectangle that pintar draws the button in. Rows without a reminder,
// reminders that are not pending and points outside the button return false and emit nothing.
bool RecordatorioCardDelegate::pulsada(const QModelIndex& index, const QRect& fila, const QPoint& punto) {
    const domain::ErpRecordatorio* r = RecordatoriosListModel::registroDe(index);
    if (r == nullptr || !r->esPendiente() || !rectResolver(fila).contains(punto)) {
        return false;
    }
    emit resolverPedido(index.row());
    return true;
}

} // namespace korvel::ui::erp
