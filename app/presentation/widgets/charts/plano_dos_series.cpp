/*
 * Maps two series onto one canvas with a shared vertical scale, and paints them as lines or paired
 * bars. The plane object works out the scale and the step once for a given size and data, and the
 * painting asks it for each position. The hit test is static and repeats the same margins and step
 * from the width and the count alone, so the two must change together. Layers go down in order:
 * guide lines, series, selection marker, labels.
 */
#include "app/presentation/widgets/charts/plano_dos_series.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korvel::ui::charts {

namespace {

// Opacities of the dark card's white strokes and of the bars.
constexpr double kOpacidadGuia = 0.05;
constexpr double kOpacidadMarcador = 0.24;
constexpr double kOpacidadEtiqueta = 0.38;
constexpr double kOpacidadBarra = 0.85;
constexpr double kGrosorLinea = 2.5;
constexpr double kGrosorMarcador = 1.5;
constexpr double kRadioDisco = 5;
constexpr int kTamanoEtiqueta = 10;
// The labels' top lies this far above the bottom of the canvas.
constexpr double kEtiquetaDesdeAbajo = 16;

QColor conOpacidad(QColor c, double opacidad) {
    c.setAlphaF(static_cast<float>(opacidad));
    return c;
}

// One segment per step, each with round caps: the caps meet as round joins, and separate segments stroke far
// faster than one long path.
void pintarLinea(QPainter& p, const PlanoDosSeries& plano, const std::vector<double>& valores, const QColor& color) {
    const int n = plano.puntos();
    if (n == 1) {
        // A line needs two points: a lone one (a month whose entries all fall on one day) is drawn as its disc.
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(plano.x(0), plano.y(valores[0])), kRadioDisco, kRadioDisco);
        p.restore();
        return;
    }
    std::vector<QLineF> tramos;
    tramos.reserve(static_cast<size_t>(std::max(n - 1, 0)));
    // Reads the first value, so at least one point is needed; pintarDosSeries returns earlier when
    // there are none.
    QPointF anterior(plano.x(0), plano.y(valores[0]));
    for (int i = 1; i < n; ++i) {
        const QPointF punto(plano.x(i), plano.y(valores[static_cast<size_t>(i)]));
        tramos.emplace_back(anterior, punto);
        anterior = punto;
    }
    p.setPen(QPen(color, kGrosorLinea, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each segment starts where the last one ended, so n points give n - 1 segments sent in one
    // call.
    p.drawLines(tramos.data(), static_cast<int>(tramos.size()));
}

// The bars are drawn opaque on a layer that is then laid over the plot at their opacity once: translucent
// antialiased fills, bar by bar, cost many times more. Bars under 2 px wide show no rounding and go as plain
// rectangles.
void pintarBarras(QPainter& p, const QSizeF& tam, const PlanoDosSeries& plano, const DatosDosSeries& datos,
                  const EstiloDosSeries& estilo) {
    const int n = plano.puntos();
    const qreal escala = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
    // The layer is sized in device pixels and then told its ratio, so it stays sharp while drawing
    // uses logical units: a 300 by 200 plot at ratio 2 gets a 600 by 400 image.
    QImage capa((tam * escala).toSize(), QImage::Format_ARGB32_Premultiplied);
    capa.setDevicePixelRatio(escala);
    capa.fill(Qt::transparent);
    {
        // This inner scope ends the layer's painter before the image is drawn onto the plot.
        QPainter c(&capa);
        c.setRenderHint(QPainter::Antialiasing);
        c.setPen(Qt::NoPen);
        const bool redondas = plano.anchoBarra() >= 2;
        const auto serie = [&](const std::vector<double>& valores, QColor color, bool izquierda) {
            // Colours go opaque onto the layer, because the translucency is applied once when the
            // whole layer is drawn.
            color.setAlpha(255);
            c.setBrush(color);
            std::vector<QRectF> barras;
            barras.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const double v = valores[static_cast<size_t>(i)];
                const QRectF barra = izquierda ? plano.barraA(i, v) : plano.barraB(i, v);
                if (redondas) {
                    c.drawRoundedRect(barra, PlanoDosSeries::kRadioBarra, PlanoDosSeries::kRadioBarra);
                } else {
                    barras.push_back(barra);
                }
            }
            // Holds only the plain bars; when they are rounded the list is empty and this draws
            // nothing.
            c.drawRects(barras.data(), static_cast<int>(barras.size()));
        };
        serie(datos.a, estilo.serieA, true);
        serie(datos.b, estilo.serieB, false);
    }
    p.save();
    // Multiplies the painter's present opacity instead of replacing it, so a fade set by the
    // caller still applies.
    p.setOpacity(p.opacity() * kOpacidadBarra * estilo.serieA.alphaF());
    p.drawImage(QPointF(0, 0), capa);
    p.restore();
}

} // namespace

PlanoDosSeries::PlanoDosSeries(const QSizeF& tam, const std::vector<double>& a, const std::vector<double>& b)
    : _ancho(tam.width()), _alto(tam.height()), _n(static_cast<int>(std::min(a.size(), b.size()))) {
    double mayor = 0;
    for (int i = 0; i < _n; ++i) {
        mayor = std::max({mayor, a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]});
    }
    // The largest value starts at 0, so empty, all-zero and all-negative series all take 100, and
    // y() does not divide by zero.
    _escala = (mayor == 0 ? 100 : mayor) * kHolgura;
    const double util = _ancho - 2 * kLado;
    // Points sit at both ends of the usable width, so n points leave n - 1 steps: 4 points over
    // 300 are 100 apart. A lone point takes the whole width as its step, which avoids dividing by
    // zero.
    _paso = _n > 1 ? util / (_n - 1) : util;
}

double PlanoDosSeries::y(double valor) const {
    const double p = alturaUtil();
    // Pixels grow downwards, so the height is subtracted: 0 lands at kArriba + p and a value equal
    // to _escala at kArriba.
    return kArriba + p - valor / _escala * p;
}

double PlanoDosSeries::yGuia(int j) const {
    // The first line is at the top of the plot and the last at the value 0, with equal gaps
    // between them.
    return kArriba + j * alturaUtil() / (kLineasGuia - 1);
}

double PlanoDosSeries::anchoBarra() const {
    // Two bars take at most 80 % of a step. A step of 20 allows 8 each, or 18 with the 2 px gap
    // between them, unless the maximum is smaller.
    return std::min(_paso / 2.5, kBarraMaxima);
}

QRectF PlanoDosSeries::barraA(int indice, double valor) const {
    const double b = anchoBarra();
    const double xi = x(indice);
    // Ends 1 px left of the point's x, as barraB starts 1 px right of it, so the pair is centred
    // on the point.
    return QRectF(QPointF(xi - b - 1, y(valor)), QPointF(xi - 1, base()));
}

QRectF PlanoDosSeries::barraB(int indice, double valor) const {
    const double b = anchoBarra();
    const double xi = x(indice);
    return QRectF(QPointF(xi + 1, y(valor)), QPointF(xi + 1 + b, base()));
}

int PlanoDosSeries::saltoEtiquetas() const {
    // Division rounded up, so that the labels stay within the maximum. If that were 6, 31 points
    // would give 36 / 6 = 6: labels at 0, 6, 12, 18, 24 and 30.
    return std::max(1, (_n + kEtiquetasMaximas - 1) / kEtiquetasMaximas);
}

std::optional<int> PlanoDosSeries::indiceEn(double x, double ancho, int n) {
    if (n <= 0) {
        return std::nullopt;
    }
    // Kept from going negative in a very narrow widget, since std::clamp below needs its upper
    // limit to be no less than its lower one.
    const double util = std::max(0.0, ancho - 2 * kLado);
    // A touch in a side margin counts as the nearest end of the plot, so it selects the first or
    // the last point.
    const double dentro = std::clamp(x - kLado, 0.0, util);
    const double paso = util / std::max(n - 1, 1);
    // With no usable width all points coincide, and the first is taken instead of dividing by
    // zero.
    if (paso <= 0) {
        return 0;
    }
    // A touch halfway between two points takes the later one: 1.5 steps gives index 2.
    const auto indice = static_cast<int>(std::round(dentro / paso)); // halves away from zero
    // The limit matters for a lone point, whose step is the whole width: a touch in the right half
    // rounds to 1 and is brought back to 0.
    return std::clamp(indice, 0, n - 1);
}

EstiloDosSeries EstiloDosSeries::oscuro() {
    const QColor blanco = theme::color(theme::Rol::textoInverso);
    return {theme::color(theme::Rol::exito), theme::color(theme::Rol::peligro), conOpacidad(blanco, kOpacidadGuia),
            conOpacidad(blanco, kOpacidadMarcador), conOpacidad(blanco, kOpacidadEtiqueta)};
}

void pintarDosSeries(QPainter& p, const QSizeF& tam, const DatosDosSeries& datos, bool barras,
                     std::optional<int> seleccion, const EstiloDosSeries& estilo) {
    const PlanoDosSeries plano(tam, datos.a, datos.b);
    const int n = plano.puntos();
    if (n == 0) {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(estilo.guia, 1));
    for (int j = 0; j < PlanoDosSeries::kLineasGuia; ++j) {
        const double y = plano.yGuia(j);
        p.drawLine(QPointF(PlanoDosSeries::kLado, y), QPointF(tam.width() - PlanoDosSeries::kLado, y));
    }

    if (barras) {
        pintarBarras(p, tam, plano, datos, estilo);
    } else {
        p.setBrush(Qt::NoBrush);
        pintarLinea(p, plano, datos.a, estilo.serieA);
        pintarLinea(p, plano, datos.b, estilo.serieB);
    }

    // The range is checked here because a caller's selection may outlive the series it was made
    // on.
    if (seleccion && *seleccion >= 0 && *seleccion < n) {
        const int i = *seleccion;
        const double x = plano.x(i);
        p.setPen(QPen(estilo.marcador, kGrosorMarcador));
        p.drawLine(QPointF(x, PlanoDosSeries::kArriba), QPointF(x, plano.base()));
        p.setPen(Qt::NoPen);
        p.setBrush(estilo.serieA);
        p.drawEllipse(QPointF(x, plano.y(datos.a[static_cast<size_t>(i)])), kRadioDisco, kRadioDisco);
        p.setBrush(estilo.serieB);
        p.drawEllipse(QPointF(x, plano.y(datos.b[static_cast<size_t>(i)])), kRadioDisco, kRadioDisco);
    }

    const QFont fuente = core::AppFonts::font(kTamanoEtiqueta, core::FontWeight::medium);
    p.setFont(fuente);
    p.setPen(estilo.etiqueta);
    const QFontMetricsF medidas(fuente);
    const double arriba = tam.height() - kEtiquetaDesdeAbajo;
    // There may be fewer labels than points, so the loop stops at whichever runs out first.
    for (int i = 0; i < n && i < datos.etiquetas.size(); i += plano.saltoEtiquetas()) {
        const QString& texto = datos.etiquetas[i];
        const double ancho = medidas.horizontalAdvance(texto);
        // The box is exactly as wide as the text and centred on its point, so an end label may
        // reach into the side margin.
        p.drawText(QRectF(plano.x(i) - ancho / 2, arriba, ancho, medidas.height()), Qt::AlignCenter, texto);
    }
    p.restore();
}

} // namespace korvel::ui::charts
