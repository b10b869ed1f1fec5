#include "app/presentation/widgets/pos/cart_bar.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace korvel::ui {

CartBar::CartBar(std::shared_ptr<CartProvider> cart, std::function<void()> alTocar, QWidget* parent)
    : QPushButton(parent), _cart(std::move(cart)) {
    setObjectName(QStringLiteral("CartBar"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    _entrada = new QVariantAnimation(this);
    _entrada->setDuration(240);
    _entrada->setEasingCurve(QEasingCurve::OutCubic);
    connect(_entrada, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _presencia = v.toDouble();
        update();
    });
    connect(_entrada, &QVariantAnimation::finished, this, [this] {
        if (!_visible) {
            hide(); // out of the way of taps on what lies under it
        }
    });
    _rebote = new QVariantAnimation(this);
    _rebote->setDuration(320);
    _rebote->setStartValue(1.08);
    _rebote->setEndValue(1.0);
    _rebote->setEasingCurve(QEasingCurve::OutElastic);
    connect(_rebote, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _escala = v.toDouble();
        update();
    });
    connect(this, &QPushButton::clicked, this, [this, alTocar = std::move(alTocar)] {
        if (!_visible) {
            return;
        }
        Haptics::medium();
        if (alTocar) {
            alTocar();
        }
    });
    if (_cart) {
        connect(_cart.get(), &CartProvider::changed, this, &CartBar::seguirCarrito);
    }
    // As the host first shows it: in place when the cart already holds something, else hidden.
    const int cantidad = _cart ? _cart->state().count() : 0;
    _visible = cantidad > 0;
    _presencia = _visible ? 1 : 0;
    if (!_visible) {
        hide();
    }
    seguirCarrito();
}

void CartBar::seguirCarrito() {
    const int cantidad = _cart ? _cart->state().count() : 0;
    const double subtotal = _cart ? _cart->state().subtotal() : 0;
    setText(cart::textoArticulos(cantidad) + QStringLiteral(" · ") + core::formatMetaMoney(subtotal));
    if (cantidad != _cantidad) {
        const bool primera = _cantidad < 0;
        _cantidad = cantidad;
        if (!primera && cantidad > 0) {
            ++_rebotes;
            _rebote->stop();
            _rebote->start();
        }
    }
    animarVisible(cantidad > 0);
    update();
}

void CartBar::animarVisible(bool visible) {
    if (visible == _visible) {
        return;
    }
    _visible = visible;
    if (visible) {
        show();
        raise();
    }
    _entrada->stop();
    _entrada->setStartValue(_presencia);
    _entrada->setEndValue(visible ? 1.0 : 0.0);
    _entrada->start();
}

void CartBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Slid down by 1.2 times its height when hidden; the opacity runs a little ahead of the slide.
    p.setOpacity(std::min(1.0, _presencia * 240.0 / 220.0));
    p.translate(0, (1 - _presencia) * 1.2 * height());
    const QPointF centro = QRectF(rect()).center();
    p.translate(centro);
    p.scale(_escala, _escala);
    p.translate(-centro);

    const QRectF caja = QRectF(rect()).adjusted(2, 4, -2, -2);
    // A soft blue glow under the bar.
    for (int i = 4; i >= 1; --i) {
        QColor glow = core::brand::primary;
        glow.setAlpha(14);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(caja.adjusted(-i, -i + 2, i, i), 18 + i, 18 + i);
    }
    QLinearGradient gradiente(caja.topLeft(), caja.bottomRight());
    gradiente.setColorAt(0, core::brand::primary);
    gradiente.setColorAt(1, core::brand::primaryDeep);
    p.setBrush(gradiente);
    p.drawRoundedRect(caja, 18, 18);
    if (hasFocus()) {
        p.setPen(QPen(theme::color(theme::Rol::textoInverso, 160), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(caja.adjusted(1, 1, -1, -1), 17, 17);
        p.setPen(Qt::NoPen);
    }

    // The cart icon on a translucent square, the count in a white badge over its corner.
    const QRectF icono(caja.left() + 12, caja.center().y() - 20, 40, 40);
    p.setBrush(theme::color(theme::Rol::textoInverso, 46));
    p.drawRoundedRect(icono, 12, 12);
    p.drawPixmap(icono.center() - QPointF(11, 11),
                 core::MaterialIcon("shopping_cart").pixmap(22, theme::color(theme::Rol::textoInverso)));
    const QString cuenta = QString::number(std::max(0, _cantidad));
    QFont fuenteBadge = core::AppFonts::font(10, core::FontWeight::extraBold);
    const double anchoBadge = std::max(20.0, QFontMetricsF(fuenteBadge).horizontalAdvance(cuenta) + 10);
    const QRectF badge(icono.right() - anchoBadge / 2 - 2, icono.top() - 6, anchoBadge, 20);
    p.setBrush(theme::color(theme::Rol::superficie));
    p.drawRoundedRect(badge, 10, 10);
    p.setFont(fuenteBadge);
    p.setPen(core::brand::primary);
    p.drawText(badge, Qt::AlignCenter, cuenta);

    // The pill at the right.
    QFont fuentePildora = core::AppFonts::font(12.5, core::FontWeight::bold);
    const QString ver = QStringLiteral("Ver carrito");
    const double anchoPildora = QFontMetricsF(fuentePildora).horizontalAdvance(ver) + 44;
    const QRectF pildora(caja.right() - 12 - anchoPildora, caja.center().y() - 17, anchoPildora, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(theme::Rol::textoInverso, 46));
    p.drawRoundedRect(pildora, 17, 17);
    p.setPen(theme::color(theme::Rol::textoInverso));
    p.setFont(fuentePildora);
    p.drawText(pildora.adjusted(14, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft, ver);
    p.drawPixmap(QPointF(pildora.right() - 28, pildora.center().y() - 8),
                 core::MaterialIcon("arrow_forward").pixmap(16, theme::color(theme::Rol::textoInverso)));

    // The two lines between them, elided when the bar is narrow.
    const double x = icono.right() + 16;
    const double ancho = std::max(0.0, pildora.left() - 10 - x);
    QFont fuenteCaption = core::AppFonts::font(9.5, core::FontWeight::bold);
    fuenteCaption.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(fuenteCaption);
    p.setPen(theme::color(theme::Rol::textoInverso, 190));
    p.drawText(QRectF(x, caja.center().y() - 19, ancho, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(fuenteCaption)
                   .elidedText(QStringLiteral("TOCA PARA REVISAR"), Qt::ElideRight, static_cast<int>(ancho)));
    QFont fuenteResumen = core::AppFonts::font(15, core::FontWeight::bold);
    p.setFont(fuenteResumen);
    p.setPen(theme::color(theme::Rol::textoInverso));
    p.drawText(QRectF(x, caja.center().y() - 2, ancho, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(fuenteResumen).elidedText(text(), Qt::ElideRight, static_cast<int>(ancho)));
}

} // namespace korvel::ui
