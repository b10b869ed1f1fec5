#include "app/presentation/widgets/charts/ring_geometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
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

namespace {

// The track is the same on every frame of the growth: drawn once per canvas, colour and width.
const QImage& pistaAnillo(const QSizeF& tam, const QColor& pista, double grosor, qreal escala) {
    static thread_local struct {
        QSizeF tam;
        QRgb color = 0;
        double grosor = -1;
        qreal escala = 0;
        QImage imagen;
    } guardada;
    if (guardada.tam != tam || guardada.color != pista.rgba() || guardada.grosor != grosor ||
        guardada.escala != escala) {
        QImage imagen((tam * escala).toSize(), QImage::Format_ARGB32_Premultiplied);
        imagen.setDevicePixelRatio(escala);
        imagen.fill(Qt::transparent);
        QPainter q(&imagen);
        q.setRenderHint(QPainter::Antialiasing);
        QColor tenue = pista;
        tenue.setAlphaF(pista.alphaF() * 0.6);
        q.setPen(QPen(tenue, grosor));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(centroAnillo(tam), radioAnillo(tam.width(), grosor), radioAnillo(tam.width(), grosor));
        q.end();
        guardada = {tam, pista.rgba(), grosor, escala, std::move(imagen)};
    }
    return guardada.imagen;
}

// Below this sweep an arc's inner edge bends less than a tenth of a pixel, so its outline may be drawn as one
// convex polygon, which the raster engine fills much faster than a path.
constexpr double kBarridoConvexo = 0.1;

QPolygonF capsulaCorta(const QPointF& c, double r, double mitad, double inicio, double fin) {
    constexpr int kPasosTapa = 12;
    QPolygonF puntos;
    puntos.reserve(2 * (kPasosTapa + 1) + 4);
    const auto en = [&](const QPointF& centro, double radio, double angulo) {
        puntos.append({centro.x() + radio * std::cos(angulo), centro.y() + radio * std::sin(angulo)});
    };
    const QPointF puntaFin(c.x() + r * std::cos(fin), c.y() + r * std::sin(fin));
    const QPointF puntaInicio(c.x() + r * std::cos(inicio), c.y() + r * std::sin(inicio));
    en(c, r + mitad, inicio);
    en(c, r + mitad, (inicio + fin) / 2);
    for (int i = 0; i <= kPasosTapa; ++i) {
        en(puntaFin, mitad, fin + std::numbers::pi * i / kPasosTapa);
    }
    en(c, r - mitad, (inicio + fin) / 2);
    for (int i = 0; i <= kPasosTapa; ++i) {
        en(puntaInicio, mitad, inicio + std::numbers::pi + std::numbers::pi * i / kPasosTapa);
    }
    return puntos;
}

} // namespace

void pintarAnillo(QPainter& p, const QSizeF& tam, const std::vector<SegmentoAnillo>& segmentos, double total,
                  double progreso, const QColor& pista, double grosor) {
    const double r = radioAnillo(tam.width(), grosor);
    const QPointF c = centroAnillo(tam);
    const QRectF caja(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const qreal escala = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
    p.drawImage(QPointF(0, 0), pistaAnillo(tam, pista, grosor, escala));
    // Each arc as the filled outline a round-capped stroke would leave: the outer edge, a half disc at the end,
    // the inner edge back and a half disc at the start. Filling it costs far less than stroking a path.
    constexpr double kGrados = 180 / std::numbers::pi;
    const double mitad = grosor / 2;
    const QRectF fuera(c.x() - r - mitad, c.y() - r - mitad, 2 * (r + mitad), 2 * (r + mitad));
    const QRectF dentro(c.x() - r + mitad, c.y() - r + mitad, 2 * (r - mitad), 2 * (r - mitad));
    p.setPen(Qt::NoPen);
    for (const auto& arco : arcosAnillo(segmentos, total, progreso)) {
        // QPainter's angles run counter-clockwise in degrees: the screen's clockwise radians, negated.
        const double desde = -arco.inicio * kGrados;
        const double barrido = -arco.barrido * kGrados;
        const double fin = arco.inicio + arco.barrido;
        const QPointF puntaFin(c.x() + r * std::cos(fin), c.y() + r * std::sin(fin));
        const QPointF puntaInicio(c.x() + r * std::cos(arco.inicio), c.y() + r * std::sin(arco.inicio));
        const QRectF tapaFin(puntaFin.x() - mitad, puntaFin.y() - mitad, grosor, grosor);
        const QRectF tapaInicio(puntaInicio.x() - mitad, puntaInicio.y() - mitad, grosor, grosor);
        if (arco.barrido < kBarridoConvexo) {
            p.setBrush(arco.color);
            const QPolygonF capsula = capsulaCorta(c, r, mitad, arco.inicio, fin);
            p.drawConvexPolygon(capsula);
            continue;
        }
        QPainterPath camino;
        camino.arcMoveTo(fuera, desde);
        camino.arcTo(fuera, desde, barrido);
        camino.arcTo(tapaFin, desde + barrido, -180);
        camino.arcTo(dentro, desde + barrido, -barrido);
        camino.arcTo(tapaInicio, desde + 180, -180);
        camino.closeSubpath();
        p.fillPath(camino, arco.color);
    }
    p.restore();
}

} // namespace korvel::ui::charts
