/*
 * Turns series values into pixel positions, paths, guide labels and tooltip boxes, with no state
 * beyond the four ends held by a scale. The usual path is to get a top from the values, place the
 * points with it and feed those points to the curve, the area and the nearest-point search.
 * Positions and guide lines share one plot box, so they agree only when given the same size and
 * margins.
 */
#include "app/presentation/widgets/charts/chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui::charts {

QRectF cajaGrafica(const QSizeF& tam, const Margenes& m) {
    return QRectF(QPointF(m.izquierda, m.arriba), QPointF(tam.width() - m.derecha, tam.height() - m.abajo));
}

EscalaLineal::EscalaLineal(double dominioMin, double dominioMax, double rangoMin, double rangoMax)
    : _d0(dominioMin), _d1(dominioMax), _r0(rangoMin), _r1(rangoMax) {}

double EscalaLineal::aPixel(double valor) const {
    // A domain of no width would divide by zero, so each value maps to the start of the range;
    // aValor guards its own direction likewise.
    if (_d1 == _d0) {
        return _r0;
    }
    // With domain 0 to 200 and range 184 down to 24, the value 50 gives 184 + 0.25 * -160 = 144.
    return _r0 + (valor - _d0) / (_d1 - _d0) * (_r1 - _r0);
}

double EscalaLineal::aValor(double pixel) const {
    if (_r1 == _r0) {
        return _d0;
    }
    return _d0 + (pixel - _r0) / (_r1 - _r0) * (_d1 - _d0);
}

double valorTope(const std::vector<double>& valores) {
    if (valores.empty()) {
        return 100;
    }
    const double mayor = *std::max_element(valores.begin(), valores.end());
    // The fallback also covers series of zeros or negatives, so the scale from 0 to this top keeps
    // a positive span.
    return mayor > 0 ? mayor * 1.15 : 100;
}

std::vector<QPointF> posicionesPuntos(const std::vector<double>& valores, const QSizeF& tam, double tope,
                                      const Margenes& m) {
    const QRectF caja = cajaGrafica(tam, m);
    const EscalaLineal vertical(0, tope, caja.bottom(), caja.top());
    const size_t n = valores.size();
    std::vector<QPointF> puntos;
    puntos.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // One point is handled apart because n - 1 would be 0. With the default margins and a
        // width of 320, three points fall at x 12, 160 and 308.
        const double x = n == 1 ? caja.left() + caja.width() / 2
                                : caja.left() + static_cast<double>(i) / static_cast<double>(n - 1) * caja.width();
        puntos.emplace_back(x, vertical.aPixel(valores[i]));
    }
    return puntos;
}

std::optional<int> puntoMasCercano(const std::vector<QPointF>& puntos, double x) {
    if (puntos.empty()) {
        return std::nullopt;
    }
    // Binary search for the first point at or right of x; from there only that point and the one
    // before it can be nearest.
    const auto despues =
        std::lower_bound(puntos.begin(), puntos.end(), x, [](const QPointF& p, double v) { return p.x() < v; });
    if (despues == puntos.begin()) {
        return 0;
    }
    if (despues == puntos.end()) {
        return static_cast<int>(puntos.size()) - 1;
    }
    const auto antes = despues - 1;
    // On equal distance the earlier point.
    const bool elAnterior = x - antes->x() <= despues->x() - x;
    return static_cast<int>((elAnterior ? antes : despues) - puntos.begin());
}

double yGuia(int k, int n, const QSizeF& tam, const Margenes& m) {
    const QRectF caja = cajaGrafica(tam, m);
    return caja.bottom() - static_cast<double>(k) / n * caja.height();
}

QString etiquetaGuia(int k, int n, double tope) {
    const double miles = static_cast<double>(k) / n * tope / 1000.0;
    // Rounding to tenths comes before formatting, so halves go away from zero: a quarter of 1000
    // is 0.25 thousand and reads "$0.3k".
    return QLatin1Char('$') + QString::number(std::round(miles * 10) / 10, 'f', 1) + QLatin1Char('k');
}

QPainterPath curvaSuave(const std::vector<QPointF>& puntos) {
    QPainterPath camino;
    if (puntos.empty()) {
        return camino;
    }
    camino.moveTo(puntos.front());
    for (size_t i = 1; i < puntos.size(); ++i) {
        const QPointF& a = puntos[i - 1];
        const QPointF& b = puntos[i];
        const double medio = (a.x() + b.x()) / 2;
        camino.cubicTo(QPointF(medio, a.y()), QPointF(medio, b.y()), b);
    }
    return camino;
}

QPainterPath areaBajoCurva(const std::vector<QPointF>& puntos, double yBase) {
    QPainterPath area = curvaSuave(puntos);
    // front() and back() below need at least one point, so an empty path is returned as it is.
    if (puntos.empty()) {
        return area;
    }
    area.lineTo(puntos.back().x(), yBase);
    area.lineTo(puntos.front().x(), yBase);
    area.closeSubpath();
    return area;
}

QRectF cajaTooltip(const QPointF& punto, double ancho, double alto) {
    double izquierda = std::max(punto.x() - kAnchoTooltip / 2, 4.0);
    // Tested after the left limit, so the right edge wins. In a chart 320 wide, a point at x 300
    // would reach 370, past 316, so the box starts at 176 and ends at 316.
    if (punto.x() + kAnchoTooltip / 2 > ancho - 4) {
        izquierda = ancho - kAnchoTooltip - 4;
    }
    const double arriba = std::max(punto.y() - 70, 4.0);
    return QRectF(izquierda, arriba, kAnchoTooltip, alto);
}

} // namespace korvel::ui::charts
