// The console controls' hot paths. Goals: the donut with 300 slices painted under 2 ms; a year of the week
// picker's lists (twelve months) built under 2 ms.

#include "app/presentation/screens/erp/widgets/erp_donut_chart.h"
#include "app/presentation/screens/erp/widgets/reglas_periodo.h"
#include "app/presentation/widgets/charts/ring_geometry.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {

std::vector<korvel::ui::charts::SegmentoAnillo> segmentos(int n) {
    std::vector<korvel::ui::charts::SegmentoAnillo> s;
    for (int i = 0; i < n; ++i) {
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
    QImage img(175, 175, QImage::Format_ARGB32_Premultiplied);
    const QColor pista = QColor::fromRgb(0x334155);
    for (auto _ : state) {
        img.fill(Qt::transparent);
        QPainter p(&img);
        korvel::ui::charts::pintarAnillo(p, QSizeF(175, 175), s, total, 1.0, pista);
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
        c.color = QStringLiteral("#%1").arg((i * 7919) % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        categorias.push_back(c);
        montos.emplace_back(c.idCategoriaErp, 10.50 + (i * 37) % 250);
    }
    auto* dona =
        korvel::ui::erp::ErpDonutChart::fromCategorias(categorias, QStringLiteral("Total Egresos"), montos, 40000);
    dona->animacion().setProgreso(1.0);
    for (auto _ : state) {
        dona->setDatos(40000, QStringLiteral("Total Egresos"),
                       korvel::ui::erp::ErpDonutChart::segmentosDe(categorias, montos));
        benchmark::DoNotOptimize(dona->grab());
    }
    delete dona;
}
BENCHMARK(BM_ErpDonutChartDe300Categorias)->Unit(benchmark::kMillisecond);

void BM_SemanasDeUnAnio(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t filas = 0;
        for (int m = 1; m <= 12; ++m) {
            const auto semanas = korvel::ui::erp::calcularSemanasDelMes(QDate(2026, m, 1));
            for (const auto& s : semanas) {
                filas += static_cast<std::size_t>(korvel::ui::erp::rangoSemana(s).size());
            }
        }
        benchmark::DoNotOptimize(filas);
    }
}
BENCHMARK(BM_SemanasDeUnAnio)->Unit(benchmark::kMillisecond);

} // namespace
