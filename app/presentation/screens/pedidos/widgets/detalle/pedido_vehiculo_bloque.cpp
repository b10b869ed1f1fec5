/*
 * Rebuilds the vehicle section from the sale, the busy flag and the clock for each paint, height
 * query and tap, then paints it, measures it or looks up the action under the pointer. Only the
 * sale and the flag are kept between calls, so no stored layout can go stale. A tap on an action
 * sets the flag until its future finishes, and the height is fitted again at both moments because
 * the section can change.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_vehiculo_bloque.h"

#include "app/core/utils/clock.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo_pintor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

namespace korvel::ui {

namespace pcv = pedidos_card_vehiculo;

PedidoVehiculoBloque::PedidoVehiculoBloque(const domain::Venta& venta, Accion alAccion, QWidget* parent)
    : QWidget(parent), _venta(venta), _alAccion(std::move(alAccion)) {
    setObjectName(QStringLiteral("detalleVehiculoLavado"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    // A washing time moves on while it is in view, as on the board.
    _reloj = new QTimer(this);
    _reloj->setInterval(30000);
    connect(_reloj, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    _reloj->start();
    setFixedHeight(heightForWidth(360));
}

pcv::SeccionVehiculo PedidoVehiculoBloque::seccion() const {
    const bool amplia = window() != nullptr && window()->width() >= pcv::kAnchoVentanaAmplia;
    return pcv::construir(_venta, amplia, _ocupado, core::Clock::now());
}

int PedidoVehiculoBloque::heightForWidth(int ancho) const {
    // Narrower widths are measured as 120, so a widget not yet laid out (width 0) still gets a
    // usable height.
    const auto d = pcv::disponer(seccion(), 0, 0, std::max(ancho, 120), font());
    return static_cast<int>(std::ceil(d.alto()));
}

QSize PedidoVehiculoBloque::sizeHint() const {
    const int ancho = width() > 0 ? width() : 360;
    return {ancho, heightForWidth(ancho)};
}

void PedidoVehiculoBloque::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto s = seccion();
    pcv::pintar(p, s, pcv::disponer(s, 0, 0, width(), font()), font());
}

void PedidoVehiculoBloque::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ajustarAlto();
}

void PedidoVehiculoBloque::ajustarAlto() {
    // Skipping an unchanged height keeps a resize from asking for another layout pass.
    if (const int alto = heightForWidth(width()); alto != minimumHeight() || alto != maximumHeight()) {
        setFixedHeight(alto);
    }
}

void PedidoVehiculoBloque::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || _ocupado || !_alAccion) {
        return;
    }
    const auto s = seccion();
    // The width, origin and font must match those of paintEvent, or taps would miss the painted
    // buttons.
    const auto accion = pcv::accionEn(s, pcv::disponer(s, 0, 0, width(), font()), event->position());
    if (!accion) {
        return;
    }
    _ocupado = true;
    ajustarAlto();
    update();
    QPointer<PedidoVehiculoBloque> yo(this);
    _alAccion(*accion).then(this, [yo] {
        if (yo) {
            yo->_ocupado = false;
            yo->ajustarAlto();
            yo->update();
        }
    });
}

} // namespace korvel::ui
