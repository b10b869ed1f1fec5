// The modifier dialog's rules behind every tap: a product with 10 groups of 8 options (some linked, some
// conditioned, 30 choices made) under stock control against a cart of 50 lines. Validity with the error text,
// and one tap's full recompute (visible groups, pruning, totals, validity), must each stay under 1 ms.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;
using ui::ModificadoresEngine;

// Builds the same product on every call. Its ids follow fixed patterns ("var-0", "g1-o0") that the
// conditions below, engine() and the tap benchmark spell out again, so a changed pattern must be
// changed in all of them.
domain::Producto producto() {
    domain::Producto p;
    p.id = QStringLiteral("combo");
    p.nombre = QStringLiteral("Combo grande");
    p.precioBase = 120;
    p.controlarStock = true;
    p.enStock = 500;
    for (int v = 0; v < 3; ++v) {
        domain::ProductoVariante variante;
        variante.idVariante = QStringLiteral("var-%1").arg(v);
        variante.idProducto = p.id;
        variante.precio = 120 + v * 20;
        variante.stock = 500;
        p.variantes.push_back(variante);
    }
    for (int g = 0; g < 10; ++g) {
        domain::GrupoPersonalizacion grupo;
        grupo.id = QStringLiteral("g%1").arg(g);
        grupo.nombre = QStringLiteral("Grupo %1").arg(g);
        // Groups 0, 3, 6 and 9 ask for at least one choice. The maximum on the next line is 0 for
        // groups 0, 4 and 8 and 3 for the others, so group 0 combines a minimum of 1 with a
        // maximum of 0.
        grupo.minSelecciones = g % 3 == 0 ? 1 : 0;
        grupo.maxSelecciones = g % 4 == 0 ? 0 : 3;
        grupo.permitirRepeticion = g % 2 == 0;
        grupo.vincularCantidad = g == 5;
        // Group 7 hangs on the very option that the tap benchmark toggles, so each tap there
        // touches this condition.
        if (g == 7) {
            grupo.idOpcionCondicion = QStringLiteral("g1-o0");
        }
        if (g == 8) {
            grupo.idVarianteCondicion = QStringLiteral("var-0");
        }
        for (int o = 0; o < 8; ++o) {
            domain::OpcionPersonalizacion opcion;
            opcion.id = QStringLiteral("g%1-o%2").arg(g).arg(o);
            opcion.idGrupo = grupo.id;
            opcion.nombre = QStringLiteral("Opción %1").arg(o);
            // The remainder is taken first, so prices cycle through 0, 7.5 and 15: option 5 gives
            // 5 % 3 = 2, hence 15.
            opcion.precioAdicional = o % 3 * 7.5;
            grupo.opciones.push_back(opcion);
        }
        p.gruposPersonalizacion.push_back(grupo);
    }
    return p;
}

struct Mesa {
    Mesa() {
        for (int i = 0; i < 50; ++i) {
            ui::ConfiguracionLinea linea;
            linea.producto = producto();
            // Lines rotate through the three variants, so the cart's demand is spread over all of
            // them: 17 additions each for var-0 and var-1, 16 for var-2.
            linea.variante = linea.producto.variantes[static_cast<std::size_t>(i % 3)];
            linea.qty = 1;
            carrito.addConfiguracion(linea);
        }
    }

    // The returned engine keeps a stock source that points at this object's cart, so the Mesa must
    // outlive it; both benchmarks declare the Mesa first for that reason.
    ModificadoresEngine engine() const {
        ModificadoresEngine e(producto(), std::nullopt, {}, ModificadoresEngine::Forma::escritorio,
                              std::make_shared<ui::FuenteStockDeCarrito>(&carrito));
        e.incQty();
        // Toggles the first three options of each group, 30 in all. Going in group order puts
        // g1-o0 ahead of group 7, which depends on it.
        for (int g = 0; g < 10; ++g) {
            for (int o = 0; o < 3; ++o) {
                e.toggle(QStringLiteral("g%1").arg(g), QStringLiteral("g%1-o%2").arg(g).arg(o));
            }
        }
        return e;
    }

    ui::CartProvider carrito;
};

void BM_ValidezYTextoDeError(benchmark::State& state) {
    const Mesa mesa;
    // The engine is const, so every iteration asks about the same 30 toggles and no state drifts
    // between them.
    const ModificadoresEngine e = mesa.engine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.esValido());
        benchmark::DoNotOptimize(e.errorText());
    }
}
BENCHMARK(BM_ValidezYTextoDeError)->Unit(benchmark::kMicrosecond);

// One option tap followed by everything a view reads to redraw.
void BM_UnToqueCompleto(benchmark::State& state) {
    const Mesa mesa;
    ModificadoresEngine e = mesa.engine();
    const QString grupo = QStringLiteral("g1");
    const QString opcion = QStringLiteral("g1-o0");
    for (auto _ : state) {
        // The engine carries over between iterations, and engine() has already toggled this option
        // once, so successive taps start from different states.
        e.toggle(grupo, opcion);
        double suma = e.total() + e.precioUnitario();
        // The groups are asked for after the tap, since a list taken before it could miss what the
        // tap changed.
        for (const auto* g : e.gruposVisibles()) {
            suma += e.conteoGrupo(g->id);
            benchmark::DoNotOptimize(e.subtituloGrupo(*g));
            benchmark::DoNotOptimize(e.pildora(*g));
            benchmark::DoNotOptimize(e.puedeAgregar(*g));
        }
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(e.esValido());
        benchmark::DoNotOptimize(e.errorText());
        benchmark::DoNotOptimize(e.textoConfirmar());
    }
}
BENCHMARK(BM_UnToqueCompleto)->Unit(benchmark::kMicrosecond);

} // namespace
