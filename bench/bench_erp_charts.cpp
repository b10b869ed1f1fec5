// The console controls' hot paths. Goals: the donut with 300 slices painted under 2 ms; a year of the week
// picker's lists (twelve months) built under 2 ms.
// The dashboard: a tab rebuilt after one new entry, over 50,000 entries and 300 categories, under 16 ms of
// GUI-thread work (the ledger taking the entry in, its figures worked out again, the tab's rows rebuilt).

#include "app/presentation/screens/erp/widgets/erp_donut_chart.h"
#include "app/presentation/screens/erp/widgets/reglas_periodo.h"
#include "app/presentation/widgets/charts/ring_geometry.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <chrono>

#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"
#include "tests/support/libro_erp_en_memoria.h"

namespace {

// Times four pieces of the console: the bare ring painter on an image, the whole donut widget, the
// week lists of a year, and a dashboard tab rebuilt after a new entry. The first three run
// entirely on the calling thread with data derived from indexes. The last one goes through the
// provider's change signal, whose slots start a stopwatch, rebuild the tab and release the waiting
// loop, in that order.
std::vector<korvel::ui::charts::SegmentoAnillo> segmentos(int n) {
    std::vector<korvel::ui::charts::SegmentoAnillo> s;
    for (int i = 0; i < n; ++i) {
        // Amounts run from 10.50 to 259.50, so no segment is empty. The hue moves 23 degrees per
        // step: index 10 gives 130.50 and hue 230.
        s.push_back({10.50 + (i * 37) % 250, QColor::fromHsv((i * 23) % 360, 200, 230)});
    }
    return s;
}

void BM_DonaDe300SegmentosPintada(benchmark::State& state) {
    const auto s = segmentos(300);
    double total = 0;
    for (const auto& x : s) {
        total += x.monto;
    }
    // Premultiplied ARGB is a format Qt's raster engine paints to directly, and one image serves
    // all the passes.
    QImage img(175, 175, QImage::Format_ARGB32_Premultiplied);
    const QColor pista = QColor::fromRgb(0x334155);
    for (auto _ : state) {
        // Clearing is part of the measured time. Without it, translucent edge pixels would build
        // up from one pass to the next.
        img.fill(Qt::transparent);
        QPainter p(&img);
        korvel::ui::charts::pintarAnillo(p, QSizeF(175, 175), s, total, 1.0, pista);
        // The painter is ended before the pixels are read, so the drawing is finished by then.
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DonaDe300SegmentosPintada)->Unit(benchmark::kMillisecond);

// The whole control: segments from 300 categories, then the widget grabbed.
void BM_ErpDonutChartDe300Categorias(benchmark::State& state) {
    std::vector<korvel::domain::ErpCategoria> categorias;
    std::vector<std::pair<QString, double>> montos;
    for (int i = 0; i < 300; ++i) {
        korvel::domain::ErpCategoria c;
        c.idCategoriaErp = QStringLiteral("cat-%1").arg(i);
        // Padding to six hex digits keeps the colour well formed: index 1 gives 7919, which is
        // 1eef, written as #001eef.
        c.color = QStringLiteral("#%1").arg((i * 7919) % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        categorias.push_back(c);
        montos.emplace_back(c.idCategoriaErp, 10.50 + (i * 37) % 250);
    }
    auto* dona =
        korvel::ui::erp::ErpDonutChart::fromCategorias(categorias, QStringLiteral("Total Egresos"), montos, 40000);
    dona->animacion().setProgreso(1.0);
    for (auto _ : state) {
        // The segments are derived again from the categories inside the loop, so that step is
        // timed together with the painting. The grab renders at once, with no window shown and no
        // event loop.
        dona->setDatos(40000, QStringLiteral("Total Egresos"),
                       korvel::ui::erp::ErpDonutChart::segmentosDe(categorias, montos));
        benchmark::DoNotOptimize(dona->grab());
    }
    // The widget was created without a parent here, so this function has to delete it.
    delete dona;
}
BENCHMARK(BM_ErpDonutChartDe300Categorias)->Unit(benchmark::kMillisecond);

void BM_SemanasDeUnAnio(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t filas = 0;
        for (int m = 1; m <= 12; ++m) {
            const auto semanas = korvel::ui::erp::calcularSemanasDelMes(QDate(2026, m, 1));
            for (const auto& s : semanas) {
                // Adding up the list lengths makes the pass depend on every week's list, so the
                // work cannot be optimised away.
                filas += static_cast<std::size_t>(korvel::ui::erp::rangoSemana(s).size());
            }
        }
        benchmark::DoNotOptimize(filas);
    }
}
BENCHMARK(BM_SemanasDeUnAnio)->Unit(benchmark::kMillisecond);

// One new expense registered and the tab rebuilt: the whole round (the in-memory repository's write on the
// worker included), and in "pestana_ms" the part from the ledger's notice to the rebuilt tab.
void BM_PestanaDashboardTrasUnaEntrada(benchmark::State& state) {
    auto libro = std::make_shared<korvel::test::LibroEnMemoria>();
    // The entries are 30 seconds apart and cover about 17.4 days, so starting 20 days back leaves
    // them all in the past and older than those registered in the loop.
    const QDateTime inicio = QDateTime::currentDateTime().addDays(-20);
    for (int i = 0; i < 300; ++i) {
        korvel::domain::ErpCategoria c;
        c.idCategoriaErp = QStringLiteral("cat-%1").arg(i);
        c.nombre = QStringLiteral("Categoría %1").arg(i);
        c.tipo = i % 3 == 0 ? QStringLiteral("ingreso") : QStringLiteral("gasto");
        c.color = QStringLiteral("#%1").arg((i * 7919) % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        libro->categorias.push_back(c);
    }
    for (int i = 0; i < 50000; ++i) {
        korvel::domain::ErpTransaccion t;
        t.idTransaccion = QStringLiteral("t-%1").arg(i);
        t.tipo = i % 3 == 0 ? QStringLiteral("ingreso") : QStringLiteral("gasto");
        // Since 300 is a multiple of 3, an entry's type agrees with its category's: entry 301 is
        // an expense and falls in cat-1, also an expense.
        t.idCategoriaErp = QStringLiteral("cat-%1").arg(i % 300);
        t.monto = 10.50 + (i % 97);
        t.fecha = inicio.addSecs(i * 30);
        // One entry in fifty has a grouping concept, 1,000 in all, spread over seven names: entry
        // 50 gets "Hielo 1" and entry 100 "Hielo 2".
        t.conceptoAgrupacion = i % 50 == 0 ? std::optional(QStringLiteral("Hielo %1").arg(i % 7)) : std::nullopt;
        libro->transacciones.push_back(t);
    }
    korvel::ui::ErpProvider erp(libro);
    auto carga = erp.cargarDatos(QStringLiteral("n1"));
    while (!carga.isFinished()) {
        QCoreApplication::processEvents();
    }
    korvel::ui::erp::DashboardTabContent tab(QStringLiteral("gasto"), &erp);
    tab.resize(720, 900);
    std::chrono::steady_clock::time_point desde;
    bool hecho = false;
    // Qt calls slots in the order they were connected, and these three depend on it: take the
    // time, rebuild the tab, raise the flag. They are connected after the initial load, so its
    // notices do not reach them.
    QObject::connect(&erp, &korvel::ui::ErpProvider::changed, &tab, [&] { desde = std::chrono::steady_clock::now(); });
    QObject::connect(&erp, &korvel::ui::ErpProvider::changed, &tab, &korvel::ui::erp::DashboardTabContent::refrescar);
    QObject::connect(&erp, &korvel::ui::ErpProvider::changed, &tab, [&] { hecho = true; });
    int n = 0;
    double pestana = 0;
    for (auto _ : state) {
        korvel::domain::ErpTransaccion t;
        t.tipo = QStringLiteral("gasto");
        t.idCategoriaErp = QStringLiteral("cat-%1").arg(++n % 300);
        t.monto = 0.01 * n;
        t.fecha = QDateTime::currentDateTime().addSecs(-5);
        // The flag is cleared before the call. Cleared afterwards, it could wipe out a notice sent
        // during the call and leave the loop below waiting.
        hecho = false;
        auto r = erp.registrarTransaccion(t);
        // Waits for the flag and not for the returned future, because the round ends when the tab
        // has been rebuilt.
        while (!hecho) {
            QCoreApplication::processEvents();
        }
        pestana += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde).count();
    }
    // The mean per pass: 30 passes adding up to 240 ms are reported as 8.
    state.counters["pestana_ms"] = benchmark::Counter(pestana / static_cast<double>(state.iterations()));
}
// The count is fixed because each pass adds an entry, so the ledger grows by just 30. Real time
// takes in the write done on the worker.
BENCHMARK(BM_PestanaDashboardTrasUnaEntrada)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
