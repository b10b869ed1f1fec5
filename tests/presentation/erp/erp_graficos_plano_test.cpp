// The two-series plot of the chart kit: its geometry as numbers, the same geometry on the pixels of a painted
// image, and the selection by real presses and drags; the proportion bar's fill.

#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/charts/barra_proporcion.h"
#include "app/presentation/widgets/charts/grafica_dos_series.h"
#include "app/presentation/widgets/charts/plano_dos_series.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace korvel::ui::charts {
namespace {

// The expected numbers rest on margins of 16 px at both sides, 24 px above the plot and 24 px
// below its baseline at 156. On a 400 x 180 canvas that leaves 368 px across and 132 px of height
// for the values.
TEST(PlanoDosSeriesTest, GeometryAsNumbers) {
    const struct {
        const char* caso;
        double ancho;
        std::vector<double> a;
        std::vector<double> b;
        // Top of the value axis: the greatest value of either series plus 15 %, so 80 gives 92.
        // With nothing but zeros it is 115, as if the greatest value were 100, so that y() has a
        // scale other than zero to divide by.
        double escala;
        // Distance between neighbouring points, the inner width over n - 1: five points give 368 /
        // 4 = 92. A single point gets the whole 368 instead of a division by zero.
        double paso;
        // Two bars share each step, so one is a step over 2.5 wide, up to 14 px: 73.6 / 2.5 =
        // 29.44 is cut to 14, while 30 points leave about 5.08.
        double barra;
        // Labels are thinned to five or fewer by taking one in every n / 5, rounded up: 5 points
        // keep all, 6 take every second one, 365 every 73rd.
        int salto;
    } casos[] = {
        {"one point of 1000", 400, {1000}, {0}, 1150, 368, 14, 1},
        {"all zero", 400, {0, 0, 0}, {0, 0, 0}, 115, 184, 14, 1},
        {"five points", 400, {10, 20, 30, 40, 50}, {5, 5, 5, 5, 80}, 92, 92, 14, 1},
        {"six points", 400, std::vector<double>(6, 1), std::vector<double>(6, 2), 2.3, 73.6, 14, 2},
        {"thirty points", 400, std::vector<double>(30, 1), std::vector<double>(30, 0), 1.15, 368.0 / 29,
         368.0 / 29 / 2.5, 6},
        {"a year of days", 800, std::vector<double>(365, 3), std::vector<double>(365, 1), 3.45, 768.0 / 364,
         768.0 / 364 / 2.5, 73},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const PlanoDosSeries plano(QSizeF(c.ancho, 180), c.a, c.b);
        EXPECT_DOUBLE_EQ(plano.escala(), c.escala);
        EXPECT_DOUBLE_EQ(plano.paso(), c.paso);
        EXPECT_DOUBLE_EQ(plano.anchoBarra(), c.barra);
        EXPECT_EQ(plano.saltoEtiquetas(), c.salto);
        EXPECT_DOUBLE_EQ(plano.x(0), 16);
        EXPECT_DOUBLE_EQ(plano.base(), 156);
        EXPECT_DOUBLE_EQ(plano.y(0), 156) << "zero lies on the baseline";
    }

    const PlanoDosSeries uno(QSizeF(400, 180), {1000}, {0});
    // 156 - 1000 / 1150 * 132 = 41.217..., so even the greatest value stays below the top guide at
    // 24.
    EXPECT_NEAR(uno.y(1000), 41.217391, 1e-6);
    // The guides split the 132 px into three steps of 44, counted from the top down: index 0 is
    // the top one and index 3 the baseline.
    EXPECT_DOUBLE_EQ(uno.yGuia(0), 24);
    EXPECT_DOUBLE_EQ(uno.yGuia(1), 68);
    EXPECT_DOUBLE_EQ(uno.yGuia(3), 156);
    // Each bar keeps 1 px away from its point's x: with a width of 14 the first series spans 1 to
    // 15 and the second 17 to 31. A zero value gives a rectangle of no height on the baseline.
    EXPECT_EQ(uno.barraA(0, 1000), QRectF(QPointF(1, uno.y(1000)), QPointF(15, 156))) << "left of x = 16";
    EXPECT_EQ(uno.barraB(0, 0), QRectF(QPointF(17, 156), QPointF(31, 156)));
}

// The index is (x - 16) / step rounded, then clamped to 0 and n - 1. At 153.9 the quotient is just
// under 1.5 and gives 1; at 900 it is about 9.6 and is clamped to 4. Without points there is no
// index to clamp to, hence the empty optional.
TEST(PlanoDosSeriesTest, PressedPointIsTheNearestStepKeptInsideTheSeries) {
    const struct {
        double x;
        double ancho;
        int n;
        std::optional<int> indice;
    } casos[] = {
        {154, 400, 5, 2}, // 138 / 92 = 1.5: halves away from zero
        {153.9, 400, 5, 1}, {16, 400, 5, 0},  {-40, 400, 5, 0},          {384, 400, 5, 4},
        {900, 400, 5, 4},   {200, 400, 1, 0}, {0, 400, 0, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(PlanoDosSeries::indiceEn(c.x, c.ancho, c.n), c.indice);
    }
}

// The plot painted on a black 400 x 180 canvas.
QImage pintado(const DatosDosSeries& datos, bool barras, std::optional<int> seleccion) {
    QImage img(400, 180, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    pintarDosSeries(p, QSizeF(400, 180), datos, barras, seleccion);
    // Painting is ended explicitly so that the image is finished before it is handed back.
    p.end();
    return img;
}

// Blue is left out on purpose of the comparison: it is enough that green is bright and 40 above
// red. White, grey and black fail here and in the red twin below, so guides and marker cannot pass
// for a series.
bool verdoso(QRgb c) {
    return qGreen(c) > 80 && qGreen(c) > qRed(c) + 40;
}
bool rojizo(QRgb c) {
    return qRed(c) > 80 && qRed(c) > qGreen(c) + 40;
}

TEST(PlanoDosSeriesTest, PaintedPixelsFollowTheGeometry) {
    const DatosDosSeries uno{{1000}, {500}, {QStringLiteral("5 mar")}};
    const PlanoDosSeries plano(QSizeF(400, 180), uno.a, uno.b);

    // Bars: green left of x = 16 up to the income's height, red right of it up to the expense's.
    const QImage barras = pintado(uno, true, std::nullopt);
    EXPECT_TRUE(verdoso(barras.pixel(8, 100)));
    // The bar's top edge falls inside pixel row 41, so the probe goes to row 44 to stay clear of
    // the antialiased edge; the one after it looks at row 38, above the bar.
    EXPECT_TRUE(verdoso(barras.pixel(8, static_cast<int>(std::ceil(plano.y(1000))) + 2)));
    EXPECT_FALSE(verdoso(barras.pixel(8, static_cast<int>(plano.y(1000)) - 3))) << "nothing above the bar";
    EXPECT_TRUE(rojizo(barras.pixel(24, 140)));
    EXPECT_FALSE(rojizo(barras.pixel(24, static_cast<int>(plano.y(500)) - 3)));
    // Row 100 lies between the guides at 68 and 112, so no faint line can tint this pixel.
    EXPECT_EQ(barras.pixel(200, 100), qRgb(0, 0, 0)) << "the plot's middle is empty";

    // Lines with one point draw no line but the point itself, one disc per series at x = 16; the guide lines
    // are faint white across the plot.
    const QImage lineas = pintado(uno, false, std::nullopt);
    EXPECT_FALSE(verdoso(lineas.pixel(8, 100)));
    EXPECT_TRUE(verdoso(lineas.pixel(16, static_cast<int>(std::lround(plano.y(1000)))))) << "the income's point";
    EXPECT_TRUE(rojizo(lineas.pixel(16, static_cast<int>(std::lround(plano.y(500)))))) << "the expense's point";
    const QRgb guia = lineas.pixel(200, 68);
    EXPECT_GT(qRed(guia), 0);
    EXPECT_LT(qRed(guia), 40);
    EXPECT_EQ(lineas.pixel(8, 68), qRgb(0, 0, 0)) << "the grid keeps 16 px of margin";

    // Two points as lines: the income line passes through the middle of its segment.
    const DatosDosSeries dos{{0, 1000}, {0, 0}, {QStringLiteral("1 mar"), QStringLiteral("2 mar")}};
    const QImage linea = pintado(dos, false, std::nullopt);
    const PlanoDosSeries plano2(QSizeF(400, 180), dos.a, dos.b);
    // x = 200 is halfway between the points at 16 and 384, and the height is the mean of 156 and
    // 41.2, row 99.
    EXPECT_TRUE(verdoso(linea.pixel(200, static_cast<int>(std::lround((plano2.y(0) + plano2.y(1000)) / 2)))));

    // The selection marker: a white vertical line and a disc on each value.
    const QImage marcada = pintado(dos, false, 1);
    // Row 100 is far below the income's disc and far above the expense's, so only the marker can
    // colour it. Red and blue nearly equal mean that it is white, not a series' colour.
    const QRgb marcador = marcada.pixel(384, 100);
    EXPECT_GT(qRed(marcador), 30);
    EXPECT_NEAR(qRed(marcador), qBlue(marcador), 4);
    EXPECT_TRUE(verdoso(marcada.pixel(384, static_cast<int>(plano2.y(1000)))));
    // The last expense is zero, so its disc is centred on the baseline; two pixels higher is still
    // inside it.
    EXPECT_TRUE(rojizo(marcada.pixel(384, 156 - 2)));
    // A selection past the end of the series draws nothing.
    EXPECT_EQ(pintado(dos, false, 7), linea);

    // The labels sit under the baseline.
    bool etiqueta = false;
    // Any pixel brighter than the limit allowed for a guide counts as text, so the check does not
    // depend on the font's exact shapes.
    for (int x = 0; x < 60 && !etiqueta; ++x) {
        for (int y = 164; y < 180; ++y) {
            etiqueta = etiqueta || qRed(lineas.pixel(x, y)) > 40;
        }
    }
    EXPECT_TRUE(etiqueta);

    // Nothing at all without points.
    EXPECT_EQ(pintado({}, false, 0), pintado({}, true, std::nullopt));
    // The reference must have the same size and format as the painted image, since QImage's
    // equality compares those too.
    QImage negro(400, 180, QImage::Format_ARGB32_Premultiplied);
    negro.fill(Qt::black);
    EXPECT_EQ(pintado({}, false, 0), negro);
}

TEST(GraficaDosSeriesTest, PressAndDragSelectKeepAcrossSeriesAndHideBeyondAShorterOne) {
    QWidget ventana;
    ventana.resize(420, 200);
    auto* g = new GraficaDosSeries(&ventana);
    g->setGeometry(0, 0, 400, 180);
    ventana.show();
    QSignalSpy cambios(g, &GraficaDosSeries::seleccionCambiada);
    // 154 is the tie between the second and third points of five on a 400 px plot, so the same
    // press selects index 2 once there is data.
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(154, 90));
    EXPECT_FALSE(g->seleccionado()) << "no points, nothing happens";

    g->setDatos({{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {}});
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(154, 90));
    EXPECT_EQ(g->seleccionado(), 2);
    QTest::mouseMove(g, QPoint(-30, 120));
    EXPECT_EQ(g->seleccionado(), 0) << "dragged past the left end";
    QTest::mouseMove(g, QPoint(399, 40));
    EXPECT_EQ(g->seleccionado(), 4) << "dragged past the right end";
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(399, 40));
    EXPECT_EQ(g->seleccionado(), 4) << "it stays after the release";
    QTest::mouseMove(g, QPoint(16, 40));
    EXPECT_EQ(g->seleccionado(), 4) << "a move without a press selects nothing";
    // One signal for each real change: to 2, to 0 and to 4. The press without points, the release
    // and the free move add none.
    EXPECT_EQ(cambios.count(), 3);

    // The selection is an index that setDatos leaves alone; seleccionVisible() is empty while the
    // series is too short for it, and index 4 shows again once six points arrive.
    g->setDatos({{1, 2, 3}, {1, 1, 1}, {}});
    EXPECT_EQ(g->seleccionado(), 4);
    EXPECT_FALSE(g->seleccionVisible()) << "beyond the shorter series";
    g->setDatos({{1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1}, {}});
    EXPECT_EQ(g->seleccionVisible(), 4);
    g->setBarras(true);
    EXPECT_TRUE(g->barras());
    EXPECT_EQ(g->seleccionVisible(), 4) << "the mode keeps the selection";
}

TEST(BarraProporcionTest, FillIsTheShareKeptWithinTheBar) {
    // NaN needs its own case because it fails every comparison, so a plain clamp would let it
    // through to the width.
    const struct {
        double fraccion;
        double ancho;
    } casos[] = {{0, 0}, {0.25, 50}, {1, 200}, {1.7, 200}, {-0.3, 0}, {std::nan(""), 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fraccion);
        EXPECT_DOUBLE_EQ(BarraProporcion::relleno(c.fraccion, 200).width(), c.ancho);
    }
    QWidget ventana;
    auto* barra = new BarraProporcion(theme::color(theme::Rol::exito), &ventana);
    barra->setGeometry(0, 0, 200, BarraProporcion::kAlto);
    barra->setFraccion(0.5);
    // Half of 200 px is filled, up to x = 100, so the two probes sit in the middle of the filled
    // and of the empty half.
    const QImage img = barra->grab().toImage();
    EXPECT_TRUE(verdoso(img.pixel(50, 4)));
    EXPECT_FALSE(verdoso(img.pixel(150, 4)));
}

} // namespace
} // namespace korvel::ui::charts
