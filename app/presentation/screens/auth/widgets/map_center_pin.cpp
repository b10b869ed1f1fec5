#include "app/presentation/screens/auth/widgets/map_center_pin.h"

#include "app/core/theme/theme_roles.h"

#include <QPainter>
#include <QVariantAnimation>

namespace korvel::ui {

using theme::Rol;

namespace {
// Room above the 60 × 90 box for the raised pin, which stands up to 16 px above it.
constexpr int kMargen = 20;
} // namespace

MapCenterPin::MapCenterPin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MapCenterPin"));
    setFixedSize(60, 90 + kMargen);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _animacion = new QVariantAnimation(this);
    _animacion->setDuration(180);
    _animacion->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animacion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _elevacion = v.toReal();
        update();
    });
    _giro = new QVariantAnimation(this);
    _giro->setDuration(900);
    _giro->setStartValue(0);
    _giro->setEndValue(360);
    _giro->setLoopCount(-1);
    connect(_giro, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void MapCenterPin::setMoving(bool moving) {
    if (moving == _moving) {
        return;
    }
    _moving = moving;
    _animacion->stop();
    _animacion->setStartValue(_elevacion);
    _animacion->setEndValue(moving ? 1.0 : 0.0);
    _animacion->start();
}

void MapCenterPin::setLoading(bool loading) {
    _loading = loading;
    loading ? _giro->start() : _giro->stop();
    update();
}

void MapCenterPin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal medio = width() / 2.0;
    // The shadow: 18 × 6 at 35 % at rest, 10 × 3 at 18 % raised; its middle on the box's middle.
    const qreal anchoSombra = 18 - 8 * _elevacion;
    const qreal altoSombra = 6 - 3 * _elevacion;
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(Rol::sombra, int(255 * (0.35 - 0.17 * _elevacion))));
    p.drawRoundedRect(QRectF(medio - anchoSombra / 2, kMargen + 45 - altoSombra / 2, anchoSombra, altoSombra),
                      altoSombra / 2, altoSombra / 2);
    // The pin: its top 4 px above the box at rest, 16 raised; circle 42, ring 2.5, tip 12 × 7.
    const qreal arriba = kMargen - 4 - 12 * _elevacion;
    const QRectF circulo(medio - 21, arriba, 42, 42);
    const QColor azul = theme::color(Rol::primario);
    QPolygonF punta;
    punta << QPointF(medio - 6, circulo.bottom() - 1) << QPointF(medio + 6, circulo.bottom() - 1)
          << QPointF(medio, circulo.bottom() + 7);
    p.setBrush(azul);
    p.drawPolygon(punta);
    p.setPen(QPen(theme::color(Rol::superficie), 2.5));
    p.drawEllipse(circulo.adjusted(1.25, 1.25, -1.25, -1.25));
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(Rol::superficie));
    if (_loading) {
        p.setPen(QPen(theme::color(Rol::superficie), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF giro(circulo.center() - QPointF(8, 8), QSizeF(16, 16));
        p.drawArc(giro, -_giro->currentValue().toInt() * 16, 270 * 16);
    } else {
        p.drawEllipse(circulo.center(), 5, 5);
    }
}

} // namespace korvel::ui
