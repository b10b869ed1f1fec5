#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui::charts {

// The geometry of the charts, apart from any widget: scales, where a value is drawn, the guide lines and their
// labels, the point nearest a position and where a tooltip goes. Widgets paint what these give.

// The space kept around a plot inside the widget.
struct Margenes {
    double izquierda = 12;
    double derecha = 12;
    double arriba = 24;
    double abajo = 16;
};

// The plot box of a widget of `tam` inside its margins.
QRectF cajaGrafica(const QSizeF& tam, const Margenes& m = {});

// A linear map of [dominioMin, dominioMax] onto [rangoMin, rangoMax] (a pixel range may run downwards).
class EscalaLineal {
public:
    EscalaLineal(double dominioMin, double dominioMax, double rangoMin, double rangoMax);
    double aPixel(double valor) const;
    double aValor(double pixel) const;

private:
    double _d0, _d1, _r0, _r1;
};

// The top of a vertical scale from 0: the largest value with 15 % of headroom; 100 when nothing is above 0.
double valorTope(const std::vector<double>& valores);

// Each value at its pixel: evenly spaced across the plot box (one value alone at its centre), its height on
// a scale from 0 at the box's bottom to `tope` at its top.
std::vector<QPointF> posicionesPuntos(const std::vector<double>& valores, const QSizeF& tam, double tope,
                                      const Margenes& m = {});

// The index of the point whose x is nearest `x` (on equal distance the earlier one); none for no points.
// The points' x must be in ascending order.
std::optional<int> puntoMasCercano(const std::vector<QPointF>& puntos, double x);

// The guide line k of n (k = 1 .. n-1), k/n of the way up the plot box.
double yGuia(int k, int n, const QSizeF& tam, const Margenes& m = {});
// Its label: "$" and the value in thousands with one decimal, "k" ("$2.9k" for a quarter of 11500).
QString etiquetaGuia(int k, int n, double tope);

// A curve through the points, each pair joined by a cubic whose control points sit at their horizontal
// midpoint, at the height of each end, so the curve is flat at every point.
QPainterPath curvaSuave(const std::vector<QPointF>& puntos);
// The curve closed down to the baseline under its last and first points: the area under it.
QPainterPath areaBajoCurva(const std::vector<QPointF>& puntos, double yBase);

// Width and height of a chart tooltip.
inline constexpr double kAnchoTooltip = 140;
// Where a tooltip of `alto` goes for a point of a chart `ancho` wide: 70 to the left of the point but not
// less than 4 from the left edge, and W - 144 when it would pass W - 4 on the right; 70 above the point but
// not less than 4 from the top.
QRectF cajaTooltip(const QPointF& punto, double ancho, double alto);

} // namespace korvel::ui::charts
