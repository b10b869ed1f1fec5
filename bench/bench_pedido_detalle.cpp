// The order detail of a 10- and a 100-line order on a 1280 x 800 window: its wide content (header, meta card, the 100
// item rows, totals and the action bar) built again from the loaded order, laid out and painted once. The detail is
// rebuilt whenever its layout changes (here: the window's height crossing 620 px), as after every reload.

#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/support/mock_ventas_repository.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

namespace {

using namespace korvel;

// Opens the real detail screen on a page stack, with its loads answered from memory by one
// generated order, then forces rebuilds by resizing. The order generator keeps stored lines,
// drafts and totals consistent with each other. The first load is awaited before the loop, so the
// timing covers only the switch of layout and its paint.
domain::VentaParaEditar pedidoDe(int lineas) {
    domain::VentaParaEditar r;
    auto& v = r.venta;
    v.idVenta = QStringLiteral("v-100");
    v.idNegocio = QStringLiteral("n1");
    v.folio = QStringLiteral("A-100");
    v.creadoEn = QDateTime(QDate(2026, 3, 5), QTime(13, 5));
    // One charge is a percentage, 10, and the other a fixed 10.50; the total computed below has to
    // include both.
    v.cargosExtra = {domain::CargoExtraItem{QStringLiteral("c1"), QStringLiteral("Servicio"), 0, 10},
                     domain::CargoExtraItem{QStringLiteral("c2"), QStringLiteral("Empaque"), 10.50, 0}};
    double subtotal = 0;
    for (int i = 0; i < lineas; ++i) {
        domain::DetalleVenta d;
        d.idDetalle = QStringLiteral("d%1").arg(i);
        d.idVenta = v.idVenta;
        // Quantities cycle 1, 2, 3, so ten lines add up to 19 units.
        d.cantidad = 1 + i % 3;
        d.subtotal = 45.50 * d.cantidad;
        // Every fourth line has a kitchen note, which mixes rows with and without one.
        d.notasCocina = i % 4 == 0 ? std::optional(QStringLiteral("Sin cebolla")) : std::nullopt;
        d.opciones = {{{"id", "o1"}, {"nombre", "Queso extra"}, {"precioExtra", 10}}};
        subtotal += d.subtotal;
        v.detalles.push_back(d);
        domain::DetalleVentaDraft draft;
        draft.idDetalle = d.idDetalle;
        draft.nombreProducto = QStringLiteral("Taco al pastor %1").arg(i);
        draft.cantidad = d.cantidad;
        draft.subtotal = d.subtotal;
        // Keyed by the same id as the stored line and added in the same order, so draft and detail
        // describe the same row.
        r.lineas.emplace_back(d.idDetalle, draft);
    }
    v.subtotal = subtotal;
    // Ten percent plus the fixed charge: ten lines give a subtotal of 864.50 and a total of
    // 961.45.
    v.total = subtotal * 1.1 + 10.50;
    return r;
}

void BM_DetailBuiltAndPainted(benchmark::State& state) {
    const auto pedido = pedidoDe(static_cast<int>(state.range(0)));
    ui::PedidoDetalleServicios s;
    s.acciones.rol = [] { return std::optional(domain::UserRole::cajero); };
    ui::PedidoDetalleCarga::Lecturas l;
    // Each lambda holds its own copy of the order. Local and remote reads give the same one, so
    // whichever answers last shows the same content.
    l.local = [pedido](const QString&) { return std::optional(pedido); };
    l.remota = [pedido](const QString&) { return pedido; };
    l.abonos = [](const QString&, const QString&, const QDateTime&) { return std::vector<domain::MovimientoCaja>{}; };
    ui::PageStack pila(new QWidget);
    pila.resize(1280, 800);
    pila.show();
    // The cast is valid because the factory passed to push creates exactly this type.
    auto* pantalla = static_cast<ui::PedidoDetalleScreen*>(
        pila.push([&] { return new ui::PedidoDetalleScreen(pedido.venta.idVenta, s, l); }));
    QElapsedTimer reloj;
    reloj.start();
    // Waits for both the detail state and the action bar, as the bar is part of what is measured.
    while ((pantalla->estadoMostrado() != QStringLiteral("detalle") || pantalla->acciones() == nullptr) &&
           reloj.elapsed() < 10'000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (pantalla->acciones() == nullptr) {
        state.SkipWithError("the detail did not show the order");
        return;
    }
    bool alto = false;
    for (auto _ : state) {
        // Flipped before use: the window starts at 800, so the first pass already goes to 600 and
        // each later one crosses the threshold again. Starting from true would waste the first
        // pass on an unchanged size.
        alto = !alto;
        pila.resize(1280, alto ? 600 : 800);
        QApplication::processEvents();
        // grab renders the stack synchronously, after the events above have rebuilt and laid out
        // the content.
        const QPixmap cuadro = pila.grab();
        benchmark::DoNotOptimize(cuadro.cacheKey());
    }
}
BENCHMARK(BM_DetailBuiltAndPainted)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
