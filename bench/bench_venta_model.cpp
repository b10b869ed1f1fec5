// A day of orders through the sale record: the orders board and the offline store read a day's sales
// (each with its lines) from the cache form, and write them back when the day cache is saved.

#include "app/core/json/json_write.h"
#include "app/data/models/ventas/detalle_venta_model.h"
#include "app/data/models/ventas/venta_model.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace korvel;
using core::json::Json;

// Makes predictable sales of five lines each and times both directions of the cache conversion.
// Reading parses one JSON text per sale, builds its lines first and hands them to VentaModel with
// the row; writing converts each sale and dumps it to text. The inputs for either direction are
// prepared before its loop starts.
domain::Venta venta(int i) {
    domain::Venta v;
    v.idVenta = QStringLiteral("venta-%1").arg(i);
    v.folio = QString::number(1000 + i);
    v.idNegocio = QStringLiteral("negocio-1");
    v.tipoEntrega = domain::TipoEntrega::domicilio;
    // Five lines of 2 * 25 = 50 make 250, and the delivery cost of 40 brings the total to 290.
    v.subtotal = 250;
    v.total = 290;
    v.costoEnvio = 40;
    v.metodoPago = domain::MetodoPago::efectivo;
    v.nombreClienteMostrador = QStringLiteral("Cliente %1").arg(i);
    // Sales are one minute apart from noon, so the last of 500 falls at 20:19 on the same day.
    v.creadoEn = QDateTime(QDate(2025, 3, 1), QTime(12, 0)).addSecs(i * 60);
    v.cargosExtra = {{QStringLiteral("a"), QStringLiteral("Servicio"), 0, 5}};
    for (int l = 0; l < 5; ++l) {
        domain::DetalleVenta d;
        d.idDetalle = QStringLiteral("d-%1-%2").arg(i).arg(l);
        d.idVenta = v.idVenta;
        d.idProducto = QStringLiteral("p-%1").arg(l);
        d.cantidad = 2;
        d.precioUnitario = 25;
        d.subtotal = 50;
        d.opciones = {Json::parse(R"({"id":"o1","id_grupo":"g1","nombre":"Extra queso","precioExtra":10.0})")};
        v.detalles.push_back(d);
    }
    return v;
}

std::vector<std::string> diaEnCache(int ventas) {
    std::vector<std::string> textos;
    for (int i = 0; i < ventas; ++i) {
        textos.push_back(core::json::dump(data::VentaModel::toCacheJson(venta(i))));
    }
    return textos;
}

void BM_LeerDiaDesdeCache(benchmark::State& state) {
    const auto textos = diaEnCache(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<domain::Venta> ventas;
        ventas.reserve(textos.size());
        for (const auto& texto : textos) {
            const Json row = core::json::parse(texto);
            std::vector<domain::DetalleVenta> lineas;
            // The lines are read from the row's own "detalles" array, so this loop relies on
            // toCacheJson writing them under that key.
            for (const Json& linea : row["detalles"]) {
                lineas.push_back(data::DetalleVentaModel::fromJson(linea));
            }
            ventas.push_back(data::VentaModel::fromJson(row, lineas));
        }
        benchmark::DoNotOptimize(ventas.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeerDiaDesdeCache)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_EscribirDiaEnCache(benchmark::State& state) {
    std::vector<domain::Venta> ventas;
    for (int i = 0; i < state.range(0); ++i) {
        ventas.push_back(venta(i));
    }
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const auto& v : ventas) {
            // Summing the sizes gives DoNotOptimize a value that depends on every dumped text,
            // without keeping the texts in memory.
            bytes += core::json::dump(data::VentaModel::toCacheJson(v)).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    // The rate is in sales, not lines: one iteration at Arg(500) counts 500 items though it writes
    // 2,500 lines.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EscribirDiaEnCache)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
