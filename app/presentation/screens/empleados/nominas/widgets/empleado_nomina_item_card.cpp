/*
 * Turns an employee, their debt and their group into ready-made texts and flags, and paints them
 * on a card around a photo tile and the pay buttons. The texts are settled once, before the card
 * is built; painting only picks colors from the flags and places the strings. The layout and the
 * painting are separate, so both rely on the same margins and on one set of computed offsets: the
 * constructor reserves an empty band and the paint event fills it. Clicks on the buttons and taps
 * on the rest of the card leave as signals.
 */
#include "app/presentation/screens/empleados/nominas/widgets/empleado_nomina_item_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

// Accrued pay wins over the base salary for the main figure. With 1500 accrued and a base of 1200,
// the figure is 1500 and the base goes to the small line; with nothing accrued, the base and its
// period become the figure; with neither, "Sin configurar". Accrued pay without a base leaves the
// small line empty, which also makes the card reserve less height.
VistaTarjetaNomina VistaTarjetaNomina::de(const domain::Empleado& empleado, double deuda, const QString& grupo) {
    VistaTarjetaNomina v;
    // The comparison is strict, so a balance of exactly 0.01 counts as nothing accrued; the debt
    // below follows the same rule.
    v.acumulado = core::compararMontos(empleado.saldoSueldoPendiente, 0.01) > 0;
    v.configurado = empleado.sueldoBase > 0;
    v.debe = core::compararMontos(deuda, 0.01) > 0;
    const QString base = core::formatMoney(empleado.sueldoBase);
    v.etiquetaPago = v.acumulado ? QStringLiteral("DEUDA SEMANAL") : QStringLiteral("SUELDO BASE");
    if (v.acumulado) {
        v.valorPago = core::formatMoney(empleado.saldoSueldoPendiente);
        if (v.configurado) {
            v.lineaBase = QStringLiteral("Base: %1/%2").arg(base, empleado.periodoPago);
        }
    } else if (v.configurado) {
        v.valorPago = QStringLiteral("%1 / %2").arg(base, empleado.periodoPago);
    } else {
        v.valorPago = QStringLiteral("Sin configurar");
    }
    v.etiquetaCredito = v.debe ? QStringLiteral("ADEUDO / VALES") : QStringLiteral("CARTERA");
    v.valorCredito = v.debe ? core::formatMoney(deuda) : QStringLiteral("Ver vales");
    const QString telefono = empleado.telefono.value_or(QString()).trimmed();
    v.tieneTelefono = !telefono.isEmpty();
    v.telefono = v.tieneTelefono ? telefono : QStringLiteral("Sin teléfono");
    v.grupo = grupo;
    return v;
}

// Other employee fields may differ while this is true, and then swapping the employee is enough,
// with no repaint. The view is set only in the constructor, so a false answer can't be settled by
// `setEmpleado` alone.
bool EmpleadoNominaItemCard::muestra(const domain::Empleado& empleado, const VistaTarjetaNomina& vista) const {
    return empleado.id == _empleado.id && empleado.nombre == _empleado.nombre && empleado.rol == _empleado.rol &&
           vista == _vista;
}

namespace {

constexpr int kMargenX = 16;
constexpr int kMargenY = 14;
constexpr int kSeparacion = 8;
constexpr int kLadoFoto = 42;
constexpr int kIcono = 14;

// The card's fonts, made once.
struct Fuentes {
    QFont nombre = AppFonts::font(15, FontWeight::bold);
    QFont rol = AppFonts::font(10, FontWeight::extraBold);
    QFont contacto = AppFonts::font(12, FontWeight::medium);
    QFont etiqueta = AppFonts::font(10, FontWeight::bold);
    QFont valor = AppFonts::font(15, FontWeight::extraBold);
    QFont base = AppFonts::font(11, FontWeight::medium);
};

// Built on the first call rather than at program start, because a QFont needs the QGuiApplication
// to exist.
const Fuentes& fuentes() {
    static const Fuentes f;
    return f;
}

// Rounded up to whole pixels, so the offsets summed from it stay whole and the cast to int in the
// constructor loses nothing.
double alto(const QFont& fuente) {
    return std::ceil(QFontMetricsF(fuente).height());
}

// Where the painted part sits, from the card's top: the contact line under the photo row, a hairline, the two
// figures.
struct Cuerpo {
    // The three offsets build on one another and members initialize in declaration order, so this
    // order must stay. The contact line starts at 14 + 42 + 8 = 64, just under the photo row that
    // the layout places.
    double contacto = kMargenY + kLadoFoto + kSeparacion;
    double regla = contacto + alto(fuentes().contacto) + kSeparacion;
    double cifras = regla + 1 + kSeparacion;
    // Height of the painted band alone: `contacto` is subtracted because the layout already
    // accounts for the space above it. A base line adds its own height plus a gap of 2.
    double altoTotal(bool conBase) const {
        const Fuentes& f = fuentes();
        return cifras + alto(f.etiqueta) + 2 + alto(f.valor) + (conBase ? 2 + alto(f.base) : 0) - contacto;
    }
};

} // namespace

EmpleadoNominaItemCard::EmpleadoNominaItemCard(domain::Empleado empleado, const VistaTarjetaNomina& v,
                                               bool esAdministrador, bool enRejilla, QWidget* parent)
    : QFrame(parent), _empleado(std::move(empleado)), _vista(v), _enRejilla(enRejilla) {
    setObjectName(QStringLiteral("tarjetaNomina_%1").arg(_empleado.id));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_empleado.nombre);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(kMargenX, kMargenY, kMargenX, kMargenY);
    col->setSpacing(kSeparacion);

    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(10);
    GradientThumb::Options redondo;
    redondo.radius = 999;
    cabeza->addWidget(new GradientThumb(_empleado.nombre, kLadoFoto, redondo));
    cabeza->addStretch(); // the name and the role are painted beside the photo
    col->addLayout(cabeza);
    // The contact line, the hairline and the figures are painted here.
    col->addSpacing(static_cast<int>(Cuerpo().altoTotal(!v.lineaBase.isEmpty())));
    col->addStretch();

    auto* botones = new QHBoxLayout;
    botones->setSpacing(8);
    // Without administrator rights the salary button is never made, so `botonSalario()` returns
    // null and the pay button takes the whole row.
    if (esAdministrador) {
        _salario = kit::botonSecundario(QStringLiteral("Salario"), QStringLiteral("botonSalario"));
        _salario->setMinimumHeight(40);
        connect(_salario, &QPushButton::clicked, this, &EmpleadoNominaItemCard::salario);
        botones->addWidget(_salario, 1);
    }
    _pagar = kit::botonPrincipal(QStringLiteral("Pagar Nómina"), QStringLiteral("botonPagarNomina"), Rol::exito);
    _pagar->setMinimumHeight(40);
    connect(_pagar, &QPushButton::clicked, this, &EmpleadoNominaItemCard::pagar);
    botones->addWidget(_pagar, 1);
    col->addLayout(botones);
    // Set to the opposite first, because `setEnRejilla` returns early when the value is unchanged
    // and the card would then get no height limits.
    _enRejilla = !enRejilla;
    setEnRejilla(enRejilla);
}

// Builds the strings the same way `paintEvent` does, separators and trailing arrow included; a
// change to a painted text has to be made in both.
QStringList EmpleadoNominaItemCard::textos() const {
    QStringList t{_empleado.nombre, domain::toWire(_empleado.rol).toUpper(),
                  _vista.telefono + QStringLiteral("  •  ") + _vista.grupo, _vista.etiquetaPago, _vista.valorPago};
    if (!_vista.lineaBase.isEmpty()) {
        t << _vista.lineaBase;
    }
    t << _vista.etiquetaCredito << _vista.valorCredito + QStringLiteral(" ›");
    return t;
}

void EmpleadoNominaItemCard::paintEvent(QPaintEvent*) {
    const Fuentes& f = fuentes();
    const VistaTarjetaNomina& v = _vista;
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pintura::marco(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme::color(Rol::superficie),
                   theme::color(Rol::borde), 1, 16);

    // Starts at 16 + 42 + 10 = 68, where the 10 repeats the spacing of the photo row in the
    // constructor.
    const double x = kMargenX + kLadoFoto + 10;
    const double ancho = width() - kMargenX - x;
    const double altoNombre = alto(f.nombre);
    pintura::lineaFija(p, QRectF(x, kMargenY, ancho, altoNombre), _empleado.nombre, f.nombre,
                       theme::color(Rol::textoPrincipal), izquierda);
    pintura::Pildora rol{f.rol, theme::color(Rol::primario), theme::color(Rol::primario, 36), QMarginsF(8, 3, 8, 3)};
    pintura::pildoraFija(p, QPointF(x, kMargenY + altoNombre + 2), domain::toWire(_empleado.rol).toUpper(), rol);

    const Cuerpo cuerpo;
    const double altoContacto = alto(f.contacto);
    const double interior = width() - 2 * kMargenX;
    core::MaterialIcon("phone").paint(p,
                                      QRectF(kMargenX, cuerpo.contacto + (altoContacto - kIcono) / 2, kIcono, kIcono),
                                      theme::color(v.tieneTelefono ? Rol::exito : Rol::textoTenue));
    pintura::lineaFija(p, QRectF(kMargenX + kIcono + 6, cuerpo.contacto, interior - kIcono - 6, altoContacto),
                       v.telefono + QStringLiteral("  •  ") + v.grupo, f.contacto, theme::color(Rol::textoSecundario),
                       izquierda);
    pintura::divisor(p, kMargenX, width() - kMargenX, cuerpo.regla + 0.5, theme::color(Rol::lineaFina));

    // The references avoid copying strings on each paint. The empty QString() bound in the second
    // row lives as long as the array, since aggregate initialization extends its lifetime.
    const struct {
        const QString& etiqueta;
        Rol colorEtiqueta;
        QString valor;
        Rol colorValor;
        const QString& base;
    } columnas[] = {
        {v.etiquetaPago, v.acumulado ? Rol::exito : Rol::textoSecundario, v.valorPago,
         v.acumulado ? Rol::exito : (v.configurado ? Rol::textoPrincipal : Rol::textoTenue), v.lineaBase},
        {v.etiquetaCredito, v.debe ? Rol::aviso : Rol::primario, v.valorCredito + QStringLiteral(" ›"),
         v.debe ? Rol::aviso : Rol::primario, QString()},
    };
    // Two equal columns with 12 between them: a card 340 wide has 308 inside, so each column gets
    // 148 and the second starts at 176.
    const double anchoColumna = (interior - 12) / 2;
    for (int i = 0; i < 2; ++i) {
        const auto& c = columnas[i];
        const double cx = kMargenX + i * (anchoColumna + 12);
        double y = cuerpo.cifras;
        pintura::lineaFija(p, QRectF(cx, y, anchoColumna, alto(f.etiqueta)), c.etiqueta, f.etiqueta,
                           theme::color(c.colorEtiqueta), izquierda);
        y += alto(f.etiqueta) + 2;
        pintura::lineaFija(p, QRectF(cx, y, anchoColumna, alto(f.valor)), c.valor, f.valor, theme::color(c.colorValor),
                           izquierda);
        if (!c.base.isEmpty()) {
            y += alto(f.valor) + 2;
            pintura::lineaFija(p, QRectF(cx, y, anchoColumna, alto(f.base)), c.base, f.base,
                               theme::color(Rol::textoSecundario), izquierda);
        }
    }
}

void EmpleadoNominaItemCard::setEnRejilla(bool enRejilla) {
    if (enRejilla == _enRejilla) {
        return;
    }
    _enRejilla = enRejilla;
    if (enRejilla) {
        setFixedHeight(215);
    } else {
        // `setFixedHeight` pins both the minimum and the maximum, so leaving the grid has to reset
        // both; otherwise the card would stay capped at 215.
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void EmpleadoNominaItemCard::mousePressEvent(QMouseEvent* event) {
    // Any other button pressed while the left one is held clears the flag and so cancels the tap.
    _presionada = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void EmpleadoNominaItemCard::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left press and release that both reach the card, ending inside it, make a tap;
    // dragging out before letting go cancels it. The flag is read here, before it is cleared.
    const bool tocada =
        _presionada && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _presionada = false;
    QFrame::mouseReleaseEvent(event);
    // Emitted last, so no member is touched after the receivers have run.
    if (tocada) {
        emit cartera();
    }
}

} // namespace korvel::ui
