// SVG drawings (Qt Svg), in a library of its own so it loads with the first drawing, not at start.

#include "app/platform/modules/modulos_abi.h"

#include <QPainter>
#include <QSvgRenderer>

KORVEL_MODULO_EXPORT int korvel_svg_pintar(const char* rutaUtf8, void* pintor, double x, double y, double ancho,
                                           double alto) {
    QSvgRenderer svg(QString::fromUtf8(rutaUtf8));
    if (!svg.isValid()) {
        return 0;
    }
    svg.render(static_cast<QPainter*>(pintor), QRectF(x, y, ancho, alto));
    return 1;
}
