// The stock report's hot paths. Goals: 20,000 products (a third with three sizes) filtered and sorted into the
// report's lines under 20 ms; a 1,000-line PDF under 2 s, built on a worker while the GUI thread keeps turning
// (its longest wait between two turns is reported as gui_max_ms).

#include "app/data/services/stock_report_pdf_service.h"
#include "app/presentation/screens/catalogo/widgets/informe_stock_lineas.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// Generates repeatable inputs and times two stages of a stock report with them. The catalogue is
// built before the timed loop and every iteration reads the same one, so building it stays out of
// the measurement. The second benchmark fills the PDF data by hand, renders it on a thread-pool
// thread and meanwhile keeps turning the event loop on its own thread. The longest turn seen over
// all iterations becomes a counter.
std::vector<korvel::domain::Producto> catalogo() {
    std::vector<korvel::domain::Producto> productos;
    productos.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
        korvel::domain::Producto p;
        p.id = QStringLiteral("prod-%1").arg(i);
        p.idCategoria = QStringLiteral("cat-%1").arg(i % 50);
        // 7919 shares no factor with 20000, so the products get 20,000 different names in
        // scrambled order (0, 7919, 15838, 3757...) and a sort by name has real work to do.
        p.nombre = QStringLiteral("Producto %1").arg((i * 7919) % 20000);
        // Runs from -5 to 54.5, so negative, zero and fractional stock all occur: i = 0 gives -5,
        // i = 1 gives 37 - 5 + 0.5 = 32.5.
        p.enStock = (i * 37) % 60 - 5 + 0.5 * (i % 2);
        p.controlarStock = i % 5 != 0;
        p.sku = QStringLiteral("SKU-%1").arg(i);
        if (i % 3 == 0) {
            for (int v = 0; v < 3; ++v) {
                korvel::domain::ProductoVariante variante;
                variante.idVariante = p.id + QStringLiteral("-%1").arg(v);
                variante.nombre = QStringLiteral("Tamaño %1").arg(v);
                variante.stock = (i + v * 13) % 20;
                p.variantes.push_back(variante);
            }
        }
        productos.push_back(std::move(p));
    }
    return productos;
}

} // namespace

static void BM_LineasDe20000Productos(benchmark::State& state) {
    const auto productos = catalogo();
    QHash<QString, QString> categorias;
    for (int c = 0; c < 50; ++c) {
        categorias.insert(QStringLiteral("cat-%1").arg(c), QStringLiteral("Categoría %1").arg(c));
    }
    korvel::ui::FiltrosInformeStock filtros;
    filtros.limite = 0;
    std::size_t lineas = 0;
    for (auto _ : state) {
        const auto l = korvel::ui::filtrarYOrdenar(productos, categorias, filtros);
        lineas = l.size();
        benchmark::DoNotOptimize(l.data());
    }
    state.counters["lineas"] = static_cast<double>(lineas);
}
BENCHMARK(BM_LineasDe20000Productos)->Unit(benchmark::kMillisecond);

static void BM_PdfDe1000LineasEnSegundoPlano(benchmark::State& state) {
    korvel::data::StockReportDatos d;
    d.orden = korvel::ui::etiquetaOrden(korvel::ui::CriterioOrdenStock::menorAMayor);
    d.negocio = QStringLiteral("Café Luna");
    d.generadoPor = QStringLiteral("Marisol Ramírez");
    d.generado = QDateTime(QDate(2026, 12, 19), QTime(18, 5));
    for (int i = 0; i < 1000; ++i) {
        // The last two flags follow the quantity i % 9: 0 sets only the last, 1 to 5 only the one
        // before it, and 6 to 8 neither.
        d.items.push_back({QStringLiteral("Producto número %1").arg(i),
                           i % 4 == 0 ? std::optional(QStringLiteral("Grande")) : std::nullopt,
                           QStringLiteral("Bebidas"), QStringLiteral("SKU-%1").arg(i), static_cast<double>(i % 9),
                           QStringLiteral("pza"), i % 9 > 0 && i % 9 <= 5, i % 9 == 0});
    }
    double peorEspera = 0;
    for (auto _ : state) {
        // The lambda owns a copy of the data, so the worker shares nothing with this thread. The
        // copy is made here before the clock starts, so it counts in the iteration's time but not
        // in gui_max_ms.
        auto futuro = QtConcurrent::run([d] { return korvel::data::StockReportPdfService::generatePdf(d); });
        QElapsedTimer vuelta;
        vuelta.start();
        while (!futuro.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            peorEspera = std::max(peorEspera, static_cast<double>(vuelta.nsecsElapsed()) / 1e6);
            vuelta.restart();
        }
        benchmark::DoNotOptimize(futuro.result().bytes.size());
    }
    state.counters["gui_max_ms"] = peorEspera;
}
// The rendering happens on another thread, so this thread's CPU time would not describe it; wall
// time does.
BENCHMARK(BM_PdfDe1000LineasEnSegundoPlano)->Unit(benchmark::kMillisecond)->UseRealTime();
