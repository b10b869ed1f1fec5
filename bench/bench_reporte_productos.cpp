// The product report's hot paths. Goals: one keystroke in the category and product filter over 20,000 products
// (search, lists rebuilt in the two-pane layout) under 16 ms; a 500-row settlement PDF composed under 1 s (on
// the worker, so the screen's thread only waits for it).

#include "app/data/services/reporte_pdf_service.h"
#include "app/presentation/screens/reportes/selector_filtro_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

// Times two unrelated paths of the product report: a text change in the filter widget's search
// field, and the composing of a settlement PDF. This helper appends 50 categories and 20,000
// products to the caller's vectors for the first; the second fills its own 500 rows and needs no
// widget. Both prepare their data once and reuse it in every iteration.
static void catalogo(std::vector<korvel::domain::Categoria>& categorias,
                     std::vector<korvel::domain::Producto>& productos) {
    const char* nombres[] = {"Taco al pastor", "Gringa", "Agua fresca", "Refresco", "Flan", "Suadero", "Tamal"};
    for (int c = 0; c < 50; ++c) {
        korvel::domain::Categoria cat;
        cat.idCategoria = QStringLiteral("cat-%1").arg(c);
        cat.nombre = QStringLiteral("Categoría %1").arg(c);
        categorias.push_back(cat);
    }
    for (int i = 0; i < 20000; ++i) {
        korvel::domain::Producto p;
        p.id = QStringLiteral("prod-%1").arg(i);
        // The ids must match those built in the loop above; i % 50 puts 400 products in each
        // category.
        p.idCategoria = QStringLiteral("cat-%1").arg(i % 50);
        // 7 and 50 share no factor, so every category gets all seven names. The number keeps names
        // distinct: product 7 is "Taco al pastor 7".
        p.nombre = QString::fromUtf8(nombres[i % 7]) + QStringLiteral(" %1").arg(i);
        p.precioBase = 10.50 + i % 100;
        productos.push_back(p);
    }
}

static void BM_TeclaEnFiltroDe20000Productos(benchmark::State& state) {
    std::vector<korvel::domain::Categoria> categorias;
    std::vector<korvel::domain::Producto> productos;
    catalogo(categorias, productos);
    korvel::ui::SelectorFiltroProductosWidget w;
    w.setCatalogo(categorias, productos);
    w.setSeleccion({QStringLiteral("cat-0")}, {});
    w.resize(680, 500);
    w.show();
    // Handles the events of the first show before timing, so the first keystroke does not pay for
    // them.
    QCoreApplication::processEvents();
    bool corta = false;
    for (auto _ : state) {
        // The field signals a change only when its text differs, so the two words must alternate;
        // setting the same one again would measure almost nothing.
        w.busqueda()->setText(corta ? QStringLiteral("tac") : QStringLiteral("taco"));
        corta = !corta;
    }
}
BENCHMARK(BM_TeclaEnFiltroDe20000Productos)->Unit(benchmark::kMillisecond);

static void BM_PdfLiquidacionDe500Filas(benchmark::State& state) {
    korvel::data::ReportePdfDatos d;
    d.inicio = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    d.fin = QDateTime(QDate(2026, 12, 19), QTime(23, 59, 59));
    // Taken from the period's end instead of the clock, so every run composes the same input.
    d.generado = d.fin;
    d.porcentaje = 40;
    korvel::domain::SocioNegocio s;
    s.nombre = QStringLiteral("Aguas Frescas Doña Ñeli");
    d.socio = s;
    for (int i = 0; i < 500; ++i) {
        korvel::domain::ReporteProductoItem f;
        f.nombreProducto = QStringLiteral("Producto número %1").arg(i);
        f.nombreCategoria = QStringLiteral("Bebidas");
        f.cantidadTotal = 1 + i % 7;
        f.precioPromedio = 10.50;
        // Keeps the row consistent with its quantity: row 3 has 4 units at 10.50, which makes 42.
        f.totalGenerado = f.cantidadTotal * 10.50;
        d.filas.push_back(f);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(korvel::data::ReportePdfService::componer(d));
    }
}
BENCHMARK(BM_PdfLiquidacionDe500Filas)->Unit(benchmark::kMillisecond);
