#pragma once

#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo.h"

#include <QFont>
#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

// Where the vehicle section's parts go inside a painted card, the painting, and which button a point hits:
// one layout serves all three, so a click lands on what was drawn.
namespace korvel::ui::pedidos_card_vehiculo {

struct Disposicion {
    QRectF marco;
    QRectF icono;
    QRectF nombre;
    QString nombreVisible;
    QRectF tapetes;
    std::optional<QRectF> botonGrande;
    QRectF observaciones;
    QStringList lineasObservaciones;
    // One rect per phase item, or the cancelled chip or the spinner.
    std::vector<QRectF> elementos;
    qreal alto() const { return marco.height(); }
};

// The section at (x, y), `ancho` wide.
Disposicion disponer(const SeccionVehiculo& seccion, qreal x, qreal y, qreal ancho, const QFont& base);
void pintar(QPainter& p, const SeccionVehiculo& seccion, const Disposicion& d, const QFont& base);
std::optional<AccionLavado> accionEn(const SeccionVehiculo& seccion, const Disposicion& d, const QPointF& punto);

} // namespace korvel::ui::pedidos_card_vehiculo
