// "Reportes y Métricas" offscreen with real clicks and holds, on both sides of 750 pixels.

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/screens/reportes/grafica_ganancias.h"
#include "app/presentation/screens/reportes/reportes_cards.h"
#include "app/presentation/screens/reportes/reportes_formato.h"
#include "app/presentation/screens/reportes/reportes_screen.h"
#include "app/presentation/widgets/charts/line_chart.h"
#include "tests/presentation/dashboard_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using korvel::test::FakeDashboardRepository;
using korvel::test::waitUntil;
using korvel::ui::DashboardProvider;
using korvel::ui::ReportesScreen;

namespace {

// Thirty daily points from 19 November to 18 December, each at 06:00 UTC, midnight at UTC−6. The
// remainder runs from 0 to 10 and makes the line jump about without randomness. The first point is
// 900 and the last is 900 + 2 × 210.5 + 29 × 15.25 = 1763.25, so the line ends above its start,
// which the colour check relies on.
std::vector<korvel::domain::PuntoGrafica> mes() {
    std::vector<korvel::domain::PuntoGrafica> puntos;
    const QDateTime inicio(QDate(2026, 11, 19), QTime(6, 0), Qt::UTC);
    for (int i = 0; i < 30; ++i) {
        puntos.push_back({inicio.addDays(i).toLocalTime(), 900.0 + (i * 137 % 11) * 210.5 + i * 15.25});
    }
    return puntos;
}

// The net income over the sales gives the average ticket: 45210.50 / 187 = 241.77. The quantities
// include a whole 3.0 and a fractional 2.5 because the two are written differently.
korvel::domain::ResumenUltimos30Dias treintaDias() {
    korvel::domain::ResumenUltimos30Dias r;
    r.ingresoNeto = 45210.50;
    r.numeroVentas = 187;
    r.topProductos = {{QStringLiteral("Taco al pastor"), 412, 9064},
                      {QStringLiteral("Agua fresca de horchata con canela, tamaño jumbo para compartir"), 96, 2880},
                      {QStringLiteral("Gringa"), 3.0, 165},
                      {QStringLiteral("Carnitas por kilo"), 2.5, 950},
                      {QStringLiteral("Flan napolitano"), 14, 630}};
    return r;
}

// Keep the object where it was built: the screen's callback holds this, so a move would leave it
// counting into the old place.
struct Pantalla {
    std::shared_ptr<FakeDashboardRepository> repo = std::make_shared<FakeDashboardRepository>();
    std::shared_ptr<DashboardProvider> dashboard = std::make_shared<DashboardProvider>(repo);
    int reportesAbiertos = 0;
    std::unique_ptr<ReportesScreen> screen;

    explicit Pantalla(int ancho, int alto = 900) {
        korvel::core::AppTheme::applyLight(*qApp);
        // The replies are set before the provider starts and the screen appears, so the first load
        // already finds them.
        repo->puntos = [](const QString&) { return mes(); };
        repo->treinta = [] { return treintaDias(); };
        dashboard->start(QStringLiteral("demo-negocio"), false, std::nullopt);
        screen = std::make_unique<ReportesScreen>(dashboard, [this](QWidget*) { ++reportesAbiertos; });
        screen->resize(ancho, alto);
        screen->show();
    }
    // Both flags can be false before anything was requested, so the summary must also have
    // arrived. A wait for a load that fails can't use this and looks at the flag and the call
    // count instead.
    bool cargada() const {
        return !dashboard->cargando30Dias() && !dashboard->cargandoGrafica() && dashboard->resumen30Dias();
    }
    // A missing name is recorded as a failure with its text, but null is still returned, so
    // callers that use the result directly rely on the name being right.
    template <class T>
    T* hijo(const QString& nombre) const {
        T* w = screen->findChild<T*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }
    // The search starts at a given card because names such as "valor" and "cantidad" repeat in
    // several of them. A missing label gives empty text, which fails the comparison instead of
    // crashing.
    QString texto(QWidget* dentro, const QString& nombre) const {
        auto* l = dentro->findChild<QLabel*>(nombre);
        return l ? l->text() : QString();
    }
};

TEST(ReportesScreenTest, LoadsOnItsFirstFrameAndLaysOutInTwoColumnsFrom750) {
    // One pixel on each side of the limit: 750 itself already gets two columns.
    for (const int ancho : {749, 750}) {
        SCOPED_TRACE(ancho);
        Pantalla p(ancho, ancho >= 750 ? 900 : 1100); // tall enough for the narrow column to show whole
        ASSERT_TRUE(waitUntil([&] { return p.cargada(); }));
        QCoreApplication::processEvents();
        // Exactly one request of each kind: showing and laying out the screen must not load twice.
        EXPECT_EQ(p.repo->treintas(), 1);
        EXPECT_EQ(p.repo->graficas(), 1);
        EXPECT_EQ(p.repo->llamadasGrafica.front().rango, QStringLiteral("1d"));
        EXPECT_EQ(p.screen->dosColumnas(), ancho >= 750);
        auto* grafica = p.hijo<QWidget>(QStringLiteral("ReportesChartCard"));
        auto* metricas = p.hijo<QWidget>(QStringLiteral("ReportesMetricsSection"));
        auto* top = p.hijo<QWidget>(QStringLiteral("ReportesTopProductsCard"));
        if (ancho >= 750) {
            EXPECT_GT(metricas->geometry().left(), grafica->geometry().right());
            EXPECT_GT(grafica->width(), metricas->width()); // 5 parts to 4
        } else {
            // In one column the order from top to bottom is chart, figures, best sellers.
            EXPECT_GT(metricas->geometry().top(), grafica->geometry().bottom());
            EXPECT_GT(top->geometry().top(), metricas->geometry().bottom());
        }
        EXPECT_EQ(p.texto(p.hijo<QWidget>(QStringLiteral("metricaIngresoNeto")), QStringLiteral("valor")),
                  QStringLiteral("$45,210.50"));
        EXPECT_EQ(p.texto(p.hijo<QWidget>(QStringLiteral("metricaVentasTotales")), QStringLiteral("valor")),
                  QStringLiteral("187 pedidos"));
        // 45210.50 / 187 = 241.767…, rounded to the cent.
        EXPECT_EQ(p.texto(p.hijo<QWidget>(QStringLiteral("metricaTicketPromedio")), QStringLiteral("valor")),
                  QStringLiteral("$241.77"));
        // A whole quantity loses its decimals and a fractional one gets two, so 3.0 reads "3" and
        // the next card's 2.5 reads "2.50".
        EXPECT_EQ(p.texto(p.hijo<QWidget>(QStringLiteral("productoTop3")), QStringLiteral("cantidad")),
                  QStringLiteral("3 unidades vendidas"));
        EXPECT_EQ(p.texto(p.hijo<QWidget>(QStringLiteral("productoTop4")), QStringLiteral("cantidad")),
                  QStringLiteral("2.50 unidades vendidas"));
        korvel::test::saveScreenshot(*p.screen, ancho >= 750 ? QStringLiteral("reportes_dos_columnas")
                                                             : QStringLiteral("reportes_una_columna"));
    }
}

TEST(ReportesScreenTest, RangeSegmentsAskTheStateHolderAndTheHoldShowsTheTooltip) {
    Pantalla p(1024);
    ASSERT_TRUE(waitUntil([&] { return p.cargada(); }));
    QTest::mouseClick(p.hijo<QPushButton>(QStringLiteral("rango_all")), Qt::LeftButton);
    // The first load was request 1, so this click must bring the count to 2. Waiting for the count
    // as well as the flag avoids stopping before the request has begun.
    ASSERT_TRUE(waitUntil([&] { return p.repo->graficas() == 2 && !p.dashboard->cargandoGrafica(); }));
    EXPECT_EQ(p.repo->llamadasGrafica.back().rango, QStringLiteral("all"));
    EXPECT_EQ(p.texto(p.screen.get(), QStringLiteral("subtitulo")), QStringLiteral("Historial completo"));
    EXPECT_TRUE(p.hijo<QPushButton>(QStringLiteral("rango_all"))->isChecked());
    // The range buttons exclude each other: checking one must release the range that was active at
    // the start.
    EXPECT_FALSE(p.hijo<QPushButton>(QStringLiteral("rango_1d"))->isChecked());
    QCoreApplication::processEvents();

    QTest::mouseClick(p.hijo<QPushButton>(QStringLiteral("rango_1m")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return p.repo->graficas() == 3 && !p.dashboard->cargandoGrafica(); }));
    // Lets the new points be laid out before their positions are read below.
    QCoreApplication::processEvents();
    auto* linea = p.hijo<korvel::ui::charts::LineChart>(QStringLiteral("graficaGanancias"));
    ASSERT_TRUE((linea)->isVisible());
    // The last value, 1763.25, is higher than the first, 900.
    EXPECT_EQ(linea->color(), korvel::theme::color(korvel::theme::Rol::info)); // the last day is above the first
    // The eleventh of the thirty points; pressing on its exact position makes the expected
    // selection certain.
    const QPoint sobre = linea->posiciones()[10].toPoint();
    // Pressed and not released, since the selection appears only while the button is held. It
    // comes after a delay, hence the longer wait.
    QTest::mousePress(linea, Qt::LeftButton, {}, sobre);
    ASSERT_TRUE(waitUntil([&] { return linea->seleccionado().has_value(); }, 5000));
    EXPECT_EQ(linea->seleccionado(), 10);
    korvel::test::saveScreenshot(*p.screen, QStringLiteral("reportes_tooltip"));
    // A refresh of the shift's figures while holding keeps the selection.
    p.dashboard->refresh();
    // The wait proves that the refresh really asked for new figures, so the selection is checked
    // after the update and not before it.
    ASSERT_TRUE(waitUntil([&] { return p.repo->resumenes() >= 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(linea->seleccionado(), 10);
    QTest::mouseRelease(linea, Qt::LeftButton, {}, sobre);
    EXPECT_FALSE(linea->seleccionado());
    // Compares just the label and the currency sign, eight characters, leaving the amount out.
    EXPECT_EQ(p.texto(p.screen.get(), QStringLiteral("totalGrafica")).left(8), QStringLiteral("Total: $"));

    QTest::mouseClick(p.hijo<QWidget>(QStringLiteral("tarjetaReporteProductos")), Qt::LeftButton);
    QTest::mouseClick(p.hijo<QToolButton>(QStringLiteral("botonReporteProductos")), Qt::LeftButton);
    // The card and the button on it each open the report once. A count of 3 would mean that a
    // click on the button also reached the card.
    EXPECT_EQ(p.reportesAbiertos, 2);
}

TEST(ReportesScreenTest, AFailedLoadWithoutSalesShowsTheErrorAndRetries) {
    Pantalla p(900);
    // Atomic because the replies read it from another thread while the test changes it.
    std::atomic<bool> falla = true;
    // Replaced before the event loop turns, so the screen's very first load is the one that fails.
    p.repo->treinta = [&]() -> korvel::domain::ResumenUltimos30Dias {
        if (falla) {
            throw std::runtime_error("No se pudo conectar con el servidor");
        }
        return {};
    };
    p.repo->puntos = [&](const QString&) -> std::vector<korvel::domain::PuntoGrafica> {
        if (falla) {
            throw std::runtime_error("Tiempo de espera agotado");
        }
        return {};
    };
    ASSERT_TRUE(waitUntil([&] { return p.repo->treintas() == 1 && !p.dashboard->cargando30Dias(); }));
    QCoreApplication::processEvents();
    auto* error = p.hijo<QWidget>(QStringLiteral("reportesError"));
    EXPECT_TRUE((error)->isVisible());
    EXPECT_EQ(p.texto(error, QStringLiteral("textoError")), QStringLiteral("No se pudo conectar con el servidor"));
    korvel::test::saveScreenshot(*p.screen, QStringLiteral("reportes_error"));

    // Changed before the click, so that the retry already finds working replies.
    falla = false;
    QTest::mouseClick(p.hijo<QPushButton>(QStringLiteral("botonReintentar")), Qt::LeftButton);
    // Retrying asks for the summary and the chart again, which brings both counts to 2.
    ASSERT_TRUE(waitUntil([&] { return p.repo->treintas() == 2 && p.cargada(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE((error)->isVisible());
    // Empty: zero sales, a zero average, no best sellers, no chart.
    EXPECT_EQ(p.texto(p.hijo<QWidget>(QStringLiteral("metricaVentasTotales")), QStringLiteral("valor")),
              QStringLiteral("0 pedidos"));
    // With no sales there is nothing to divide by, so the average must read zero.
    EXPECT_EQ(p.texto(p.hijo<QWidget>(QStringLiteral("metricaTicketPromedio")), QStringLiteral("valor")),
              QStringLiteral("$0.00"));
    EXPECT_TRUE((p.hijo<QWidget>(QStringLiteral("sinProductos")))->isVisible());
    EXPECT_TRUE((p.hijo<QWidget>(QStringLiteral("sinVentasPeriodo")))->isVisible());
    korvel::test::saveScreenshot(*p.screen, QStringLiteral("reportes_vacio"));

    // A chart failure shows inside the chart area only.
    falla = true;
    QTest::mouseClick(p.hijo<QPushButton>(QStringLiteral("rango_1w")), Qt::LeftButton);
    // Request 3 of the chart: the first load, the retry and this range.
    ASSERT_TRUE(waitUntil([&] { return p.repo->graficas() == 3 && !p.dashboard->cargandoGrafica(); }));
    QCoreApplication::processEvents();
    // The chart puts "Error: " before the message, unlike the full-page error, and the rest of the
    // page stays visible.
    EXPECT_EQ(p.texto(p.screen.get(), QStringLiteral("errorGrafica")),
              QStringLiteral("Error: Tiempo de espera agotado"));
    EXPECT_TRUE((p.hijo<QWidget>(QStringLiteral("reportesContenido")))->isVisible());
}

TEST(ReportesScreenTest, TooltipDatesFollowTheRangeOnTheSalesDaysClock) {
    const QDateTime instante(QDate(2026, 12, 19), QTime(20, 0), Qt::UTC); // 14:00 on the UTC-6 clock
    EXPECT_EQ(korvel::ui::reportes::fechaPunto(instante, QStringLiteral("1d")).left(6), QStringLiteral("19 dic"));
    // The hour is in 12-hour form; a reading in UTC would give 08:00 instead.
    EXPECT_TRUE(korvel::ui::reportes::fechaPunto(instante, QStringLiteral("1d")).contains(QStringLiteral("02:00")));
    EXPECT_TRUE(korvel::ui::reportes::fechaPunto(instante, QStringLiteral("1m")).endsWith(QStringLiteral("2026")));
    // Over the full history a tooltip names only the month and year, while "1m" above still ends
    // in the year and "1d" carries the hour.
    EXPECT_EQ(korvel::ui::reportes::fechaPunto(instante, QStringLiteral("all")), QStringLiteral("diciembre 2026"));
    EXPECT_EQ(korvel::ui::reportes::subtituloRango(QStringLiteral("1w")), QStringLiteral("Últimos 7 días"));
    // The shared rule for quantities, tested here without a screen.
    EXPECT_EQ(korvel::ui::reportes::formatCantidad(3.0), QStringLiteral("3"));
    EXPECT_EQ(korvel::ui::reportes::formatCantidad(2.5), QStringLiteral("2.50"));
}

} // namespace
