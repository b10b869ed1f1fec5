/*
 * Draws a pill-shaped chip with the fingerprint reader's state and checks the connection when it
 * is clicked. The state lives in the reader service and is not copied: aspectoDe turns it into
 * texts and colours whenever the tooltip, the size or the painting needs them. The service's
 * statusChanged signal triggers a refresh, and a click goes through alPulsar, which reports the
 * outcome in a snack bar.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/indicador_lector_biometrico.h"

#include "app/core/services/biometric_reader_service.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QPainter>
#include <QPainterPath>

namespace korvel::ui {

using core::BiometricStatus;
using theme::Rol;

namespace {

struct Aspecto {
    QString etiqueta;
    QString ayuda;
    Rol color;
    Rol fondo;
};

// The reader's last error replaces only the tooltip, and only in the error and disconnected
// states; the short label stays fixed so that the chip's width depends on the state alone.
Aspecto aspectoDe(BiometricStatus status, const std::optional<QString>& error) {
    switch (status) {
    case BiometricStatus::conectado:
        return {QStringLiteral("Lector USB Listo"),
                QStringLiteral("Lector biométrico USB conectado y escuchando huellas."), Rol::exito, Rol::exitoFondo};
    case BiometricStatus::leyendo:
        return {QStringLiteral("Leyendo huella..."), QStringLiteral("Procesando lectura dactilar..."), Rol::aviso,
                Rol::avisoFondo};
    case BiometricStatus::error:
        return {QStringLiteral("Error de lector"),
                error.value_or(QStringLiteral("Error de comunicación con lector USB.")), Rol::peligro,
                Rol::peligroFondo};
    // Leaves the switch for the return below it, which also gives a result for a value outside the
    // enumeration.
    case BiometricStatus::desconectado:
        break;
    }
    return {QStringLiteral("Sin conexión con lector USB"),
            error.value_or(QStringLiteral("No se detecta lector de huella USB conectado.")), Rol::peligro,
            Rol::peligroFondo};
}

constexpr int kAlto = 34;
constexpr int kIcono = 18;
constexpr int kPunto = 8;

} // namespace

// `lector` must not be null: it is used right here for the first refresh. The chip shares
// ownership, so the service lives at least as long as the chip does.
IndicadorLectorBiometrico::IndicadorLectorBiometrico(std::shared_ptr<core::BiometricReaderService> lector,
                                                     bool soloIcono, QWidget* parent)
    : QAbstractButton(parent), _lector(std::move(lector)), _soloIcono(soloIcono) {
    setObjectName(QStringLiteral("indicadorLector"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
    // The tooltip is stored in the widget and must be set anew, while label and colours are read
    // when painting. updateGeometry is needed because a new label changes the width the chip asks
    // for.
    const auto refrescar = [this] {
        setToolTip(aspectoDe(_lector->status(), _lector->lastError()).ayuda);
        updateGeometry();
        update();
    };
    connect(_lector.get(), &core::BiometricReaderService::statusChanged, this, refrescar);
    connect(this, &QAbstractButton::clicked, this, &IndicadorLectorBiometrico::alPulsar);
    // The signal reports later changes only, so the state at construction is taken over by hand.
    refrescar();
}

QString IndicadorLectorBiometrico::etiqueta() const {
    return aspectoDe(_lector->status(), _lector->lastError()).etiqueta;
}

QSize IndicadorLectorBiometrico::sizeHint() const {
    // Must add up to the same steps that paintEvent takes from left to right. With the icon alone
    // this is 10 + 18 + 6 + 8 + 12, or 54; a label adds its width and a gap of 6.
    const int texto = _soloIcono ? 0 : fontMetrics().horizontalAdvance(etiqueta()) + 6;
    return {10 + kIcono + 6 + texto + kPunto + 12, kAlto};
}

void IndicadorLectorBiometrico::paintEvent(QPaintEvent*) {
    // One reading serves the whole painting, so border, icon, text and dot agree on the state.
    const Aspecto a = aspectoDe(_lector->status(), _lector->lastError());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the border, 1 wide and centred on the path, inside the widget; a
    // radius of half the height then gives the round ends.
    const QRectF caja = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(theme::color(a.color), 1));
    p.setBrush(theme::color(a.fondo));
    p.drawRoundedRect(caja, caja.height() / 2, caja.height() / 2);
    int x = 10;
    const int medio = height() / 2;
    // The pixmap is asked for at the screen's pixel ratio so that the icon stays sharp on scaled
    // displays.
    p.drawPixmap(x, medio - kIcono / 2,
                 core::MaterialIcon("fingerprint").pixmap(kIcono, theme::color(a.color), devicePixelRatioF()));
    x += kIcono + 6;
    if (!_soloIcono) {
        p.setPen(theme::color(a.color));
        p.setFont(font());
        const int ancho = fontMetrics().horizontalAdvance(a.etiqueta);
        p.drawText(QRect(x, 0, ancho + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, a.etiqueta);
        x += ancho + 6;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(a.color));
    p.drawEllipse(QRectF(x, medio - kPunto / 2.0, kPunto, kPunto));
}

void IndicadorLectorBiometrico::alPulsar() {
    _lector->verificarConexion();
    // With the chip hidden the connection check above still runs, but no message is shown.
    if (!isVisible()) {
        return;
    }
    if (_lector->status() == BiometricStatus::conectado) {
        SnackBar::show(this, QStringLiteral("✅ Lector USB conectado y listo para checar."), SnackBar::Kind::success,
                       3000);
    } else {
        SnackBar::show(this,
                       QStringLiteral("⚠️ ") + _lector->lastError().value_or(QStringLiteral(
                                                       "Verifica la conexión del cable USB del lector de huellas.")),
                       SnackBar::Kind::error, 3000);
    }
}

} // namespace korvel::ui
