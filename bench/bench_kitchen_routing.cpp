// What a kitchen ticket costs before any byte is built: the drafts of a 60-line order named from a
// 300-product catalogue, the routes over 8 kitchen stations and 12 printers (some shared, some switched
// off), and each route's lines and kitchen texts. Aim: under 1 ms per order.

#include "app/presentation/providers/printers/kitchen_dispatch_coordinator.h"
#include "app/presentation/providers/printers/kitchen_station_routing.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
using domain::EstacionCocina;
using domain::PrinterConfig;

// Builds one order, its catalogue and a routing snapshot in memory, then repeats the routing work
// on them without printing anything. Each iteration first resolves the drafts per order line, then
// the routes, and then filters the order's lines for every route using those drafts. The scenario
// is built once and stays const, so iterations cannot influence each other. The sizes below are
// tied together by index arithmetic in escenario(), so they cannot be changed independently.
constexpr int kProductos = 300;
constexpr int kCategorias = 12;
constexpr int kLineas = 60;
constexpr int kEstaciones = 8;
constexpr int kImpresoras = 12;

struct Escenario {
    std::vector<domain::Producto> productos;
    domain::Venta venta;
    ui::KitchenRoutingSnapshot snapshot;
    std::vector<domain::Empleado> empleados;
    domain::Empleado operador;
};

Escenario escenario() {
    Escenario e;
    for (int i = 0; i < kProductos; ++i) {
        domain::Producto p;
        p.id = QStringLiteral("prod-%1").arg(i);
        p.nombre = QStringLiteral("Platillo %1").arg(i);
        p.idCategoria = QStringLiteral("cat-%1").arg(i % kCategorias);
        e.productos.push_back(p);
    }
    e.venta.idVenta = QStringLiteral("v-1");
    e.venta.folio = QStringLiteral("A-1");
    e.venta.idNegocio = QStringLiteral("neg-1");
    for (int i = 0; i < kLineas; ++i) {
        domain::DetalleVenta l;
        l.idDetalle = QStringLiteral("l-%1").arg(i);
        l.idVenta = e.venta.idVenta;
        l.idProducto = QStringLiteral("prod-%1").arg((i * 7) % kProductos);
        l.cantidad = 1 + i % 3;
        l.precioUnitario = 45;
        l.subtotal = l.cantidad * l.precioUnitario;
        l.notasCocina = i % 5 == 0 ? std::optional<QString>(QStringLiteral("sin cebolla")) : std::nullopt;
        l.opciones.push_back(core::json::Json{{"id", "op-1"}, {"nombre", "Extra queso"}, {"precioExtra", 10}});
        e.venta.detalles.push_back(l);
    }
    // The printers must exist before the stations, which copy them out of the snapshot by index.
    for (int i = 0; i < kImpresoras; ++i) {
        PrinterConfig p;
        p.id = QStringLiteral("imp-%1").arg(i);
        p.name = QStringLiteral("Cocina %1").arg(i);
        p.address = QStringLiteral("127.0.0.%1").arg(i + 1);
        p.role = domain::PrinterRole::cocina;
        e.snapshot.printers.push_back(p);
    }
    for (int i = 0; i < kEstaciones; ++i) {
        EstacionCocina s;
        s.id = QStringLiteral("est-%1").arg(i);
        s.nombre = QStringLiteral("Estación %1").arg(i);
        s.tieneImpresora = true;
        // Stations share printers (12 over 8, with overlaps) and one switches one of its printers off.
        s.impresoras = {e.snapshot.printers[static_cast<size_t>(i)],
                        e.snapshot.printers[static_cast<size_t>((i + 4) % kImpresoras)]};
        // Station 3 holds imp-3 and imp-7 and switches off imp-7, which station 7 still uses as
        // its first printer.
        if (i == 3) {
            s.impresorasApagadas = {s.impresoras[1].id};
        }
        // Station i takes categories i and i + 4, so the eight stations cover all 12 and
        // categories 4 to 7 belong to two stations each. More than 8 stations would name
        // categories that no product has.
        s.categorias = {QStringLiteral("cat-%1").arg(i), QStringLiteral("cat-%1").arg(i + kEstaciones / 2)};
        s.productos = {QStringLiteral("prod-%1").arg(i * 11)};
        s.textosComandaProductos = {{QStringLiteral("prod-%1").arg(i * 11), QStringLiteral("PARRILLA")}};
        // The snapshot keeps the value normalizada() returns, so every field of the station has to
        // be set before this call.
        e.snapshot.cocinas.push_back(s.normalizada());
    }
    e.snapshot.despachoCocinaCargado = true;
    e.snapshot.deviceId = QStringLiteral("este");
    e.snapshot.isPrinterRemote = [](const PrinterConfig&) { return false; };
    e.operador.id = QStringLiteral("caja-1");
    e.operador.nombre = QStringLiteral("Ana");
    e.operador.rol = domain::UserRole::cajero;
    e.empleados = {e.operador};
    return e;
}

void BM_RutasYDraftsDeUnaOrden(benchmark::State& state) {
    const Escenario e = escenario();
    size_t lineas = 0;
    for (auto _ : state) {
        const data::DraftsPorLinea drafts =
            ui::KitchenDispatchCoordinator::resolveDraftsFromCatalogo(e.productos, e.venta);
        const ui::KitchenRouting routing =
            ui::kitchen_routing::resolverEstacionesCocina(e.snapshot, e.operador, e.empleados, false, false, true);
        // Restarted on each iteration, so the counter shows the total for one order and not for
        // the whole run.
        lineas = 0;
        for (const ui::KitchenRoute& ruta : routing.rutas) {
            const auto textos = ui::kitchen_routing::textosComanda(ruta.cocina.filtroKds);
            const auto propias =
                ui::kitchen_routing::filtrarParaEstacion(e.venta.detalles, ruta.cocina.filtroKds, drafts);
            // Summed per route, so an order line that passes the filter of several routes counts
            // once for each.
            lineas += propias.size() + textos.size();
        }
        benchmark::DoNotOptimize(lineas);
    }
    state.counters["lineas_ruteadas"] = static_cast<double>(lineas);
}
BENCHMARK(BM_RutasYDraftsDeUnaOrden)->Unit(benchmark::kMicrosecond);

} // namespace
