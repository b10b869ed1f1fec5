// The board's day on the device, without network: merging a 250-order page with 50 sales still queued here,
// and today read from the device's day cache of 1,000 orders (with the same 50 queued ones).

#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

// Builds orders from newest to oldest, seven seconds apart, counting back from a single reading of
// the clock. For 250 orders the last is 249 × 7 = 1,743 seconds old, about 29 minutes; for 1,000
// it is just under two hours.
std::vector<domain::Venta> ventas(int cuantas, const QString& prefijoFolio) {
    std::vector<domain::Venta> lista;
    const QDateTime ahora = QDateTime::currentDateTime();
    for (int i = 0; i < cuantas; ++i) {
        domain::Venta v;
        v.idVenta = core::nuevoId();
        v.idNegocio = QStringLiteral("n1");
        // The number follows the prefix, so 50 orders with "OFF-" run from OFF-1000 to OFF-1049.
        v.folio = prefijoFolio + QString::number(1000 + i);
        v.total = 120;
        v.creadoEn = ahora.addSecs(-i * 7);
        domain::DetalleVenta linea;
        linea.idDetalle = core::nuevoId();
        linea.cantidad = 2;
        linea.precioUnitario = 60;
        linea.subtotal = 120;
        v.detalles = {linea, linea};
        lista.push_back(std::move(v));
    }
    return lista;
}

// Both lists and the date are prepared once, outside the loop, so only the merge is timed.
// `DoNotOptimize` keeps the compiler from discarding a result that nobody reads.
void BM_MergePageOf250With50Unsynced(benchmark::State& state) {
    const auto pagina = ventas(250, QString());
    const auto locales = ventas(50, QStringLiteral("OFF-"));
    const QDate hoy = QDate::currentDate();
    for (auto _ : state) {
        benchmark::DoNotOptimize(data::ventas_consultas::conNoSincronizadas(pagina, locales, hoy));
    }
}
BENCHMARK(BM_MergePageOf250With50Unsynced)->Unit(benchmark::kMillisecond);

void BM_TodayFromTheDeviceWith1000Cached(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
    auto local = std::make_shared<data::VentasLocalDataSource>(*store);
    // The cache and the queue are filled through the same data source that the repository later
    // reads, so the timed call finds both in the local file.
    local->saveHistorialDiaCache(QStringLiteral("n1"), ventas(1000, QString()));
    domain::VentaDraft draft;
    draft.idNegocio = QStringLiteral("n1");
    draft.total = draft.subtotal = 50;
    draft.detalles.emplace_back();
    for (int i = 0; i < 50; ++i) {
        // The same draft is queued 50 times, each under a new id, which tells the entries apart.
        local->queueVentaNueva(QString::fromStdString(draft.toJson().dump()), QStringLiteral("n1"), core::nuevoId());
    }
    data::VentasRepositoryImpl::Colaboradores c;
    c.local = local;
    data::VentasRepositoryImpl repo(c);
    for (auto _ : state) {
        // Nothing is written between rounds, so each one reads the same 1,000 cached and 50 queued
        // orders.
        benchmark::DoNotOptimize(repo.getHistorialDiaLocal(QStringLiteral("n1")));
    }
}
BENCHMARK(BM_TodayFromTheDeviceWith1000Cached)->Unit(benchmark::kMillisecond);

} // namespace
