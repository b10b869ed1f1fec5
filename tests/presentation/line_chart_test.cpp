// The chart kit: its geometry alone, and the painted line chart against that geometry, with real presses,
// holds and drags.

#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/charts/chart_geometry.h"
#include "app/presentation/widgets/charts/line_chart.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

namespace charts = korvel::ui::charts;
using korvel::test::waitUntil;

namespace {

// The top value is the largest value plus 15 percent: 10000 * 1.15 = 11500. An empty list and an
// all-zero list both fall back to 100, so later divisions by the top have a usable range.
TEST(ChartGeometryTest, TopValueScaleAndPointPositions) {
    EXPECT_DOUBLE_EQ(charts::valorTope({100, 10000, 50}), 11500);
    EXPECT_DOUBLE_EQ(charts::valorTope({0, 0}), 100);
    EXPECT_DOUBLE_EQ(charts::valorTope({}), 100);

    const QSizeF tam(424, 200); // plot box 12..412 x 24..184
    // Points are spread evenly over the box width, 400 / 2 = 200 apart, and heights run up from
    // the bottom edge: 50 of 100 is half of 160, so y = 184 - 80 = 104.
    const auto puntos = charts::posicionesPuntos({0, 50, 100}, tam, 100);
    ASSERT_EQ(puntos.size(), 3u);
    EXPECT_EQ(puntos[0], QPointF(12, 184));
    EXPECT_EQ(puntos[1], QPointF(212, 104));
    EXPECT_EQ(puntos[2], QPointF(412, 24));
    // One point alone stands at the centre.
    EXPECT_EQ(charts::posicionesPuntos({10}, tam, 20)[0], QPointF(212, 104));

    // The pixel range is given bottom first because y grows downwards. 100 of 200 lands halfway
    // between 184 and 24, at 104, and aValor must undo aPixel exactly.
    const charts::EscalaLineal escala(0, 200, 184, 24);
    EXPECT_DOUBLE_EQ(escala.aPixel(100), 104);
    EXPECT_DOUBLE_EQ(escala.aValor(104), 100);
}

TEST(ChartGeometryTest, GuideLinesAndTheirLabels) {
    const QSizeF tam(300, 200);
    // Guide i of n stands i/n of the way up the 160-pixel box: 184 - 160 * 1/4 = 144 for the
    // lowest one.
    EXPECT_DOUBLE_EQ(charts::yGuia(1, 4, tam), 184 - 40);
    EXPECT_DOUBLE_EQ(charts::yGuia(2, 4, tam), 104);
    EXPECT_DOUBLE_EQ(charts::yGuia(3, 4, tam), 64);
    // A label is the top value's share in thousands with one decimal: 11500 / 4 = 2875 gives 2.9k.
    // With the fallback top of 100 the share is 25, which rounds to 0.0k.
    EXPECT_EQ(charts::etiquetaGuia(1, 4, 11500), QStringLiteral("$2.9k"));
    EXPECT_EQ(charts::etiquetaGuia(2, 4, 11500), QStringLiteral("$5.8k"));
    EXPECT_EQ(charts::etiquetaGuia(3, 4, 11500), QStringLiteral("$8.6k"));
    EXPECT_EQ(charts::etiquetaGuia(1, 4, 100), QStringLiteral("$0.0k"));
}

TEST(ChartGeometryTest, NearestPointTakesTheEarlierOnATie) {
    // The midpoints are 62 and 162. Exactly on them the lower index wins, so 162 gives 1 and
    // 162.01 gives 2; positions beyond either end go to the end point.
    const std::vector<QPointF> puntos{{12, 0}, {112, 0}, {212, 0}};
    const struct {
        double x;
        int indice;
    } casos[] = {{-50, 0}, {12, 0}, {61, 0}, {62, 0}, {63, 1}, {162, 1}, {162.01, 2}, {900, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(charts::puntoMasCercano(puntos, c.x), c.indice);
    }
    EXPECT_FALSE(charts::puntoMasCercano({}, 5));
}

TEST(ChartGeometryTest, TooltipStaysInsideTheChart) {
    // The box is 140 wide, so centring puts its left edge 70 before the point, and its top is 70
    // above it. At x = 390 that would be 320; it is held to 256, leaving a 4-pixel margin on the
    // right.
    const struct {
        QPointF punto;
        QPointF esquina;
    } casos[] = {
        {{200, 150}, {130, 80}}, // centred above the point
        {{20, 150}, {4, 80}},    // held off the left edge
        {{390, 150}, {256, 80}}, // W - 144 near the right edge
        {{200, 30}, {130, 4}},   // held off the top
    };
    for (const auto& c : casos) {
        const QRectF caja = charts::cajaTooltip(c.punto, 400, 52);
        EXPECT_EQ(caja.topLeft(), c.esquina);
        EXPECT_EQ(caja.width(), 140);
    }
}

TEST(ChartGeometryTest, CurveIsFlatAtEveryPointAndTheAreaClosesOnTheBaseline) {
    const std::vector<QPointF> puntos{{0, 100}, {100, 0}, {200, 50}};
    const QPainterPath curva = charts::curvaSuave(puntos);
    // QPainterPath keeps one element for the start and three for each cubic (two controls, then
    // the end point), so the indexes below depend on that layout.
    ASSERT_EQ(curva.elementCount(), 1 + 2 * 3);
    // Each cubic: controls at the midpoint's x, the first at the earlier point's height, the second at the later's.
    EXPECT_EQ(QPointF(curva.elementAt(1)), QPointF(50, 100));
    EXPECT_EQ(QPointF(curva.elementAt(2)), QPointF(50, 0));
    EXPECT_EQ(QPointF(curva.elementAt(3)), QPointF(100, 0));
    EXPECT_EQ(QPointF(curva.elementAt(4)), QPointF(150, 0));
    EXPECT_EQ(QPointF(curva.elementAt(5)), QPointF(150, 50));
    // Both controls share the height of their nearest point, which makes the tangent horizontal
    // there and the angle zero at the ends.
    EXPECT_NEAR(curva.angleAtPercent(0), 0, 1e-9);
    EXPECT_NEAR(curva.angleAtPercent(1), 0, 1e-9);
    const QPainterPath area = charts::areaBajoCurva(puntos, 120);
    // At x = 100 the curve is at y = 0 and the baseline at 120, so 110 falls inside the fill and
    // 130 below it.
    EXPECT_TRUE(area.contains(QPointF(100, 110)));
    EXPECT_FALSE(area.contains(QPointF(100, 130)));
}

QImage pintada(charts::LineChart& grafica) {
    QImage imagen(grafica.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the chart does not paint its own background, so the
    // white fill is what makes background checks meaningful.
    imagen.fill(Qt::white);
    grafica.render(&imagen, QPoint(), QRegion(), QWidget::RenderFlags()); // the chart alone, no window background
    return imagen;
}

// Each channel may differ by up to 39, which leaves room for antialiased edges. Alpha is not
// compared.
bool pareceColor(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST(LineChartTest, PaintsTheLineThroughTheKitsPointPositions) {
    charts::LineChart grafica;
    grafica.resize(400, 200);
    const QColor azul = korvel::theme::color(korvel::theme::Rol::info);
    grafica.setColor(azul);
    grafica.setSerie({120.50, 0.01, 300, 300, 45});
    // 345 is 300 * 1.15. At this width the five points stand 94 pixels apart, from 12 to 388.
    const auto esperadas = charts::posicionesPuntos(grafica.valores(), QSizeF(400, 200), 345);
    EXPECT_DOUBLE_EQ(grafica.tope(), 345);
    ASSERT_EQ(grafica.posiciones(), esperadas);
    const QImage imagen = pintada(grafica);
    for (const QPointF& p : esperadas) {
        SCOPED_TRACE(p.x());
        EXPECT_TRUE(pareceColor(imagen.pixelColor(p.toPoint()), azul));
    }
    // Above the curve and outside the guides the chart leaves the background alone.
    EXPECT_EQ(imagen.pixelColor(200, 5), QColor(Qt::white));

    // All zeros: a flat line on the baseline.
    grafica.setSerie({0, 0, 0});
    // The fallback top keeps zero values on the bottom edge, y = 184, and x = 200 is the middle of
    // the three points.
    EXPECT_DOUBLE_EQ(grafica.tope(), 100);
    const QImage plana = pintada(grafica);
    EXPECT_TRUE(pareceColor(plana.pixelColor(200, 184), azul));
}

TEST(LineChartTest, PressAndHoldSelectsTheNearestPointUntilReleased) {
    charts::LineChart grafica;
    grafica.resize(424, 200);
    grafica.setEtiquetas([](int i) { return std::pair{QStringLiteral("punto %1").arg(i), QStringLiteral("$1.00")}; });
    grafica.setSerie({1, 2, 3}); // x at 12, 212, 412
    grafica.show();
    QSignalSpy cambios(&grafica, &charts::LineChart::seleccionCambiada);

    // 300 is 88 pixels from the point at 212 and 112 from the one at 412, so index 1 is expected.
    // The press alone must not select; the selection comes after the hold time, which the wait
    // below allows for.
    QTest::mousePress(&grafica, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_FALSE(grafica.seleccionado());
    ASSERT_TRUE(waitUntil([&] { return grafica.seleccionado().has_value(); }, 5000));
    EXPECT_EQ(grafica.seleccionado(), 1);
    const QImage conMarcador = pintada(grafica);
    EXPECT_TRUE(pareceColor(conMarcador.pixelColor(grafica.posiciones()[1].toPoint()),
                            korvel::theme::color(korvel::theme::Rol::textoInverso))); // the white centre disc
    EXPECT_TRUE(pareceColor(conMarcador.pixelColor(grafica.posiciones()[1].toPoint() + QPoint(4, 0)),
                            grafica.color())); // inside the coloured disc
    // The hold follows the finger; halfway between two points the earlier one stays.
    QTest::mouseMove(&grafica, QPoint(312, 100));
    EXPECT_EQ(grafica.seleccionado(), 1);
    // 312 is the exact midpoint of 212 and 412, so one more pixel is enough to move the selection
    // on.
    QTest::mouseMove(&grafica, QPoint(313, 100));
    EXPECT_EQ(grafica.seleccionado(), 2);
    ASSERT_TRUE(grafica.cajaTooltipActual());
    // Centred on x = 412 the box would start at 342; the right-hand limit holds it at 280.
    EXPECT_EQ(grafica.cajaTooltipActual()->left(), 424 - 144);
    QTest::mouseRelease(&grafica, Qt::LeftButton, {}, QPoint(313, 100));
    EXPECT_FALSE(grafica.seleccionado());
    EXPECT_FALSE(grafica.posicionToque());
    // The three signals are selecting 1, moving to 2 and clearing on release. The move to 312
    // keeps the index and emits nothing.
    EXPECT_EQ(cambios.count(), 3);
}

TEST(LineChartTest, ASidewaysDragSelectsAtOnceAndANewSeriesClearsIt) {
    charts::LineChart grafica;
    grafica.resize(424, 200);
    grafica.setSerie({1, 2, 3});
    grafica.show();
    QTest::mousePress(&grafica, Qt::LeftButton, {}, QPoint(20, 100));
    // The drag threshold is a platform setting, so the step is derived from it: one pixel more
    // than the distance at which a drag starts.
    const int paso = QGuiApplication::styleHints()->startDragDistance() + 1;
    QTest::mouseMove(&grafica, QPoint(20 + paso, 100));
    ASSERT_TRUE(grafica.seleccionado());
    EXPECT_EQ(grafica.seleccionado(), 0);
    // Once a selection is active, the 40 pixels of vertical travel do not end it.
    QTest::mouseMove(&grafica, QPoint(220, 140));
    EXPECT_EQ(grafica.seleccionado(), 1);
    // The selection is dropped even though the values match, so setSerie must not skip its reset
    // when the contents are equal.
    grafica.setSerie({1, 2, 3}); // equal contents, another list
    EXPECT_FALSE(grafica.seleccionado());
    EXPECT_FALSE(grafica.posicionToque());
    QTest::mouseRelease(&grafica, Qt::LeftButton, {}, QPoint(220, 140));

    // A single point: a touch anywhere selects it.
    grafica.setSerie({5});
    // The point stands at x = 212, far from the touch, and this drag goes left, so both directions
    // have to count.
    QTest::mousePress(&grafica, Qt::LeftButton, {}, QPoint(400, 20));
    QTest::mouseMove(&grafica, QPoint(400 - paso, 20));
    EXPECT_EQ(grafica.seleccionado(), 0);
    QTest::mouseRelease(&grafica, Qt::LeftButton, {}, QPoint(400 - paso, 20));
}

} // namespace
