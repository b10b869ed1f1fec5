#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace korvel::ui::charts {

// The plot of two series over the same points, drawn as two lines or as a pair of bars per point (the first
// series left of the point, the second right of it), apart from any widget. The plot keeps 16 px at each side,
// 24 px above and 24 px below for the labels; the scale runs from 0 at the baseline to the greatest value of
// both series with 15 % of headroom (115 when every value is 0).
class PlanoDosSeries {
public:
    static constexpr double kLado = 16;
    static constexpr double kArriba = 24;
    static constexpr double kAbajo = 24;
    static constexpr double kHolgura = 1.15;
    static constexpr double kBarraMaxima = 14;
    static constexpr double kRadioBarra = 3;
    static constexpr int kLineasGuia = 4;
    static constexpr int kEtiquetasMaximas = 5;

    // `a` and `b` hold one value per point (the shorter decides how many points there are).
    PlanoDosSeries(const QSizeF& tam, const std::vector<double>& a, const std::vector<double>& b);

    int puntos() const { return _n; }
    double escala() const { return _escala; }
    double alturaUtil() const { return _alto - kArriba - kAbajo; }
    double base() const { return _alto - kAbajo; }
    // Between two neighbouring points; the whole width between the margins for a single point.
    double paso() const { return _paso; }
    double x(int indice) const { return kLado + indice * _paso; }
    double y(double valor) const;
    // The guide line j of 0 .. 3, from the top of the plot to the baseline.
    double yGuia(int j) const;
    double anchoBarra() const;
    // The bar of a value of the first series (left of the point) and of the second (right of it).
    QRectF barraA(int indice, double valor) const;
    QRectF barraB(int indice, double valor) const;
    // Every how many points a label is written: max(1, ceil(n / 5)).
    int saltoEtiquetas() const;

    // The point a press or drag at `x` picks on a plot `ancho` wide with `n` points: the nearest step, halves
    // away from zero, kept inside the series; none without points.
    static std::optional<int> indiceEn(double x, double ancho, int n);

private:
    double _ancho;
    double _alto;
    int _n;
    double _escala = 115;
    double _paso = 0;
};

// The colours of a two-series plot on a dark card.
struct EstiloDosSeries {
    QColor serieA;
    QColor serieB;
    QColor guia;
    QColor marcador;
    QColor etiqueta;
    static EstiloDosSeries oscuro();
};

// What a painted plot shows.
struct DatosDosSeries {
    std::vector<double> a;
    std::vector<double> b;
    QStringList etiquetas;
};

// Paints, in this order: the guide lines, the series (lines or bars), the marker of `seleccion` when it is a
// point of the series, and the labels. Nothing at all without points.
void pintarDosSeries(QPainter& p, const QSizeF& tam, const DatosDosSeries& datos, bool barras,
                     std::optional<int> seleccion, const EstiloDosSeries& estilo = EstiloDosSeries::oscuro());

} // namespace korvel::ui::charts
