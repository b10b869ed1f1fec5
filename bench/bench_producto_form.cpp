// The product form's check, before a save is sent, that none of its barcodes is used by another active product
// or variant: one pass over a 20,000-product catalogue (aim: under 5 ms). Half the products carry a code of their
// own and every fourth a variant with one; the form's two codes are free, so the whole catalogue is scanned.

#include "app/presentation/providers/catalogo/producto_form_validadores.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<korvel::domain::Producto> catalogo(int n) {
    std::vector<korvel::domain::Producto> productos;
    productos.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        korvel::domain::Producto p;
        p.id = QStringLiteral("prod-%1").arg(i);
        p.nombre = QStringLiteral("Producto %1").arg(i);
        if (i % 2 == 0) {
            p.sku = QStringLiteral("750%1").arg(i, 10, 10, QLatin1Char('0'));
        }
        if (i % 4 == 0) {
            korvel::domain::ProductoVariante v;
            v.idVariante = p.id + QStringLiteral("-v");
            v.nombre = QStringLiteral("Grande");
            v.sku = QStringLiteral("20%1").arg(i, 9, 10, QLatin1Char('0'));
            p.variantes.push_back(v);
        }
        productos.push_back(std::move(p));
    }
    return productos;
}

void BM_CodigoRepetido20000(benchmark::State& state) {
    const auto productos = catalogo(20000);
    const std::vector<QString> codigos{QStringLiteral("7509999999999"), QStringLiteral("21234567895")};
    for (auto _ : state) {
        auto r = korvel::ui::producto_form::codigoRepetido(productos, QStringLiteral("nuevo"), QStringLiteral("Agua"),
                                                           codigos);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CodigoRepetido20000)->Unit(benchmark::kMillisecond);

} // namespace
