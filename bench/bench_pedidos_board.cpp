// The orders board after one search keystroke over a day of 2,000 orders: the single list, the chip counts and
// the three default columns, computed anew as the board does at every notification.

#include "app/presentation/providers/pedidos/pedidos_vistas.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
using namespace korvel::ui::pedidos;

// Computes the board's list, counts and columns directly from the functions behind it, with no
// widget or provider involved. The generated day mixes delivery types, tables, named customers and
// paid orders through different remainders of the index, so the filters meet varied rows. Each
// pass starts again from the same orders and filters, and sums the sizes of all results so that
// none can be optimised away.
std::vector<domain::Venta> dia(int cuantas) {
    std::vector<domain::Venta> lista;
    const QDate hoy = QDate::currentDate();
    const domain::TipoEntrega tipos[] = {domain::TipoEntrega::local, domain::TipoEntrega::llevar,
                                         domain::TipoEntrega::domicilio};
    for (int i = 0; i < cuantas; ++i) {
        domain::Venta v;
        v.idVenta = QStringLiteral("venta-%1").arg(i);
        v.folio = QString::number(1000 + i);
        v.tipoEntrega = tipos[i % 3];
        v.total = 50 + i % 400;
        // One order every 20 s from 07:00 puts the last of 2,000 at 18:06:20. From index 3,060 on,
        // orders would fall on the next day and outside the day being filtered.
        v.creadoEn = QDateTime(hoy, QTime(7, 0)).addSecs(i * 20);
        if (i % 5 == 0) {
            v.nombreMesa = QStringLiteral("Mesa %1").arg(i % 30);
        }
        if (i % 7 == 0) {
            v.nombreClienteMostrador = QStringLiteral("Cliente %1").arg(i);
        }
        // A quarter of the orders, 500 of 2,000, are paid and delivered; the others keep the
        // default states.
        if (i % 4 == 0) {
            v.estadoVenta = domain::EstadoVenta::pagada;
            v.estadoPedido = domain::EstadoPedido::entregado;
        }
        domain::DetalleVenta linea;
        linea.idProducto = QStringLiteral("p%1").arg(i % 40);
        v.detalles = {linea, linea};
        lista.push_back(std::move(v));
    }
    return lista;
}

void BM_SearchKeystrokeOver2000Orders(benchmark::State& state) {
    const auto ventas = dia(2000);
    const auto columnas = columnasDefault();
    FiltrosTablero f;
    // Both dates are today, matching the day the orders were generated for.
    f.dia = f.hoy = QDate::currentDate();
    // A single digit is a broad search: each folio from 1000 to 1999 contains it, so much of the
    // day can stay in the results.
    f.busqueda = QStringLiteral("1");
    const LineasNegocio lineas;
    for (auto _ : state) {
        auto lista = ventasFiltradas(ventas, f, lineas);
        int total = static_cast<int>(lista.size());
        for (auto tab : {PedidosTab::pendientes, PedidosTab::porCobrar, PedidosTab::completados, PedidosTab::todos}) {
            // Counted over the full day for each of the four tabs, and not over the list filtered
            // above.
            total += countFor(ventas, f, lineas, tab);
        }
        for (const auto& c : columnas) {
            total += static_cast<int>(ventasParaColumna(ventas, f, lineas, columnas, 3, c).size());
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SearchKeystrokeOver2000Orders)->Unit(benchmark::kMillisecond);

} // namespace
