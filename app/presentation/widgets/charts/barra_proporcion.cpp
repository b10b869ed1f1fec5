/*
 * Draws a share as a rounded track with a coloured fill over it. The setter brings the fraction
 * into range and asks for a repaint only when it changes; painting turns the stored fraction into
 * a rectangle through the same static function that callers can use for the geometry.
 */
#include "app/presentation/widgets/charts/barra_proporcion.h"

#include "app/core/theme/theme_roles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korvel::ui::charts {

namespace {
constexpr int kAlfaPista = 20; // white at about 8 % on the dark card
}

BarraProporcion::BarraProporcion(const QColor& color, QWidget* parent) : QWidget(parent), _color(color) {
    setObjectName(QStringLiteral("BarraProporcion"));
    setFixedHeight(kAlto);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BarraProporcion::setFraccion(double fraccion) {
    // NaN and infinities become 0. A NaN would pass through std::clamp and, being unequal to
    // itself, would also trigger a repaint on each call.
    const double acotada = std::isfinite(fraccion) ? std::clamp(fraccion, 0.0, 1.0) : 0.0;
    if (acotada != _fraccion) {
        _fraccion = acotada;
        update();
    }
}

QRectF BarraProporcion::relleno(double fraccion, double ancho, double alto) {
    const double f = std::isfinite(fraccion) ? std::clamp(fraccion, 0.0, 1.0) : 0.0;
    return QRectF(0, 0, ancho * f, alto);
}

void BarraProporcion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double radio = height() / 2.0;
    p.setBrush(theme::color(theme::Rol::textoInverso, kAlfaPista));
    p.drawRoundedRect(QRectF(rect()), radio, radio);
    const QRectF lleno = relleno(_fraccion, width(), height());
    if (lleno.width() > 0) {
        p.setBrush(_color);
        // The horizontal radius is at most half the fill: in a bar 8 high, a fill 3 wide gets 1.5
        // across and 4 down.
        p.drawRoundedRect(lleno, std::min(radio, lleno.width() / 2), radio);
    }
}

} // namespace korvel::ui::charts
