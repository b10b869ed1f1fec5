// A stored order of 50 lines rebuilt into cart lines against a catalogue of 20,000 products.

#include "app/presentation/providers/pedido_cart_hydrator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

// Times the two steps that turn a stored sale back into cart lines: drafts made from the sale,
// then lines matched by product and option ids against the catalogue. Catalogue and sale are built
// outside the loop, and each sale line names a product and two options that exist there.
void BM_Hydrate50LinesAgainst20000Products(benchmark::State& state) {
    std::vector<domain::Producto> catalogo;
    catalogo.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
        domain::Producto p;
        p.id = QStringLiteral("producto-%1").arg(i);
        p.precioBase = 50;
        domain::GrupoPersonalizacion grupo;
        for (int j = 0; j < 4; ++j) {
            domain::OpcionPersonalizacion o;
            o.id = QStringLiteral("op-%1-%2").arg(i).arg(j);
            o.precioAdicional = 5;
            grupo.opciones.push_back(o);
        }
        p.gruposPersonalizacion = {grupo};
        catalogo.push_back(std::move(p));
    }
    domain::Venta venta;
    for (int i = 0; i < 50; ++i) {
        domain::DetalleVenta d;
        d.idDetalle = QStringLiteral("d%1").arg(i);
        const int producto = (i * 397) % 20000;
        d.idProducto = QStringLiteral("producto-%1").arg(producto);
        d.cantidad = 1;
        // Agrees with the catalogue: base price 50 plus two options at 5 each.
        d.precioUnitario = 60;
        d.opciones = {core::json::Json{{"id", QStringLiteral("op-%1-1").arg(producto).toStdString()}},
                      core::json::Json{{"id", QStringLiteral("op-%1-3").arg(producto).toStdString()}}};
        venta.detalles.push_back(d);
    }
    for (auto _ : state) {
        // Drafts are made again in each pass, so both steps are timed.
        auto lineas = ui::PedidoCartHydrator::construirLineas(ui::PedidoCartHydrator::draftsFromVenta(venta), catalogo);
        benchmark::DoNotOptimize(lineas);
    }
}
BENCHMARK(BM_Hydrate50LinesAgainst20000Products)->Unit(benchmark::kMillisecond);

} // namespace
