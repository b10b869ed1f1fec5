// One checkout repaint: the screen builds a fresh pricing from its state and reads every amount and flag it
// shows. Grouped over 20 sales, the largest charge the orders board sends. Budget: 20 µs.

#include "app/presentation/providers/cobro/cobro_flow_pricing.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

// Times building a CobroFlowPricing from an entry and reading amounts and flags from it, once for
// a main sale grouped with 19 more and once for a plain draft. The entry is prepared before the
// loop, while the pricing is constructed anew in each iteration, so nothing it holds carries over
// to the next one. The results are gathered into suma and flags and passed to DoNotOptimize, which
// keeps the compiler from dropping the reads.
domain::Venta venta(int i) {
    domain::Venta v;
    v.idVenta = QStringLiteral("venta-%1").arg(i);
    v.subtotal = 100 + i;
    v.total = v.subtotal;
    // The position decides the mix. Sale 3 has 20 paid and no tax; sale 4 has nothing paid and a
    // tax of 104 * 0.16 = 16.64, which the line after adds for a total of 120.64.
    v.montoPagado = i % 3 == 0 ? 20 : 0;
    v.iva = i % 4 == 0 ? v.subtotal * 0.16 : 0;
    v.total += v.iva;
    v.detalles.resize(4);
    return v;
}

void BM_RepintadoCobroAgrupado(benchmark::State& state) {
    ui::CobroFlowEntrada base;
    base.venta = venta(0);
    base.venta->tipoEntrega = domain::TipoEntrega::domicilio;
    base.venta->costoEnvio = 40;
    // Assigned after the delivery type and cost are set, so both members carry them.
    base.ventaActual = base.venta;
    std::vector<domain::Venta> adicionales;
    for (int i = 1; i < 20; ++i) {
        adicionales.push_back(venta(i));
    }
    base.ventasAdicionales = adicionales;
    base.metodo = domain::MetodoPago::tarjeta;
    base.aplicarIva = true;
    base.recibidoTexto = QStringLiteral("1,500.50");
    for (auto _ : state) {
        ui::CobroFlowPricing p(base);
        double suma = p.recVal() + p.cambio() + p.ivaMonto() + p.totalBase() + p.totalTodoConRedondeo() +
                      p.totalSoloComidaConRedondeo() + p.envioPendienteUI() + p.totalVentasAdicionales() +
                      p.descuentoAdicional() + p.totalPrincipalConIva();
        const bool flags =
            p.esAbonoParcial() || p.puedeConfirmar() || p.puedeElegirSoloComida() || p.esRecobro() || p.esDomicilio();
        const auto r = p.calcularPrioridad({.abonoActual = p.recVal()});
        suma += r.pagoRepartidor + r.pendienteEnvio;
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(flags);
    }
}
BENCHMARK(BM_RepintadoCobroAgrupado)->Unit(benchmark::kMicrosecond);

// A new ticket, the counter's common case.
void BM_RepintadoCobroSimple(benchmark::State& state) {
    ui::CobroFlowEntrada base;
    base.draft = domain::VentaDraft{};
    base.draft->subtotal = 250;
    base.draft->total = 250;
    base.recibidoTexto = QStringLiteral("300");
    for (auto _ : state) {
        ui::CobroFlowPricing p(base);
        double suma = p.cambio() + p.ivaMonto() + p.totalBase() + p.totalTodoConRedondeo() + p.envioPendienteUI();
        const bool flags = p.esAbonoParcial() || p.puedeConfirmar();
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(flags);
    }
}
BENCHMARK(BM_RepintadoCobroSimple)->Unit(benchmark::kMicrosecond);

} // namespace
