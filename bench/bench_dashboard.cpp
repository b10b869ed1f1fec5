// The sales dashboard's hot paths. Goals: the client's own 30-day count over 2,000 sale rows under 5 ms; a
// 365-point profit chart given its series and painted under 16 ms; the nearest point of one pointer move
// under 0.1 ms.

#include "app/data/repositories/dashboard/dashboard_fallbacks.h"
#include "app/presentation/widgets/charts/chart_geometry.h"
#include "app/presentation/widgets/charts/line_chart.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

using korvel::core::json::Json;

// Times the dashboard's two sales summaries, the painting of its line chart and the search for the
// point nearest the pointer. filasDeVentas makes the JSON rows for both summaries and serie the
// values for both chart benchmarks. The data is ready before each loop starts, so building it is
// not measured.
static Json filasDeVentas(int n) {
    const char* nombres[] = {"Taco al pastor", "Gringa", "Agua fresca", "Refresco", "Flan", "Suadero", "Tamal"};
    Json filas = Json::array();
    for (int i = 0; i < n; ++i) {
        Json lineas = Json::array();
        for (int j = 0; j < 3; ++j) {
            lineas.push_back({{"cantidad", 1 + (i + j) % 4},
                              {"subtotal", 22.5 * (1 + (i + j) % 4)},
                              {"productos", {{"nombre", nombres[(i * 3 + j) % 7]}}}});
        }
        // The cases repeat at 3, 5, 11 and 13 rows, which share no factor, so they overlap in
        // varied ways: row 0 is a cancelled b2c sale pending payment, row 55 is b2c and pending
        // but not cancelled.
        filas.push_back({{"total", 150.25 + i % 7},
                         {"total_pos", i % 5 == 0 ? 120.0 : 0.0},
                         {"costo_envio", i % 3 == 0 ? 30.0 : 0.0},
                         {"origen_venta", i % 5 == 0 ? "b2c" : "pos"},
                         {"estado_venta", i % 11 == 0 ? "pendiente_pago" : "Pagada"},
                         {"estado_pedido", i % 13 == 0 ? "cancelado" : "entregado"},
                         {"creado_en", "2026-12-01T18:00:00.000Z"},
                         {"detalles_venta", lineas}});
    }
    return filas;
}

static void BM_Resumen30DiasDe2000Filas(benchmark::State& state) {
    const Json filas = filasDeVentas(2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvel::data::dashboard::resumen30Dias(filas));
    }
}
BENCHMARK(BM_Resumen30DiasDe2000Filas)->Unit(benchmark::kMillisecond);

static void BM_ResumenCorteDe2000Filas(benchmark::State& state) {
    const Json filas = filasDeVentas(2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvel::data::dashboard::resumenCorte(filas));
    }
}
BENCHMARK(BM_ResumenCorteDe2000Filas)->Unit(benchmark::kMillisecond);

static std::vector<double> serie(int n) {
    std::vector<double> valores;
    for (int i = 0; i < n; ++i) {
        // A jagged line over a slow rise: point 0 is 800, point 1 is 800 + 22 * 95.5 + 3.25 =
        // 2904.25 and point 2 falls to 2812.
        valores.push_back(800 + (i * 137 % 23) * 95.5 + i * 3.25);
    }
    return valores;
}

static void BM_Grafica365PuntosFijadaYPintada(benchmark::State& state) {
    korvel::ui::charts::LineChart grafica;
    grafica.resize(1024, 200);
    QImage lienzo(grafica.size(), QImage::Format_ARGB32_Premultiplied);
    const auto valores = serie(365);
    for (auto _ : state) {
        grafica.setSerie(valores);
        // render() draws over what the image already holds, so it is cleared to start each
        // painting from the same canvas.
        lienzo.fill(Qt::white);
        grafica.render(&lienzo);
        benchmark::DoNotOptimize(lienzo.constBits());
    }
}
BENCHMARK(BM_Grafica365PuntosFijadaYPintada)->Unit(benchmark::kMillisecond);

static void BM_PuntoMasCercanoPorMovimiento(benchmark::State& state) {
    const auto puntos = korvel::ui::charts::posicionesPuntos(serie(365), QSizeF(1024, 200), 3000);
    double x = 0;
    for (auto _ : state) {
        // The pointer sweeps to the right in steps of 7.3. It passes the edge once, at about
        // 1029.3, and then starts again at 0, so a position beyond the last point is tried too.
        x = x > 1024 ? 0 : x + 7.3;
        benchmark::DoNotOptimize(korvel::ui::charts::puntoMasCercano(puntos, x));
    }
}
BENCHMARK(BM_PuntoMasCercanoPorMovimiento)->Unit(benchmark::kMicrosecond);
