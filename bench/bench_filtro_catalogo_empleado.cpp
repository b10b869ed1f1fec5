// The employee form's catalogue filter after a search keystroke over 3,000 products in 60 categories: the
// rows rebuilt and the visible ones painted (goal: under 16 ms).

#include "app/presentation/screens/empleados/widgets/form/filtro_catalogo_cocina_widget.h"
#include "bench/support/pantalla_expuesta.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

namespace {

using korvel::domain::Categoria;
using korvel::domain::Producto;

void BM_FiltroCatalogoTrasUnaTecla(benchmark::State& state) {
    std::vector<Categoria> categorias;
    for (int c = 0; c < 60; ++c) {
        Categoria cat;
        cat.idCategoria = QStringLiteral("cat-%1").arg(c);
        cat.nombre = QStringLiteral("Categoría %1").arg(c);
        categorias.push_back(cat);
    }
    const char* nombres[] = {"Taco de pastor", "Quesadilla", "Agua de horchata", "Pozole", "Flan napolitano"};
    std::vector<Producto> productos;
    for (int i = 0; i < 3000; ++i) {
        Producto p;
        p.id = QStringLiteral("p-%1").arg(i);
        // Since 60 is a multiple of 5, all 50 products of a category share one base name: category
        // 0 holds only tacos. Ignoring case, "tac" occurs in one base name, so its matches sit in
        // 12 of the 60 categories.
        p.nombre = QStringLiteral("%1 %2").arg(QString::fromUtf8(nombres[i % 5])).arg(i);
        p.idCategoria = QStringLiteral("cat-%1").arg(i % 60);
        productos.push_back(p);
    }
    korvel::ui::FiltroCatalogoCocinaWidget filtro(nullptr, nullptr, [](const korvel::ui::ValorFiltroCatalogo&) {});
    filtro.setCatalogo(categorias, productos);
    filtro.resize(700, 900);
    korvel::bench::exponer(filtro);
    const QString textos[] = {QStringLiteral("t"), QStringLiteral("ta"), QStringLiteral("tac"), QStringLiteral("po")};
    int tecla = 0;
    korvel::bench::PintadasDe pintadas(filtro.lista()->viewport());
    for (auto _ : state) {
        // Consecutive texts always differ, even when "po" wraps round to "t". QLineEdit emits no
        // textChanged for an identical text, so a repeated one would trigger no filtering.
        filtro.busqueda()->setText(textos[tecla++ % 4]);
        filtro.lista()->doItemsLayout();
        // Paints before returning, where update() would wait for an event loop that does not run
        // here. A hidden widget ignores repaint(), so the filter is exposed before the loop.
        filtro.lista()->viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the catalogue filter list");
}
BENCHMARK(BM_FiltroCatalogoTrasUnaTecla)->Unit(benchmark::kMillisecond);

} // namespace
