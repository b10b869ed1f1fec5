#include "app/presentation/screens/empleados/nominas/widgets/empleado_nomina_item_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/pildora_texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

VistaTarjetaNomina VistaTarjetaNomina::de(const domain::Empleado& empleado, double deuda, const QString& grupo) {
    VistaTarjetaNomina v;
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

bool EmpleadoNominaItemCard::muestra(const domain::Empleado& empleado, const VistaTarjetaNomina& vista) const {
    return empleado.id == _empleado.id && empleado.nombre == _empleado.nombre && empleado.rol == _empleado.rol &&
           vista == _vista;
}

namespace {

QLabel* unaLinea(const QString& texto, double tam, FontWeight peso, Rol color, const QString& nombre = {}) {
    auto* l = kit::etiqueta(texto, tam, peso, color, nombre);
    l->setWordWrap(false);
    l->setMinimumWidth(0);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

QWidget* columna(const QString& etiqueta, Rol colorEtiqueta, const QString& valor, Rol colorValor,
                 const QString& nombreValor, const QString& extra = {}) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addWidget(unaLinea(etiqueta, 10, FontWeight::bold, colorEtiqueta));
    col->addWidget(unaLinea(valor, 15, FontWeight::extraBold, colorValor, nombreValor));
    if (!extra.isEmpty()) {
        col->addWidget(
            unaLinea(extra, 11, FontWeight::medium, Rol::textoSecundario, nombreValor + QStringLiteral("Base")));
    }
    return w;
}

} // namespace

EmpleadoNominaItemCard::EmpleadoNominaItemCard(domain::Empleado empleado, const VistaTarjetaNomina& v,
                                               bool esAdministrador, bool enRejilla, QWidget* parent)
    : QFrame(parent), _empleado(std::move(empleado)), _vista(v), _enRejilla(enRejilla) {
    setObjectName(QStringLiteral("tarjetaNomina_%1").arg(_empleado.id));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(theme::hoja("QFrame[tarjetaNomina=\"true\"] { background: @superficie; border: 1px solid @borde;"
                              " border-radius: 16px; }"));
    setProperty("tarjetaNomina", true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(8);

    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(10);
    GradientThumb::Options redondo;
    redondo.radius = 999;
    cabeza->addWidget(new GradientThumb(_empleado.nombre, 42, redondo));
    auto* quien = new QVBoxLayout;
    quien->setSpacing(2);
    quien->addWidget(unaLinea(_empleado.nombre, 15, FontWeight::bold, Rol::textoPrincipal, QStringLiteral("nombre")));
    auto* chips = new QHBoxLayout;
    chips->addWidget(pildoraTexto(domain::toWire(_empleado.rol).toUpper(), Rol::primario, QStringLiteral("rol"), 10));
    chips->addStretch();
    quien->addLayout(chips);
    cabeza->addLayout(quien, 1);
    col->addLayout(cabeza);

    auto* contacto = new QHBoxLayout;
    contacto->setSpacing(6);
    auto* icono = new QLabel;
    icono->setPixmap(
        core::MaterialIcon("phone").pixmap(14, theme::color(v.tieneTelefono ? Rol::exito : Rol::textoTenue)));
    contacto->addWidget(icono);
    contacto->addWidget(unaLinea(v.telefono + QStringLiteral("  •  ") + v.grupo, 12, FontWeight::medium,
                                 Rol::textoSecundario, QStringLiteral("contacto")),
                        1);
    col->addLayout(contacto);

    auto* regla = new QFrame;
    regla->setFixedHeight(1);
    regla->setStyleSheet(theme::hoja("background: @lineaFina; border: none;"));
    col->addWidget(regla);

    auto* cifras = new QHBoxLayout;
    cifras->setSpacing(12);
    const Rol colorValorPago = v.acumulado ? Rol::exito : (v.configurado ? Rol::textoPrincipal : Rol::textoTenue);
    cifras->addWidget(columna(v.etiquetaPago, v.acumulado ? Rol::exito : Rol::textoSecundario, v.valorPago,
                              colorValorPago, QStringLiteral("pago"), v.lineaBase),
                      1);
    cifras->addWidget(columna(v.etiquetaCredito, v.debe ? Rol::aviso : Rol::primario,
                              v.valorCredito + QStringLiteral(" ›"), v.debe ? Rol::aviso : Rol::primario,
                              QStringLiteral("credito")),
                      1);
    col->addLayout(cifras);
    col->addStretch();

    auto* botones = new QHBoxLayout;
    botones->setSpacing(8);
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
    _enRejilla = !enRejilla;
    setEnRejilla(enRejilla);
}

void EmpleadoNominaItemCard::setEnRejilla(bool enRejilla) {
    if (enRejilla == _enRejilla) {
        return;
    }
    _enRejilla = enRejilla;
    if (enRejilla) {
        setFixedHeight(215);
    } else {
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void EmpleadoNominaItemCard::mousePressEvent(QMouseEvent* event) {
    _presionada = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void EmpleadoNominaItemCard::mouseReleaseEvent(QMouseEvent* event) {
    const bool tocada =
        _presionada && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _presionada = false;
    QFrame::mouseReleaseEvent(event);
    if (tocada) {
        emit cartera();
    }
}

} // namespace korvel::ui
