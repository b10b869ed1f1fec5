/*
 * Draws one recurring payment as a card and decides whether a press falls on its action button.
 * textosPagoHabitualCard first turns the record and the current day into texts, state and colours,
 * and pintar then lays them out from top to bottom. Height, drawing and hit test share altoDe,
 * conDetalle and rectAccion, so a change in the layout has to go through these for the button to
 * stay where it is drawn.
 */
#include "app/presentation/screens/erp/pagos_habituales/pago_habitual_card_delegate.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/recordatorios/insignia_vencimiento.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QFontMetrics>
#include <QPainter>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

using namespace tarjeta_consola;

constexpr int kIcono = 44;
constexpr int kCaja = 60;
constexpr int kDetalle = 18;
constexpr int kAccion = 40;
constexpr int kSeparacion = 12;

// Adds up the same bands that pintar draws. Apart from the two paddings that is 44 + 12 + 60 + 12
// + 40 = 168, or 198 with the detail line, which adds 18 and its 12 of separation.
int altoDe(bool detalle) {
    return kRelleno + kIcono + kSeparacion + kCaja + kSeparacion + (detalle ? kDetalle + kSeparacion : 0) + kAccion +
           kRelleno;
}

// The supplier and notes line.
bool conDetalle(const domain::PagoHabitual& p) {
    // Has to agree with the emptiness tests in pintar: the notes are trimmed in both places, the
    // supplier in neither. Otherwise the card would reserve a line with nothing on it, or leave
    // out one that has text.
    return (p.nombreProveedor && !p.nombreProveedor->isEmpty()) || (p.notas && !p.notas->trimmed().isEmpty());
}

} // namespace

// Takes the day as a parameter, so the state and the badge depend only on the arguments and not on
// the clock.
TextosPagoHabitualCard textosPagoHabitualCard(const domain::PagoHabitual& p, const QDate& hoy) {
    TextosPagoHabitualCard t;
    t.nombre = p.nombre;
    t.estado = estadoPagoHabitual(p, hoy);
    t.insignia = textoVencimientoPagoHabitual(p, hoy);
    t.frecuencia = p.frecuencia.toUpper();
    t.categoria = p.nombreCategoria.value_or(QString());
    t.grupo = p.nombreGrupo.value_or(QString());
    t.monto = core::formatMoney(p.montoEstimado);
    t.fecha = fechaPagoHabitual(p.proximaFecha.date());
    t.proveedor = p.nombreProveedor.value_or(QString());
    t.notas = p.notas.value_or(QString()).trimmed();
    t.accion = p.esGasto() ? QStringLiteral("Registrar Pago / Egreso") : QStringLiteral("Registrar Cobro / Ingreso");
    t.accionHabilitada = p.activo;
    // The category's own colour wins; without one, the accent falls back to the colour of the
    // type. The amount and the action button do not use the accent and keep the colour of the
    // type.
    t.acento = p.colorCategoria ? core::ErpIconHelper::parseColor(*p.colorCategoria)
                                : theme::color(p.esGasto() ? Rol::peligro : Rol::exito);
    // Only these two states set a border. A payment due today leaves it empty and is marked by the
    // outline around its badge instead.
    if (t.estado == EstadoPagoHabitual::vencido) {
        t.borde = Rol::peligro;
    } else if (t.estado == EstadoPagoHabitual::porVencer) {
        t.borde = Rol::aviso;
    }
    return t;
}

// Measured up from the bottom of the card's content, so the button starts 128 below the top
// padding, or 158 with the detail line. Both pintar and pulsada use it, and they must pass the
// same value of detalle.
QRect PagoHabitualCardDelegate::rectAccion(const QRect& fila, bool detalle) {
    const QRect tarjeta = tarjetaDe(fila);
    const int y = tarjeta.top() + altoDe(detalle) - kRelleno - kAccion;
    return {tarjeta.left() + kRelleno, y, tarjeta.width() - 2 * kRelleno, kAccion};
}

// The second argument is ignored: the texts are drawn on single lines of fixed height, so only the
// presence of the detail line changes the result.
int PagoHabitualCardDelegate::altoTarjeta(const domain::PagoHabitual& pago, int) const {
    return altoDe(conDetalle(pago));
}

void PagoHabitualCardDelegate::pintar(QPainter& p, const QRect& fila, const QRect& tarjeta,
                                      const domain::PagoHabitual& registro) const {
    const domain::PagoHabitual* pago = &registro;
    // The day is read at each paint, so a card repainted after midnight shows its new state
    // without any change to the record.
    const TextosPagoHabitualCard t = textosPagoHabitualCard(*pago, core::Clock::now().date());
    const bool detalle = conDetalle(*pago);
    pintura::marco(p, tarjeta, theme::color(Rol::panelOscuro),
                   t.borde ? theme::color(*t.borde) : theme::color(Rol::textoFuerte), t.borde ? 1.5 : 1.0, 16);

    const QColor tenue = theme::color(Rol::textoTenue);
    const QRectF icono(tarjeta.left() + kRelleno, tarjeta.top() + kRelleno, kIcono, kIcono);
    pintura::marco(p, icono, pintura::tinte(t.acento, 0.18), Qt::transparent, 0, 12);
    const core::MaterialIcon glifo = pago->iconoCategoria ? core::ErpIconHelper::getIcon(pago->iconoCategoria)
                                     : pago->esGasto()    ? core::MaterialIcon("trending_down")
                                                          : core::MaterialIcon("trending_up");
    glifo.paint(p, icono.adjusted(10, 10, -10, -10), t.acento);

    const QRect menu = rectMenu(fila);
    pintarMenu(p, fila);

    // The badge first, so the name gives way to it.
    const QColor colorInsignia = theme::color(colorEstadoPagoHabitual(t.estado));
    pintura::Pildora insignia;
    insignia.fuente = core::AppFonts::font(11, core::FontWeight::bold);
    insignia.color = colorInsignia;
    insignia.fondo = pintura::tinte(colorInsignia, 0.16);
    insignia.relleno = QMarginsF(8, 3, 8, 3);
    const QSizeF tamanoInsignia = pintura::tamanoPildora(t.insignia, insignia);
    const double yNombre = tarjeta.top() + kRelleno;
    // Placed leftwards from the menu with a gap of 6 and centred in the 22 high name line: a badge
    // 18 high starts 2 below the top of that line.
    const QPointF origenInsignia(menu.left() - 6 - tamanoInsignia.width(),
                                 yNombre + (22 - tamanoInsignia.height()) / 2);
    const QRectF cajaInsignia = pintura::pildora(p, origenInsignia, t.insignia, insignia);
    if (t.estado == EstadoPagoHabitual::vencido || t.estado == EstadoPagoHabitual::venceHoy) {
        p.setPen(QPen(colorInsignia, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(cajaInsignia.adjusted(0.5, 0.5, -0.5, -0.5), insignia.radio, insignia.radio);
    }

    const double x = icono.right() + 12;
    // The name takes what is left between icon and badge, less a gap of 8. The floor of 40 keeps
    // the width positive on a very narrow card, even if the name then runs under the badge.
    const double anchoNombre = std::max(40.0, cajaInsignia.left() - 8 - x);
    pintura::linea(p, QRectF(x, yNombre, anchoNombre, 22), t.nombre, core::AppFonts::font(15, core::FontWeight::bold),
                   pago->activo ? theme::color(Rol::textoInverso) : tenue);

    pintura::Pildora pildora;
    pildora.fuente = core::AppFonts::font(10, core::FontWeight::bold);
    pildora.relleno = QMarginsF(7, 2, 7, 2);
    pintura::FilaPildoras pildoras(p, pildora, QPointF(x, yNombre + 26), tarjeta.right() - kRelleno, 0.16, false);
    pildoras.poner(t.frecuencia, theme::color(Rol::primarioClaro));
    pildoras.poner(t.categoria, t.acento);
    pildoras.poner(t.grupo, theme::color(Rol::cian));

    const QRectF caja(tarjeta.left() + kRelleno, icono.bottom() + kSeparacion, tarjeta.width() - 2 * kRelleno, kCaja);
    pintura::marco(p, caja, theme::color(Rol::fondoCajon, 150), theme::color(Rol::textoFuerte), 1, 12);
    const QFont rotulo = core::AppFonts::font(10, core::FontWeight::bold);
    // The left half of the box with an inset of 12 on the outer side only; derecha mirrors it. In
    // a box 320 wide the halves run from 12 to 160 and from 160 to 308.
    const QRectF izquierda = caja.adjusted(12, 10, -caja.width() / 2, -10);
    pintura::linea(p, QRectF(izquierda.left(), izquierda.top(), izquierda.width(), 14),
                   QStringLiteral("MONTO ESTIMADO"), rotulo, tenue);
    pintura::linea(p, QRectF(izquierda.left(), izquierda.top() + 16, izquierda.width(), 24), t.monto,
                   core::AppFonts::font(17, core::FontWeight::bold),
                   theme::color(pago->esGasto() ? Rol::peligro : Rol::exito));
    const QRectF derecha = caja.adjusted(caja.width() / 2, 10, -12, -10);
    pintura::linea(p, QRectF(derecha.left(), derecha.top(), derecha.width(), 14), QStringLiteral("PRÓXIMO VENCIMIENTO"),
                   rotulo, tenue, Qt::AlignRight | Qt::AlignVCenter);
    const QFont fuenteFecha = core::AppFonts::font(14, core::FontWeight::semiBold);
    // The date is aligned to the right, so its width has to be measured to put the icon just
    // before it. A date 80 wide puts the icon between 102 and 86 from the right edge, which leaves
    // a gap of 6.
    const double anchoFecha = QFontMetricsF(fuenteFecha).horizontalAdvance(t.fecha);
    const QColor colorCalendario = t.estado == EstadoPagoHabitual::vencido     ? theme::color(Rol::peligro)
                                   : t.estado == EstadoPagoHabitual::porVencer ? theme::color(Rol::aviso)
                                                                               : tenue;
    core::MaterialIcon("calendar_today")
        .paint(p, QRectF(derecha.right() - anchoFecha - 22, derecha.top() + 19, 16, 16), colorCalendario);
    pintura::linea(p, QRectF(derecha.left(), derecha.top() + 16, derecha.width(), 24), t.fecha, fuenteFecha,
                   t.estado == EstadoPagoHabitual::vencido ? theme::color(Rol::peligro)
                                                           : theme::color(Rol::textoInverso),
                   Qt::AlignRight | Qt::AlignVCenter);

    double y = caja.bottom() + kSeparacion;
    if (detalle) {
        const QFont fuente = core::AppFonts::font(12);
        double xDetalle = tarjeta.left() + kRelleno;
        const double fin = tarjeta.right() - kRelleno;
        if (!t.proveedor.isEmpty()) {
            const double ancho = t.notas.isEmpty() ? fin - xDetalle - 18 : (fin - xDetalle) / 2 - 18;
            core::MaterialIcon("local_shipping").paint(p, QRectF(xDetalle, y + 2, 14, 14), tenue);
            pintura::linea(p, QRectF(xDetalle + 18, y, ancho, kDetalle), t.proveedor, fuente, tenue);
            xDetalle += 18 + ancho + 10;
        }
        if (!t.notas.isEmpty()) {
            core::MaterialIcon("sticky_note_2").paint(p, QRectF(xDetalle, y + 2, 14, 14), tenue);
            QFont cursiva = fuente;
            cursiva.setItalic(true);
            pintura::linea(p, QRectF(xDetalle + 18, y, std::max(20.0, fin - xDetalle - 18), kDetalle), t.notas, cursiva,
                           tenue);
        }
    }

    const QRect accion = rectAccion(fila, detalle);
    const QColor colorAccion = theme::color(pago->esGasto() ? Rol::peligro : Rol::exito);
    const QColor texto = t.accionHabilitada ? colorAccion : theme::color(Rol::textoApagado);
    pintura::marco(p, accion,
                   t.accionHabilitada ? pintura::tinte(colorAccion, 0.14) : theme::color(Rol::textoFuerte, 90),
                   t.accionHabilitada ? pintura::tinte(colorAccion, 0.5) : Qt::transparent, 1, 10);
    const QFont fuenteAccion = core::AppFonts::font(13, core::FontWeight::bold);
    const double anchoTexto = QFontMetricsF(fuenteAccion).horizontalAdvance(t.accion);
    // Icon and text are centred as one group: 18 of icon, 6 of gap and the text. For a text 150
    // wide the group measures 174 and starts 87 left of the centre.
    const double xTexto = accion.center().x() - (anchoTexto + 24) / 2;
    (pago->esGasto() ? core::MaterialIcon("payments") : core::MaterialIcon("savings"))
        .paint(p, QRectF(xTexto, accion.top() + (kAccion - 18) / 2.0, 18, 18), texto);
    pintura::linea(p, QRectF(xTexto + 24, accion.top(), anchoTexto + 2, kAccion), t.accion, fuenteAccion, texto);
}

// Returns whether the press fell on the button, not whether something was requested. An inactive
// template still answers true but emits nothing, in line with the muted button that pintar draws
// for it.
bool PagoHabitualCardDelegate::pulsada(const QModelIndex& index, const QRect& fila, const QPoint& punto) {
    const domain::PagoHabitual* pago = PagosHabitualesListaModelo::registroDe(index);
    if (pago == nullptr || !rectAccion(fila, conDetalle(*pago)).contains(punto)) {
        return false;
    }
    if (pago->activo) {
        emit registrarPedido(index.row());
    }
    return true;
}

} // namespace korvel::ui::erp
