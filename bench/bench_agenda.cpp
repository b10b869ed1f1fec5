// The agenda's month of 500 scheduled orders and 200 reservations: the visible reservations, the shown lists of
// upcoming and day mode, the summary and the calendar marks, all worked out again as on every redraw; the aim
// is under 16 ms of GUI-thread work for the lot.

#include "app/presentation/screens/agenda/agenda_filtros.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

// Times the agenda's pure list work on one invented month, with no widget involved. mes() builds
// the orders and reservations once, and the benchmark only reads them. In each pass the visible
// reservations come first, since both the upcoming list and the calendar cells are worked out from
// them; the summary then needs the two upcoming lists.
struct Mes {
    std::vector<domain::Venta> ventas;
    std::vector<domain::Reservacion> reservaciones;
};

const Mes& mes() {
    static const Mes m = [] {
        Mes out;
        const QDate primero(2026, 3, 1);
        for (int i = 0; i < 500; ++i) {
            domain::Venta v;
            v.idVenta = QStringLiteral("v%1").arg(i);
            v.folio = QStringLiteral("A-%1").arg(i);
            // Spreads the orders over all 31 days and the hours 8 to 19. Order 40 falls on 10
            // March (40 % 31 = 9 days after the 1st) at 12:40 (8 + 4 hours, 280 % 60 minutes).
            v.agendadoPara = QDateTime(primero.addDays(i % 31), QTime(8 + i % 12, (i * 7) % 60));
            v.estadoPedido = i % 17 == 0 ? domain::EstadoPedido::cancelado : domain::EstadoPedido::recibido;
            v.total = 250.50 + i % 9;
            v.montoPagado = i % 3 == 0 ? 100.25 : 0.0;
            out.ventas.push_back(v);
        }
        for (int i = 0; i < 200; ++i) {
            domain::Reservacion r;
            r.id = QStringLiteral("r%1").arg(i);
            r.fechaHora = QDateTime(primero.addDays(i % 31), QTime(13 + i % 9, 30));
            // The cast relies on the enumeration having values 0 to 4.
            r.estatus = static_cast<domain::EstatusReservacion>(i % 5);
            r.origen = i % 11 == 0 ? QStringLiteral("b2c") : QStringLiteral("pos");
            out.reservaciones.push_back(r);
        }
        return out;
    }();
    return m;
}

void BM_AgendaRedibujoDeListas(benchmark::State& state) {
    const Mes& m = mes();
    // A fixed today keeps the split between past and upcoming the same whatever day the benchmark
    // runs.
    const QDate hoy(2026, 3, 10);
    for (auto _ : state) {
        int pendientes = 0;
        const auto visibles = ui::agenda::reservacionesVisibles(m.reservaciones, &pendientes);
        const auto proximas = ui::agenda::reservacionesMostradas(visibles, std::nullopt, hoy);
        const auto citas = ui::agenda::ventasMostradas(m.ventas, std::nullopt, hoy);
        const auto delDia = ui::agenda::ventasMostradas(m.ventas, QDate(2026, 3, 15), hoy);
        const auto cifras = ui::agenda::metricas(citas, proximas);
        const auto celdas = ui::agenda::celdasMes(hoy, QDate(2026, 3, 15), hoy, visibles, m.ventas);
        benchmark::DoNotOptimize(pendientes);
        benchmark::DoNotOptimize(delDia.size());
        benchmark::DoNotOptimize(cifras.anticipos);
        benchmark::DoNotOptimize(celdas.size());
    }
}
BENCHMARK(BM_AgendaRedibujoDeListas)->Unit(benchmark::kMillisecond);

} // namespace
