/*
 * Paints a fixed scene of three devices under an arc and keeps no state between paints. paintEvent
 * draws from back to front at absolute coordinates and calls dispositivo once per device, passing
 * an outer frame and the screen area inside it.
 */
#include "app/presentation/screens/onboarding/widgets/multiplatform_illustration.h"

#include "app/core/theme/theme_roles.h"

#include <QPainter>
#include <QPainterPath>

namespace korvel::ui {

using theme::Rol;

namespace {

void dispositivo(QPainter& p, const QRectF& marco, qreal radio, const QRectF& pantalla) {
    p.setPen(QPen(theme::color(Rol::textoFuerte), 2));
    p.setBrush(theme::color(Rol::superficie));
    p.drawRoundedRect(marco, radio, radio);
    p.setPen(Qt::NoPen);
    // The bars start at 0, 1.5 and 3 quarters of the screen's height. On the monitor's screen, 34
    // high, a quarter is 8.5, so the last bar starts 25.5 down and ends at 32.3, still inside the
    // screen.
    const qreal alto = pantalla.height() / 4;
    p.setBrush(theme::color(Rol::violetaClaro, 200));
    p.drawRoundedRect(QRectF(pantalla.left(), pantalla.top(), pantalla.width() * 0.7, alto), 2, 2);
    p.setBrush(theme::color(Rol::primarioClaro, 170));
    p.drawRoundedRect(QRectF(pantalla.left(), pantalla.top() + alto * 1.5, pantalla.width(), alto), 2, 2);
    p.setBrush(theme::color(Rol::exito, 170));
    p.drawRoundedRect(QRectF(pantalla.left(), pantalla.top() + alto * 3, pantalla.width() * 0.5, alto * 0.8), 2, 2);
}

} // namespace

MultiplatformIllustration::MultiplatformIllustration(QWidget* parent) : QWidget(parent) {
    setFixedSize(188, 120);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MultiplatformIllustration::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The arc over the three devices, with its two dots and the check at the top.
    p.setPen(QPen(theme::color(Rol::violetaClaro, 60), 3));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so this
    // runs from 20 to 160 degrees.
    p.drawArc(QRectF(14, 14, 160, 120), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(Rol::primarioClaro));
    p.drawEllipse(QPointF(24, 52), 3.5, 3.5);
    p.drawEllipse(QPointF(164, 52), 3.5, 3.5);
    p.setBrush(theme::color(Rol::violetaClaro));
    p.drawEllipse(QPointF(94, 16), 12, 12);
    p.setPen(QPen(theme::color(Rol::superficie), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath check;
    check.moveTo(88.5, 16);
    check.lineTo(92.5, 20);
    check.lineTo(99.5, 12);
    p.drawPath(check);
    // Monitor on its stand, tablet on the left, phone on the right.
    dispositivo(p, QRectF(60, 44, 68, 46), 4, QRectF(66, 50, 56, 34));
    // dispositivo leaves the painter without a pen, so the stand's lines need one set again.
    p.setPen(QPen(theme::color(Rol::textoFuerte), 2));
    p.drawLine(QPointF(94, 90), QPointF(94, 100));
    p.drawLine(QPointF(80, 101), QPointF(108, 101));
    dispositivo(p, QRectF(18, 58, 36, 50), 5, QRectF(23, 64, 26, 36));
    dispositivo(p, QRectF(138, 66, 26, 44), 5, QRectF(142, 72, 18, 30));
}

} // namespace korvel::ui
