// One keystroke of the product search over a large catalogue: every product matched against the query
// (name, code, description, category, variants and modifier options), then the visible ones sorted by
// name in natural order.

#include "app/core/utils/natural_compare.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/services/search_utils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace korvel;

// Builds a synthetic catalogue once, then times repeated searches over it with a fixed two-word
// query and category. Each pass runs every product through matchProduct, gathers pointers to the
// matches and sorts those pointers by product name. The pointers lead into the catalogue vector,
// which is const and outlives the loop, so no product is copied.
std::vector<domain::Producto> catalogo(int size) {
    const QStringList nombres{QStringLiteral("Taco al pastor"),  QStringLiteral("Quesadilla de flor"),
                              QStringLiteral("Agua de jamaica"), QStringLiteral("Café de olla"),
                              QStringLiteral("Torta ahogada"),   QStringLiteral("Jalapeño relleno")};
    std::vector<domain::Producto> productos;
    productos.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        domain::Producto p;
        // The index keeps names distinct while the six dishes repeat: i = 7 takes nombres[1] and
        // gives "Quesadilla de flor 7". Products are therefore not stored in name order.
        p.nombre = nombres[i % nombres.size()] + QStringLiteral(" %1").arg(i);
        p.sku = QStringLiteral("SKU-%1").arg(i);
        p.descripcion = QStringLiteral("Preparado al momento con ingredientes frescos del día");
        for (const char* v : {"Chico", "Mediano", "Grande"}) {
            domain::ProductoVariante variante;
            variante.nombre = QString::fromUtf8(v);
            p.variantes.push_back(variante);
        }
        domain::GrupoPersonalizacion extras;
        extras.nombre = QStringLiteral("Extras");
        for (const char* o : {"Queso extra", "Aguacate", "Salsa verde", "Salsa roja", "Cebolla asada"}) {
            domain::OpcionPersonalizacion opcion;
            opcion.nombre = QString::fromUtf8(o);
            opcion.precioAdicional = 10;
            extras.opciones.push_back(opcion);
        }
        p.gruposPersonalizacion.push_back(extras);
        productos.push_back(std::move(p));
    }
    return productos;
}

void BM_SearchKeystroke(benchmark::State& state) {
    const std::vector<domain::Producto> productos = catalogo(static_cast<int>(state.range(0)));
    const QString query = QStringLiteral("tacos salsa");
    const std::optional<QString> categoria = QStringLiteral("Antojitos mexicanos");
    for (auto _ : state) {
        // Declared inside the loop so each pass starts empty and pays for growing the list, as a
        // fresh keystroke would.
        std::vector<const domain::Producto*> visibles;
        for (const domain::Producto& p : productos) {
            if (domain::SearchUtils::matchProduct(p, query, categoria)) {
                visibles.push_back(&p);
            }
        }
        std::sort(visibles.begin(), visibles.end(), [](const domain::Producto* a, const domain::Producto* b) {
            return core::naturalLess(a->nombre, b->nombre);
        });
        benchmark::DoNotOptimize(visibles.data());
    }
    // Counts products examined, not matches: with Arg(2000), ten iterations report 20,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchKeystroke)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
