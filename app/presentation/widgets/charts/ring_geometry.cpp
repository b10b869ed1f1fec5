#include "app/presentation/widgets/charts/ring_geometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <numbers>

namespace korvel::ui::charts {

double radioAnillo(double ancho, double grosor) {
    return (ancho - grosor) / 2;
}

QPointF centroAnillo(const QSizeF& tam) {
    return {tam.width() / 2, tam.height() / 2};
}

std::vector<ArcoAnillo> arcosAnillo(const std::vector<SegmentoAnillo>& segmentos, double total, double progreso) {
    std::vector<ArcoAnillo> arcos;
    if (total <= 0 || segmentos.empty()) {
        return arcos;
    }
    arcos.reserve(segmentos.size());
    double angulo = -std::numbers::pi / 2;
    for (const auto& s : segmentos) {
        const double barrido = s.monto / total * 2 * std::numbers::pi * progreso;
        if (barrido <= 0) {
            continue;
        }
        arcos.push_back(
            {angulo + kMedioHuecoAnillo, std::max(barrido - 2 * kMedioHuecoAnillo, kBarridoMinimoAnillo), s.color});
        angulo += barrido;
    }
    return arcos;
}

void pintarAnillo(QPainter& p, const QSizeF& tam, const std::vector<SegmentoAnillo>& segmentos, double total,
                  double progreso, const QColor& pista, double grosor) {
    const double r = radioAnillo(tam.width(), grosor);
    const QPointF c = centroAnillo(tam);
    const QRectF caja(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    QColor tenue = pista;
    tenue.setAlphaF(pista.alphaF() * 0.6);
    p.setPen(QPen(tenue, grosor));
    p.drawEllipse(c, r, r);
    constexpr double kGrados = 180 / std::numbers::pi;
    for (const auto& arco : arcosAnillo(segmentos, total, progreso)) {
        // QPainter's angles run counter-clockwise in degrees: the screen's clockwise radians, negated.
        QPainterPath camino;
        camino.arcMoveTo(caja, -arco.inicio * kGrados);
        camino.arcTo(caja, -arco.inicio * kGrados, -arco.barrido * kGrados);
        p.setPen(QPen(arco.color, grosor, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(camino);
    }
    p.restore();
}

} // namespace korvel::ui::charts
