// The menu import's review: reading and merging an extraction of 500 products (aim under 20 ms), and opening one
// review category of 40 products on the wide layout, until its first paint (aim under 16 ms).

#include "app/domain/entities/catalogo/menu_ai_extraido.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_cards.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
using core::json::Json;

// 500 products over 25 categories, each named twice so the merge has work to do.
Json extraccion() {
    // The outer loop makes 50 category entries of ten products; product names carry both c and p,
    // so "Producto 3-0" and "Producto 28-0" stay distinct even where their categories share a
    // name.
    Json categorias = Json::array();
    for (int c = 0; c < 50; ++c) {
        Json productos = Json::array();
        for (int p = 0; p < 10; ++p) {
            productos.push_back(
                {{"nombre", "Producto " + std::to_string(c) + "-" + std::to_string(p)},
                 {"descripcion", "Con salsa de la casa"},
                 {"precio_base", 45.5 + p},
                 {"variantes",
                  Json::array({{{"nombre", "Chica"}, {"precio", 40}}, {{"nombre", "Grande"}, {"precio", 55.5}}})},
                 {"modificadores",
                  Json::array({{{"nombre_grupo", "Extras"},
                                {"max_selecciones", 3},
                                {"opciones", Json::array({{{"nombre", "Queso"}, {"precio_extra", 12}}})}}})}});
        }
        // Passes 3 and 28 both give "Categoría 3", since c % 25 is 3 in each; the two entries lie
        // 25 apart, so equal names never follow one another.
        categorias.push_back({{"nombre", " Categoría " + std::to_string(c % 25) + " "}, {"productos", productos}});
    }
    return {{"categorias", categorias}};
}

void BM_LeerYFusionar500Productos(benchmark::State& state) {
    // Building and dumping the menu happens once, ahead of the loop, which leaves only parsing and
    // fromJson in the measured time.
    const std::string texto = extraccion().dump();
    for (auto _ : state) {
        const domain::MenuAiExtraido menu = domain::MenuAiExtraido::fromJson(Json::parse(texto));
        benchmark::DoNotOptimize(menu.categorias.size());
    }
}
BENCHMARK(BM_LeerYFusionar500Productos)->Unit(benchmark::kMillisecond);

void BM_AbrirCategoriaDeRevision(benchmark::State& state) {
    domain::CategoriaExtraida categoria;
    categoria.nombre = QStringLiteral("Tacos");
    const domain::MenuAiExtraido menu = domain::MenuAiExtraido::fromJson(extraccion());
    // Indexes 0 to 3 are read without a check, so the menu must keep at least four categories;
    // shrinking the extraction below that breaks this loop.
    for (int i = 0; i < 4; ++i) {
        for (const auto& p : menu.categorias[static_cast<std::size_t>(i)].productos) {
            categoria.productos.push_back(p);
        }
    }
    ui::MenuCategoryReviewCard::Acciones acciones{[] {}, [] {}, [](int, const domain::ProductoExtraido&) {},
                                                  [](int) {}};
    for (auto _ : state) {
        // Each iteration needs a new card because the last one was left expanded; its construction
        // and first resize stay off the clock.
        state.PauseTiming();
        auto tarjeta = std::make_unique<ui::MenuCategoryReviewCard>(categoria, true, false, acciones);
        tarjeta->resize(960, 400);
        state.ResumeTiming();
        tarjeta->setExpanded(true);
        // grab() paints the card into a pixmap without showing a window, so the timed span covers
        // expanding and painting.
        QPixmap primerPintado = tarjeta->grab();
        benchmark::DoNotOptimize(primerPintado.width());
        state.PauseTiming();
        // Destroyed by hand while the clock is stopped; left to the end of the scope, the
        // destructor would run after ResumeTiming and be counted.
        tarjeta.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirCategoriaDeRevision)->Unit(benchmark::kMillisecond);

} // namespace
