#include "app/presentation/widgets/charts/plano_dos_series.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"

#include <QPainter>
#include <QPainterPath>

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

} // namespace

PlanoDosSeries::PlanoDosSeries(const QSizeF& tam, const std::vector<double>& a, const std::vector<double>& b)
    : _ancho(tam.width()), _alto(tam.height()), _n(static_cast<int>(std::min(a.size(), b.size()))) {
    double mayor = 0;
    for (int i = 0; i < _n; ++i) {
        mayor = std::max({mayor, a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]});
    }
    _escala = (mayor == 0 ? 100 : mayor) * kHolgura;
    const double util = _ancho - 2 * kLado;
    _paso = _n > 1 ? util / (_n - 1) : util;
}

double PlanoDosSeries::y(double valor) const {
    const double p = alturaUtil();
    return kArriba + p - valor / _escala * p;
}

double PlanoDosSeries::yGuia(int j) const {
    return kArriba + j * alturaUtil() / (kLineasGuia - 1);
}

double PlanoDosSeries::anchoBarra() const {
    return std::min(_paso / 2.5, kBarraMaxima);
}

QRectF PlanoDosSeries::barraA(int indice, double valor) const {
    const double b = anchoBarra();
    const double xi = x(indice);
    return QRectF(QPointF(xi - b - 1, y(valor)), QPointF(xi - 1, base()));
}

QRectF PlanoDosSeries::barraB(int indice, double valor) const {
    const double b = anchoBarra();
    const double xi = x(indice);
    return QRectF(QPointF(xi + 1, y(valor)), QPointF(xi + 1 + b, base()));
}

int PlanoDosSeries::saltoEtiquetas() const {
    return std::max(1, (_n + kEtiquetasMaximas - 1) / kEtiquetasMaximas);
}

std::optional<int> PlanoDosSeries::indiceEn(double x, double ancho, int n) {
    if (n <= 0) {
        return std::nullopt;
    }
    const double util = std::max(0.0, ancho - 2 * kLado);
    const double dentro = std::clamp(x - kLado, 0.0, util);
    const double paso = util / std::max(n - 1, 1);
    if (paso <= 0) {
        return 0;
    }
    const auto indice = static_cast<int>(std::round(dentro / paso)); // halves away from zero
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
        p.setPen(Qt::NoPen);
        const QColor colorA = conOpacidad(estilo.serieA, kOpacidadBarra * estilo.serieA.alphaF());
        const QColor colorB = conOpacidad(estilo.serieB, kOpacidadBarra * estilo.serieB.alphaF());
        for (int i = 0; i < n; ++i) {
            p.setBrush(colorA);
            p.drawRoundedRect(plano.barraA(i, datos.a[static_cast<size_t>(i)]), PlanoDosSeries::kRadioBarra,
                              PlanoDosSeries::kRadioBarra);
            p.setBrush(colorB);
            p.drawRoundedRect(plano.barraB(i, datos.b[static_cast<size_t>(i)]), PlanoDosSeries::kRadioBarra,
                              PlanoDosSeries::kRadioBarra);
        }
    } else {
        const auto linea = [&](const std::vector<double>& valores) {
            QPainterPath camino;
            camino.moveTo(plano.x(0), plano.y(valores[0]));
            for (int i = 1; i < n; ++i) {
                camino.lineTo(plano.x(i), plano.y(valores[static_cast<size_t>(i)]));
            }
            return camino;
        };
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(estilo.serieA, kGrosorLinea, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(linea(datos.a));
        p.setPen(QPen(estilo.serieB, kGrosorLinea, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(linea(datos.b));
    }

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
    for (int i = 0; i < n && i < datos.etiquetas.size(); i += plano.saltoEtiquetas()) {
        const QString& texto = datos.etiquetas[i];
        const double ancho = medidas.horizontalAdvance(texto);
        p.drawText(QRectF(plano.x(i) - ancho / 2, arriba, ancho, medidas.height()), Qt::AlignCenter, texto);
    }
    p.restore();
}

} // namespace korvel::ui::charts
