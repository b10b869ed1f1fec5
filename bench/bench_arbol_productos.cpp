// One search keystroke in the scheduled-price editor's product tree, on the GUI thread: 2,000 products in 60
// categories, the query typed into the search field, the tree's layout and a paint of what shows (goal: under
// 16 ms). Alternates two queries so every keystroke changes which cards and rows are visible.

#include "app/presentation/screens/precios_programados/arbol_seleccion_productos.h"
#include "bench/support/pantalla_expuesta.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

void BM_TeclaEnArbol(benchmark::State& state) {
    std::vector<domain::Categoria> categorias;
    std::vector<domain::Producto> productos;
    for (int c = 0; c < 60; ++c) {
        domain::Categoria cat;
        cat.idCategoria = QStringLiteral("cat-%1").arg(c);
        cat.nombre = c % 7 == 0 ? QStringLiteral("Tacos de la casa %1").arg(c) : QStringLiteral("Categoría %1").arg(c);
        categorias.push_back(cat);
    }
    for (int p = 0; p < 2000; ++p) {
        domain::Producto prod;
        prod.id = QStringLiteral("prod-%1").arg(p);
        prod.idCategoria = QStringLiteral("cat-%1").arg(p % 60);
        prod.nombre = p % 3 == 0 ? QStringLiteral("Taco al pastor %1").arg(p) : QStringLiteral("Agua fresca %1").arg(p);
        prod.precioBase = 25.5 + p % 40;
        productos.push_back(prod);
    }
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* arbol = new ui::ArbolSeleccionProductos;
    arbol->setCatalogo(categorias, productos);
    ui::SeleccionArbol seleccion;
    for (int p = 0; p < 2000; p += 5) {
        seleccion.idsProductos << QStringLiteral("prod-%1").arg(p);
    }
    arbol->setSeleccion(seleccion);
    area.setWidget(arbol);
    area.resize(560, 720);
    korvel::bench::exponer(area);
    const QString consultas[] = {QStringLiteral("taco"), QStringLiteral("agua fresca 1")};
    int i = 0;
    korvel::bench::PintadasDe pintadas(area.viewport());
    for (auto _ : state) {
        arbol->busqueda()->setText(consultas[i++ % 2]);
        // What one turn of the event loop does with the keystroke: layouts, then the other posted events, then
        // the paint of the visible part.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents();
        area.viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the product tree");
}
BENCHMARK(BM_TeclaEnArbol)->Unit(benchmark::kMillisecond);

} // namespace
