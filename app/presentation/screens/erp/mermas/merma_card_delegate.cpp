/*
 * Turns a waste record into display texts, then measures and paints its card from those same
 * texts. textosMermaCard decides which optional lines exist, altoDe adds up the height they need,
 * and pintar places them with the same fixed steps. Any change to a line height or gap has to be
 * made in both altoDe and pintar, or the footer will no longer meet the content above it.
 */
#include "app/presentation/screens/erp/mermas/merma_card_delegate.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/erp/mermas/motivo_merma_vista.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QAbstractItemView>
#include <QPainter>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

using namespace tarjeta_consola;

constexpr int kIcono = 44;
// Width of the right-hand column with the loss and the quantity; the title block gives up this
// much room.
constexpr int kAnchoDerecha = 150;

// Adds the fixed line heights from top to bottom; the last sum is gap, divider, gap, footer line
// and bottom padding. A card with neither variant nor notes takes 46 + 39 = 85 plus twice
// kRelleno; a variant adds 18 and notes add 26, giving 129 plus the padding.
int altoDe(const TextosMermaCard& t) {
    int alto = kRelleno + 20 + 4 + 22; // title, badge
    if (!t.variante.isEmpty()) {
        alto += 18;
    }
    alto = std::max(alto, kRelleno + kIcono);
    if (!t.notas.isEmpty()) {
        alto += 8 + 18;
    }
    return alto + 10 + 1 + 10 + 18 + kRelleno;
}

} // namespace

QString tituloMerma(const domain::ErpMerma& m) {
    return m.nombreProducto.value_or(QStringLiteral("Producto mermado"));
}

// An absent variant or note and an empty one both leave an empty string, which altoDe and pintar
// read as "no line". The loss comes from the record's own total and is not worked out again from
// quantity and cost.
TextosMermaCard textosMermaCard(const domain::ErpMerma& m) {
    TextosMermaCard t;
    t.titulo = tituloMerma(m);
    if (m.nombreVariante && !m.nombreVariante->isEmpty()) {
        t.variante = QStringLiteral("Variante: ") + *m.nombreVariante;
    }
    t.motivo = domain::displayText(m.motivo);
    t.perdida = QStringLiteral("-") + core::formatMoney(m.totalPerdida);
    t.detalle = core::formatCantidad(m.cantidad) + QStringLiteral(" u. × ") + core::formatMoney(m.costoUnitario);
    if (m.notas && !m.notas->isEmpty()) {
        t.notas = QStringLiteral("Notas: ") + *m.notas;
    }
    t.fecha = core::formatDate(m.fecha.date());
    t.usuario = m.nombreUsuario.value_or(QString());
    t.stockDescontado = m.descontoStock;
    return t;
}

// The width is ignored because each text has one line of fixed height, so the height depends just
// on which lines exist.
int MermaCardDelegate::altoTarjeta(const domain::ErpMerma& merma, int) const {
    return altoDe(textosMermaCard(merma));
}

void MermaCardDelegate::pintar(QPainter& p, const QRect& fila, const QRect& tarjeta,
                               const domain::ErpMerma& merma) const {
    const TextosMermaCard t = textosMermaCard(merma);
    pintura::marco(p, tarjeta, theme::color(Rol::panelOscuro), theme::color(Rol::textoFuerte), 1, 16);
    const QColor acento = domain::color(merma.motivo);

    const QRectF icono(tarjeta.left() + kRelleno, tarjeta.top() + kRelleno, kIcono, kIcono);
    QColor tinte = acento;
    tinte.setAlphaF(0.18);
    pintura::marco(p, icono, tinte, Qt::transparent, 0, 12);
    iconoMotivo(merma.motivo).paint(p, icono.adjusted(10, 10, -10, -10), acento);

    const double x = icono.right() + 12;
    const double derecha = tarjeta.right() - kRelleno - kMenu;
    // What remains between the icon and the right column, but at least 40, so a very narrow card
    // still gets a rectangle of positive width.
    const double anchoTexto = std::max(40.0, derecha - kAnchoDerecha - x);
    double y = tarjeta.top() + kRelleno;
    pintura::linea(p, QRectF(x, y, anchoTexto, 20), t.titulo, core::AppFonts::font(15, core::FontWeight::bold),
                   theme::color(Rol::textoInverso));
    y += 20;
    if (!t.variante.isEmpty()) {
        pintura::linea(p, QRectF(x, y, anchoTexto, 18), t.variante, core::AppFonts::font(12),
                       theme::color(Rol::textoTenue));
        y += 18;
    }
    y += 4;
    pintura::Pildora estilo;
    estilo.fuente = core::AppFonts::font(11, core::FontWeight::bold);
    estilo.color = acento;
    estilo.fondo = tinte;
    estilo.relleno = QMarginsF(8, 3, 8, 3);
    // Drawn at the y reached so far, 24 below the top padding without a variant and 42 with one.
    pintura::pildora(p, QPointF(x, y), t.motivo, estilo);

    const QRectF columna(derecha - kAnchoDerecha, tarjeta.top() + kRelleno, kAnchoDerecha, 20);
    pintura::linea(p, columna, t.perdida, core::AppFonts::font(15, core::FontWeight::bold), theme::color(Rol::peligro),
                   Qt::AlignRight | Qt::AlignVCenter);
    pintura::linea(p, columna.translated(0, 22), t.detalle, core::AppFonts::font(12), theme::color(Rol::textoTenue),
                   Qt::AlignRight | Qt::AlignVCenter);
    pintarMenu(p, fila);

    // Found from the bottom up: the card's height less the padding, the footer line, the gaps and
    // the divider. This is where the content above the divider ends, so the notes take the 18 just
    // above it.
    double abajo = tarjeta.top() + altoDe(t) - kRelleno - 18 - 10 - 1 - 10;
    if (!t.notas.isEmpty()) {
        QFont cursiva = core::AppFonts::font(12);
        cursiva.setItalic(true);
        pintura::linea(p, QRectF(tarjeta.left() + kRelleno, abajo - 18, tarjeta.width() - 2 * kRelleno, 18), t.notas,
                       cursiva, theme::color(Rol::textoTenue));
    }
    abajo += 10;
    pintura::divisor(p, tarjeta.left() + kRelleno, tarjeta.right() - kRelleno, abajo, theme::color(Rol::textoFuerte));
    // Steps over the 1 of the divider and the gap of 10 to the footer line.
    abajo += 11;
    double xPie = tarjeta.left() + kRelleno;
    const QFont pie = core::AppFonts::font(12);
    const QColor tenue = theme::color(Rol::textoTenue);
    core::MaterialIcon("calendar_today").paint(p, QRectF(xPie, abajo + 2, 14, 14), tenue);
    pintura::linea(p, QRectF(xPie + 18, abajo, 90, 18), t.fecha, pie, tenue);
    xPie += 18 + 90;
    if (!t.usuario.isEmpty()) {
        core::MaterialIcon("person").paint(p, QRectF(xPie, abajo + 2, 14, 14), tenue);
        // The text starts 18 after the icon and ends 132 short of the right padding, 2 before the
        // stock mark's 130 begin. That room is kept even when there is no mark, and the width
        // never drops below 20.
        pintura::linea(p, QRectF(xPie + 18, abajo, std::max(20.0, tarjeta.right() - kRelleno - 150 - xPie), 18),
                       t.usuario, pie, tenue);
    }
    if (t.stockDescontado) {
        const QRectF marca(tarjeta.right() - kRelleno - 130, abajo, 130, 18);
        core::MaterialIcon("check_circle").paint(p, QRectF(marca.left(), abajo + 2, 14, 14), theme::color(Rol::exito));
        pintura::linea(p, marca.adjusted(18, 0, 0, 0), QStringLiteral("Stock descontado"), pie,
                       theme::color(Rol::exito));
    }
}

} // namespace korvel::ui::erp
