/*
 * Paints the paid payrolls as cards, shows one in a detail dialog and prints its receipt again.
 * The delegate draws from texts prepared beforehand, and its two round buttons are only painted:
 * their rectangles come from static functions that painting and tooltips share, so what is seen
 * and what responds stay together. Reprinting works out the loan balances for the receipt, from
 * the payroll itself or from the employee's receivables, then prints and reports a failure. The
 * dialog's print button closes the dialog and takes that same path.
 */
#include "app/presentation/screens/empleados/nominas/widgets/nomina_historial_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

QString fechaCorta(const QDateTime& t) {
    return QStringLiteral("%1 %2, %3")
        .arg(t.date().toString(QStringLiteral("dd")), core::shortMonthName(t.date().month()),
             t.time().toString(QStringLiteral("HH:mm")));
}

QString textoPeriodo(const domain::Nomina& n) {
    return core::formatDate(n.fechaInicio.date()) + QStringLiteral(" al ") + core::formatDate(n.fechaFin.date());
}

// The common inner area: texts, rule and buttons are all measured from it, so changing these
// margins moves the buttons' touch areas along with the drawing.
QRect contenido(const QRect& tarjeta) {
    return tarjeta.adjusted(16, 12, -14, -10);
}

// In a RejillaPintada the option's rectangle is the cell, and the grid tells where the card lies
// in it. For another widget, or none, the cast gives null and the whole rectangle is the card.
QRect tarjetaDe(const QStyleOptionViewItem& option) {
    const auto* r = qobject_cast<const RejillaPintada*>(option.widget);
    return r != nullptr ? r->tarjetaEn(option.rect) : option.rect;
}

} // namespace

// The method is matched in its stored lowercase form and uppercased only for display. A method
// other than these two keeps the default icon, and a payroll without `nombre` gets an empty group,
// which the painter skips.
VistaHistorialNomina VistaHistorialNomina::de(const domain::Nomina& n) {
    VistaHistorialNomina v;
    v.nombre = n.nombreEmpleado;
    v.periodo = QStringLiteral("Periodo: ") + textoPeriodo(n);
    v.neto = core::formatMoney(n.sueldoNeto);
    v.fechaPago = fechaCorta(n.fechaPago);
    v.metodo = n.metodoPago.toUpper();
    if (n.metodoPago == u"efectivo") {
        v.icono = core::MaterialIcon("payments");
    } else if (n.metodoPago == u"transferencia") {
        v.icono = core::MaterialIcon("swap_horiz");
    }
    v.grupo = n.nombre.value_or(QString());
    return v;
}

// QRect's right() and bottom() are the last pixel inside, so starting 43 before them gives a 44
// square flush with the corner. On a card 480 wide at x 0, the content ends at 465 and the button
// covers 422 to 465.
QRect NominaHistorialCard::rectReimprimir(const QRect& tarjeta) {
    const QRect c = contenido(tarjeta);
    return {c.right() - 43, c.bottom() - 43, 44, 44};
}

// Shifted by the button's 44 plus a gap of 6, so the two areas never overlap.
QRect NominaHistorialCard::rectDetalle(const QRect& tarjeta) {
    return rectReimprimir(tarjeta).translated(-50, 0);
}

// Follows the grid's own cell size, so items and cells agree; the fixed size serves only views
// that aren't a RejillaPintada.
QSize NominaHistorialCard::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const auto* r = qobject_cast<const RejillaPintada*>(option.widget);
    return r != nullptr ? r->gridSize() : QSize(480, kAlto);
}

// The cast is unchecked: the index must come straight from a ModeloHistorialNominas, so a proxy
// model can't be put between it and the view. The painter is shared with the view's other items,
// hence the save and restore around the changes.
void NominaHistorialCard::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const VistaHistorialNomina& v = static_cast<const ModeloHistorialNominas*>(index.model())->tarjeta(index.row());
    const QRect tarjeta = tarjetaDe(option);
    const QRect c = contenido(tarjeta);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    pintura::marco(*p, QRectF(tarjeta), theme::color(Rol::superficie), theme::color(Rol::borde), 1, 16);
    // The keyboard focus ring sits 1 inside the border, with the radius cut from 16 to 15 so the
    // two curves run parallel.
    if (option.state & QStyle::State_HasFocus) {
        pintura::marco(*p, QRectF(tarjeta).adjusted(1, 1, -1, -1), Qt::transparent, theme::color(Rol::primario), 1.5,
                       15);
    }
    // Width kept for the amount and the date on the right. With 450 inside the card, name and
    // period get 450 - 150 - 8 = 292, so long names can't run under the amount.
    const int anchoCifra = 150;
    pintura::lineaFija(*p, QRectF(c.right() - anchoCifra, c.top(), anchoCifra, 26), v.neto,
                       AppFonts::font(20, FontWeight::extraBold), theme::color(Rol::exito),
                       Qt::AlignRight | Qt::AlignVCenter);
    pintura::lineaFija(*p, QRectF(c.right() - anchoCifra, c.top() + 26, anchoCifra, 18), v.fechaPago,
                       AppFonts::font(12, FontWeight::medium), theme::color(Rol::textoSecundario),
                       Qt::AlignRight | Qt::AlignVCenter);
    const double ancho = c.width() - anchoCifra - 8;
    pintura::lineaFija(*p, QRectF(c.left(), c.top(), ancho, 24), v.nombre, AppFonts::font(16, FontWeight::bold),
                       theme::color(Rol::textoPrincipal));
    pintura::lineaFija(*p, QRectF(c.left(), c.top() + 26, ancho, 18), v.periodo, AppFonts::font(12, FontWeight::medium),
                       theme::color(Rol::textoSecundario));
    const double y = c.top() + 52;
    pintura::divisor(*p, c.left(), c.right(), y, theme::color(Rol::lineaFina));

    const QRect detalle = rectDetalle(tarjeta);
    const QRect reimprimir = rectReimprimir(tarjeta);
    p->setPen(Qt::NoPen);
    p->setBrush(theme::color(Rol::primarioFondo));
    // The circle is 36 wide and the icon 20, both centered in the 44 square; the touch area is
    // therefore larger than what is drawn.
    p->drawEllipse(QRectF(detalle).adjusted(4, 4, -4, -4));
    p->drawEllipse(QRectF(reimprimir).adjusted(4, 4, -4, -4));
    core::MaterialIcon("visibility").paint(*p, QRectF(detalle).adjusted(12, 12, -12, -12), theme::color(Rol::primario));
    core::MaterialIcon("print").paint(*p, QRectF(reimprimir).adjusted(12, 12, -12, -12), theme::color(Rol::primario));

    const double centro = detalle.center().y() + 0.5;
    // The left padding of 26 leaves room for the icon painted afterwards: 8 of margin, 14 of icon
    // and 4 before the text.
    const pintura::Pildora chip{AppFonts::font(11, FontWeight::bold), theme::color(Rol::textoFuerte),
                                theme::color(Rol::superficieApagada), QMarginsF(26, 3, 9, 3), 8};
    // Measured before it is painted, because its height is needed to center it on the buttons'
    // line; the painted rectangle then tells where the icon and the group pill go.
    const QSizeF t = pintura::tamanoPildoraFija(v.metodo, chip);
    const QRectF metodo = pintura::pildoraFija(*p, QPointF(c.left(), centro - t.height() / 2), v.metodo, chip);
    v.icono.paint(*p, QRectF(metodo.left() + 8, metodo.center().y() - 7, 14, 14), theme::color(Rol::textoFuerte));
    if (!v.grupo.isEmpty()) {
        const pintura::Pildora grupo{AppFonts::font(11, FontWeight::bold), theme::color(Rol::violeta),
                                     theme::color(Rol::violeta, 26), QMarginsF(9, 3, 9, 3), 8};
        const QSizeF g = pintura::tamanoPildoraFija(v.grupo, grupo);
        pintura::pildoraFija(*p, QPointF(metodo.right() + 6, centro - g.height() / 2), v.grupo, grupo);
    }
    p->restore();
}

// Returning true marks the event as handled. Anywhere else on the card, or without a valid index,
// the base delegate decides.
bool NominaHistorialCard::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event != nullptr && index.isValid()) {
        const QRect tarjeta = tarjetaDe(option);
        if (rectDetalle(tarjeta).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), QStringLiteral("Ver Detalle"), view);
            return true;
        }
        if (rectReimprimir(tarjeta).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), QStringLiteral("Reimprimir Comprobante"), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// A positive stored balance, either one, makes the payroll's own figures count, even when the
// remaining one is 0: a debt of 500 paid off in that payroll reprints 0 and not what is owed
// today. Only with both at zero does the employee's current balance stand in. With charges of 800,
// payments of 300 and a deduction of 200, that gives 500 remaining and 700 before.
DeudasReimpresion deudasParaReimprimir(const domain::Nomina& n, const std::optional<domain::EmpleadoCartera>& cartera) {
    DeudasReimpresion d;
    if (n.saldoDeudaRestante > 0 || n.saldoDeudaAnterior > 0) {
        d.restante = n.saldoDeudaRestante;
    } else if (cartera) {
        // Subtracted in whole cents, so binary fractions don't leave a stray remainder in the
        // printed balance.
        d.restante = core::desdeCentavos(core::aCentavos(cartera->totalCargos) - core::aCentavos(cartera->totalAbonos));
    }
    // Without a stored earlier debt, it is rebuilt by adding back what this payroll deducted.
    d.anterior = n.saldoDeudaAnterior > 0
                     ? n.saldoDeudaAnterior
                     : core::desdeCentavos(core::aCentavos(d.restante) + core::aCentavos(n.deduccionPrestamos));
    return d;
}

// Does nothing when no print service is set. Without the receivables holder the lookup is skipped,
// and the balances rest on the payroll alone.
void reimprimirNomina(QWidget* contexto, const ServiciosNominas& s, const domain::Nomina& nomina) {
    if (!s.imprimir) {
        return;
    }
    const auto cartera = s.credito.creditos ? s.credito.creditos->buscarCarteraEmpleado(nomina.idEmpleado)
                                            : std::optional<domain::EmpleadoCartera>();
    const DeudasReimpresion d = deudasParaReimprimir(nomina, cartera);
    // The screen may be gone when printing ends; the guarded pointer turns null then, and the
    // message is dropped.
    QPointer<QWidget> yo(contexto);
    esperarFuturo(
        contexto,
        imprimirReciboNomina(s, contexto, QStringLiteral("Copia de Recibo de Nómina"), nomina, d.anterior, d.restante),
        [yo](const Resultado<bool>& r) {
            if (yo && !r.ok()) {
                SnackBar::show(yo, QStringLiteral("Error al reimprimir ticket: ") + r.error, SnackBar::Kind::error);
            }
        });
}

namespace {

// Appends below what the grid already holds, so the order of the calls is the order on screen. A
// new QGridLayout already reports one row, so the first line lands in row 1 and row 0 stays empty.
void fila(QGridLayout* g, const QString& etiqueta, const QString& valor, Rol color = Rol::textoPrincipal,
          bool fuerte = false, const QString& nombre = {}) {
    const int r = g->rowCount();
    g->addWidget(kit::etiqueta(etiqueta, 13, fuerte ? FontWeight::bold : FontWeight::regular,
                               fuerte ? Rol::textoPrincipal : Rol::textoSecundario),
                 r, 0);
    auto* v = kit::etiqueta(valor, 13, fuerte ? FontWeight::extraBold : FontWeight::semiBold, color, nombre);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(v, r, 1);
}

// Spans both columns and takes a row of its own through the same count, so it can be mixed freely
// with `fila`.
void regla(QGridLayout* g) {
    auto* linea = new QFrame;
    linea->setFixedHeight(1);
    linea->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme::css(Rol::lineaFina)));
    g->addWidget(linea, g->rowCount(), 0, 1, 2);
}

} // namespace

// Builds the whole dialog from the stored payroll, then opens it and returns its content widget.
// Bonuses and deductions get a row only when above zero, while the base salary and the net are
// always shown.
QWidget* mostrarDetalleNomina(QWidget* contexto, const ServiciosNominas& s, const domain::Nomina& n) {
    auto* dialogo = new QWidget;
    dialogo->setObjectName(QStringLiteral("DetalleNomina"));
    dialogo->setMinimumWidth(340);
    auto* col = new QVBoxLayout(dialogo);
    col->setContentsMargins(22, 18, 22, 18);
    col->setSpacing(12);
    col->addWidget(kit::etiqueta(QStringLiteral("Detalle de Nómina"), 18, FontWeight::bold, Rol::textoPrincipal,
                                 u"tituloDialogo"));
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(8);
    fila(g, QStringLiteral("Colaborador:"), n.nombreEmpleado);
    fila(g, QStringLiteral("Puesto:"), n.rol && !n.rol->isEmpty() ? n.rol->toUpper() : QStringLiteral("GENERAL"));
    fila(g, QStringLiteral("Período:"), textoPeriodo(n));
    fila(g, QStringLiteral("Fecha de Pago:"), core::formatDateTime(n.fechaPago));
    fila(g, QStringLiteral("Método de Pago:"), n.metodoPago.toUpper());
    if (n.nombre) {
        fila(g, QStringLiteral("Unidad:"), *n.nombre);
    }
    regla(g);
    fila(g, QStringLiteral("Sueldo Base:"), core::formatMoney(n.sueldoBase));
    if (n.bonoPuntualidad > 0) {
        fila(g, QStringLiteral("Bono Puntualidad:"), u'+' + core::formatMoney(n.bonoPuntualidad), Rol::exito);
    }
    if (n.percepcionesExtra > 0) {
        fila(g, QStringLiteral("Bonos / Extra:"), u'+' + core::formatMoney(n.percepcionesExtra), Rol::exito);
    }
    if (n.deduccionPrestamos > 0) {
        fila(g, QStringLiteral("Deducción Préstamo:"), u'-' + core::formatMoney(n.deduccionPrestamos), Rol::aviso);
    }
    if (n.deduccionesExtra > 0) {
        fila(g, QStringLiteral("Otras Retenciones:"), u'-' + core::formatMoney(n.deduccionesExtra), Rol::aviso);
    }
    regla(g);
    // The net is the stored figure, not a sum of the rows above.
    fila(g, QStringLiteral("TOTAL NETO PAGADO:"), core::formatMoney(n.sueldoNeto), Rol::exito, true,
         QStringLiteral("netoDetalle"));
    // Tests both balances, so a loan settled by this payroll, say 300 before and 0 after, still
    // gets its row showing zero.
    if (n.saldoDeudaAnterior > 0 || n.saldoDeudaRestante > 0) {
        fila(g, QStringLiteral("Resta de Préstamo:"), core::formatMoney(n.saldoDeudaRestante), Rol::aviso, true);
    }
    col->addLayout(g);
    if (n.notas && !n.notas->isEmpty()) {
        auto* notas = kit::etiqueta(QStringLiteral("Notas: ") + *n.notas, 12, FontWeight::regular, Rol::textoSecundario,
                                    u"notasDetalle");
        // `font()` gives a read-only reference, so the italic is set on a copy and handed back.
        QFont f = notas->font();
        f.setItalic(true);
        notas->setFont(f);
        col->addWidget(notas);
    }
    auto* botones = new QHBoxLayout;
    auto* cerrar = kit::botonSecundario(QStringLiteral("Cerrar"), QStringLiteral("cerrarDetalle"));
    auto* imprimir = kit::botonPrincipal(QStringLiteral("Imprimir"), QStringLiteral("imprimirDetalle"), Rol::primario);
    botones->addWidget(cerrar, 1);
    botones->addWidget(imprimir, 1);
    col->addLayout(botones);
    // The reprint hangs from the screen that opened the dialog, not from the dialog, which is
    // closing by then; the guard covers a screen destroyed meanwhile.
    QPointer<QWidget> origen(contexto);
    QObject::connect(cerrar, &QPushButton::clicked, dialogo, [dialogo] {
        if (auto* hoja = BottomSheet::of(dialogo)) {
            hoja->finish();
        }
    });
    // Captures the services and the payroll by value: the click comes after this function has
    // returned, when the caller's references may no longer hold. With the dialog as context, the
    // connection ends when it is destroyed.
    QObject::connect(imprimir, &QPushButton::clicked, dialogo, [dialogo, origen, s, n] {
        if (auto* hoja = BottomSheet::of(dialogo)) {
            hoja->finish();
        }
        if (origen) {
            reimprimirNomina(origen, s, n);
        }
    });
    abrirModalAdaptable(contexto, dialogo);
    return dialogo;
}

} // namespace korvel::ui
