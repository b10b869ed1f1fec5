// Composing the customer receipt: a 40-line sale with options, packages, weights and notes, the logo
// served from the raster cache and the app QR in the footer. A print must never wait on composition.

#include "app/data/services/printing/cashier_ticket_builder.h"
#include "app/data/services/printing/kitchen_ticket_builder.h"

#include "tests/data/services/printing/ticket_fixtures.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
using namespace korvel::test::tickets;

// Prepares a 40-line sale by repeating the sample lines, then times turning it into receipt bytes
// and into kitchen ticket bytes. The drafts map is an output filled along with the sale: every
// line gets a new id, and its draft is stored under that same id. Both benchmarks pass
// input.drafts here before the loop, so the builders receive a sale and drafts that agree.
domain::Venta ventaDeCuarentaLineas(data::DraftsPorLinea& drafts) {
    domain::Venta venta = ventaPagada();
    const std::vector<domain::DetalleVenta> muestra = lineasMuestra();
    const data::DraftsPorLinea draftsBase = draftsMuestra();
    venta.detalles.clear();
    for (int i = 0; i < 40; ++i) {
        domain::DetalleVenta linea = muestra[i % muestra.size()];
        // Kept before the id is overwritten, because draftsBase is keyed by the sample ids. at()
        // throws if a sample line has no draft.
        const QString idBase = linea.idDetalle;
        linea.idDetalle = QStringLiteral("l%1").arg(i);
        drafts[linea.idDetalle] = draftsBase.at(idBase);
        venta.detalles.push_back(linea);
    }
    return venta;
}

void BM_CustomerReceipt40Lines(benchmark::State& state) {
    data::CashierReceiptInput input;
    const domain::Venta venta = ventaDeCuarentaLineas(input.drafts);
    // Any argument other than 58 selects 80mm; the registration below runs both widths.
    input.paperWidth = state.range(0) == 58 ? QStringLiteral("58mm") : QStringLiteral("80mm");
    input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
    input.telefonoNegocio = QStringLiteral("55 0000 1111");
    input.direccionNegocio = QStringLiteral("Av. Juárez 5, Centro, CDMX");
    input.cajeroNombre = QStringLiteral("Ana Sofía");
    input.logoBytes = logoPng();
    for (auto _ : state) {
        benchmark::DoNotOptimize(data::CashierTicketBuilder::generateCashierReceiptBytes(venta, input));
    }
    // kIsRate divides the count by the measured seconds, so 1,000 iterations in half a second show
    // as 2,000 receipts/s.
    state.counters["receipts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CustomerReceipt40Lines)->Arg(80)->Arg(58)->Unit(benchmark::kMicrosecond);

void BM_KitchenTicket40Lines(benchmark::State& state) {
    data::KitchenTicketInput input;
    const domain::Venta venta = ventaDeCuarentaLineas(input.drafts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(data::KitchenTicketBuilder::generateKitchenTicketBytes(venta, venta.detalles, input));
    }
    state.counters["tickets/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KitchenTicket40Lines)->Unit(benchmark::kMicrosecond);

} // namespace
