/*
 * Shows an employee's badge as a dark card with the business, the name, the role and a QR code.
 * payload decides what the code contains, and the constructor draws it once at the screen's pixel
 * density. The dialog keeps none of its arguments, so it does not follow later changes to the
 * employee. mostrar runs it modally and returns when it is closed.
 */
#include "app/presentation/screens/empleados/asistencias/modal_gafete_qr_empleado.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/empleados/asistencias/widgets/boton_cerrar_modal.h"
#include "app/presentation/widgets/qr_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;

namespace {

// Width of the whole dialog in logical pixels; the room for the card's text is derived from it.
constexpr int kAncho = 380;

// Cuts the text with an ellipsis at the given width, so a long name stays on one line and does not
// stretch the card; the tooltip keeps the full text. The font is set first because the cut is
// measured with it.
QLabel* linea(const QString& texto, double size, FontWeight weight, Rol color, int ancho) {
    auto* label = new QLabel;
    label->setFont(AppFonts::font(size, weight));
    label->setText(QFontMetrics(label->font()).elidedText(texto, Qt::ElideRight, ancho));
    label->setToolTip(texto);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(theme::hoja("color: %1; background: transparent;").arg(theme::css(color)));
    return label;
}

} // namespace

QString ModalGafeteQrEmpleado::payload(const domain::Empleado& empleado, const QString& idNegocio) {
    // An empty token counts as no token; otherwise the code would carry no data.
    if (empleado.tokenQrAsistencia && !empleado.tokenQrAsistencia->isEmpty()) {
        return *empleado.tokenQrAsistencia;
    }
    return QStringLiteral("korvel://asistencia/%1/%2").arg(idNegocio, empleado.id);
}

ModalGafeteQrEmpleado::ModalGafeteQrEmpleado(const domain::Empleado& empleado, const QString& idNegocio,
                                             const QString& nombreNegocio, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ModalGafeteQrEmpleado"));
    setWindowTitle(QStringLiteral("Gafete de Asistencia"));
    setModal(true);
    setFixedWidth(kAncho);
    setStyleSheet(theme::hoja("QDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 16, 20, 20);
    col->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("badge").pixmap(24, theme::color(Rol::primario)));
    cabecera->addWidget(icono);
    auto* titulo = linea(QStringLiteral("Gafete de Asistencia"), 18, FontWeight::bold, Rol::textoPrincipal, 260);
    titulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cabecera->addWidget(titulo, 1);
    auto* cerrarX = botonCerrarModal(this, QStringLiteral("cerrarGafete"));
    cabecera->addWidget(cerrarX);
    col->addLayout(cabecera);

    auto* tarjeta = new QWidget;
    tarjeta->setObjectName(QStringLiteral("tarjetaGafete"));
    tarjeta->setStyleSheet(theme::hoja("#tarjetaGafete { background: @panelOscuro; border-radius: 18px; }"));
    auto* tarjetaCol = new QVBoxLayout(tarjeta);
    tarjetaCol->setContentsMargins(20, 20, 20, 20);
    tarjetaCol->setSpacing(6);
    // Takes off the 20 px side margins of the dialog and of the card, twice each: 380 - 80 = 300.
    const int anchoTexto = kAncho - 80;
    tarjetaCol->addWidget(linea(nombreNegocio.toUpper(), 12, FontWeight::semiBold, Rol::textoTenue, anchoTexto));
    auto* nombre = linea(empleado.nombre, 20, FontWeight::bold, Rol::textoInverso, anchoTexto);
    nombre->setObjectName(QStringLiteral("nombreGafete"));
    tarjetaCol->addWidget(nombre);
    tarjetaCol->addWidget(
        linea(domain::displayLabel(empleado.rol).toUpper(), 11, FontWeight::semiBold, Rol::primarioClaro, anchoTexto));
    auto* qr = new QLabel;
    qr->setObjectName(QStringLiteral("qrGafete"));
    qr->setAlignment(Qt::AlignCenter);
    // The code is drawn at 160 px, which leaves a 12 px light border on each side to set it off
    // from the dark card.
    qr->setFixedSize(184, 184);
    qr->setStyleSheet(theme::hoja("background: @superficie; border-radius: 12px;"));
    const qreal escala = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: at a scale of 1.5 the image is 240 px wide. The
    // ratio set on the next line brings it back to 160 logical pixels; without it the image would
    // overflow the 184 px label.
    QImage codigo = qrImage(payload(empleado, idNegocio).toUtf8(), qRound(160 * escala));
    codigo.setDevicePixelRatio(escala);
    qr->setPixmap(QPixmap::fromImage(codigo));
    tarjetaCol->addSpacing(8);
    tarjetaCol->addWidget(qr, 0, Qt::AlignHCenter);
    tarjetaCol->addSpacing(8);
    tarjetaCol->addWidget(linea(QStringLiteral("Escanea este código en el reloj checador"), 12, FontWeight::medium,
                                Rol::textoTenue, anchoTexto));
    col->addWidget(tarjeta);

    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("cerrarGafeteBoton"));
    cerrar->setMinimumHeight(48);
    // Keeps Enter from pressing this button by default.
    cerrar->setAutoDefault(false);
    theme::aplicarEstilo(cerrar, theme::Estilo::botonPrimario);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    col->addWidget(cerrar);
}

// The dialog lives on the stack and exec blocks, so the references need to last just for this
// call. The result is dropped because there is nothing to decide.
void ModalGafeteQrEmpleado::mostrar(QWidget* parent, const domain::Empleado& empleado, const QString& idNegocio,
                                    const QString& nombreNegocio) {
    ModalGafeteQrEmpleado dialogo(empleado, idNegocio, nombreNegocio, parent);
    dialogo.exec();
}

} // namespace korvel::ui
