// The station form's menu filter over a large catalogue: 2,000 products in 60 categories and three other
// stations. One search keystroke (the groups, the warning and the rows of the tree worked out again, and
// the list painted once) aims under 16 ms; so does a switch of a category while searching.

#include "app/core/theme/app_fonts.h"
#include "app/presentation/screens/settings/cocinas/cocina_filtro_seccion.h"
#include "bench/support/pantalla_expuesta.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
namespace cf = ui::cocina_filtro;

cf::Catalogo catalogoGrande() {
    static const QStringList kTipos{QStringLiteral("Taco"), QStringLiteral("Agua"), QStringLiteral("Torta"),
                                    QStringLiteral("Quesadilla"), QStringLiteral("Refresco")};
    cf::Catalogo c;
    for (int i = 0; i < 60; ++i) {
        domain::Categoria cat;
        cat.idCategoria = QStringLiteral("cat-%1").arg(i);
        cat.nombre = QStringLiteral("Categoría %1").arg(i);
        c.activas.push_back(cat);
        c.nombresCategorias.insert(cat.idCategoria, cat.nombre);
    }
    for (int i = 0; i < 2000; ++i) {
        domain::Producto p;
        p.id = QStringLiteral("prod-%1").arg(i, 4, 10, QLatin1Char('0'));
        p.nombre = kTipos[i % kTipos.size()] + QStringLiteral(" de la casa número %1").arg(i);
        p.idCategoria = QStringLiteral("cat-%1").arg(i % 60);
        p.precioBase = 10.50 + i % 7;
        c.listados.push_back(p);
    }
    for (int i = 0; i < 3; ++i) {
        domain::EstacionCocina e;
        e.id = QStringLiteral("otra-%1").arg(i);
        e.nombre = QStringLiteral("Estación %1").arg(i);
        for (int k = i; k < 60; k += 4) {
            e.categorias << QStringLiteral("cat-%1").arg(k);
        }
        c.otras.push_back(e);
    }
    return c;
}

struct Banco {
    ui::CocinaFiltroSeccion seccion{cf::Filtro{.categorias = {QStringLiteral("cat-3"), QStringLiteral("cat-9")}}};

    Banco() {
        core::AppFonts::apply(*qApp);
        seccion.setCatalogo(catalogoGrande(), true);
        seccion.setEstacion(true, QStringLiteral("Barra"));
        seccion.resize(560, 900);
        korvel::bench::exponer(seccion);
    }
};

void BM_TeclaDeBusquedaEnElFiltro(benchmark::State& state) {
    Banco banco;
    bool alterna = false;
    korvel::bench::PintadasDe pintadas(banco.seccion.lista()->viewport());
    for (auto _ : state) {
        // One more letter, or one less: the query changes every time.
        banco.seccion.busqueda()->setText(alterna ? QStringLiteral("ta") : QStringLiteral("tac"));
        alterna = !alterna;
        banco.seccion.lista()->viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the filter list");
    state.counters["filas"] = banco.seccion.lista()->model()->rowCount();
}
BENCHMARK(BM_TeclaDeBusquedaEnElFiltro)->Unit(benchmark::kMillisecond);

void BM_InterruptorDeCategoriaBuscando(benchmark::State& state) {
    Banco banco;
    banco.seccion.busqueda()->setText(QStringLiteral("taco"));
    auto* lista = banco.seccion.lista();
    korvel::bench::PintadasDe pintadas(lista->viewport());
    for (auto _ : state) {
        emit lista->interruptor(0); // the first group's switch, on and off in turn
        lista->viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the filter list");
}
BENCHMARK(BM_InterruptorDeCategoriaBuscando)->Unit(benchmark::kMillisecond);

} // namespace
