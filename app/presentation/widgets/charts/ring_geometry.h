#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace korvel::ui::charts {

// A ring chart's geometry, apart from any widget: where each slice's arc starts and how far it sweeps.
// Angles in radians on the screen (y down), so they grow clockwise; -pi/2 is twelve o'clock.

inline constexpr double kGrosorAnillo = 24;
// Each arc is drawn this far inside both of its ends, so neighbours show a gap.
inline constexpr double kMedioHuecoAnillo = 0.0175;
// A slice too small for its gaps is still drawn this long (a dot under its round caps).
inline constexpr double kBarridoMinimoAnillo = 0.001;

struct SegmentoAnillo {
    double monto = 0;
    QColor color;
};

struct ArcoAnillo {
    double inicio = 0;
    double barrido = 0;
    QColor color;
};

// The ring's radius for a canvas `ancho` wide: the width alone decides it.
double radioAnillo(double ancho, double grosor = kGrosorAnillo);
QPointF centroAnillo(const QSizeF& tam);

// The arcs of the slices in order, each its share of `total` of a full turn times `progreso` (0..1), from
// twelve o'clock. None when the total is 0 or less; a slice that sweeps nothing is skipped.
std::vector<ArcoAnillo> arcosAnillo(const std::vector<SegmentoAnillo>& segmentos, double total, double progreso);

// Paints the grey track and the arcs on a canvas of `tam`.
void pintarAnillo(QPainter& p, const QSizeF& tam, const std::vector<SegmentoAnillo>& segmentos, double total,
                  double progreso, const QColor& pista, double grosor = kGrosorAnillo);

} // namespace korvel::ui::charts
