// Identifying a customer with the backend down: a phone lookup in the device's customer copy holding 10,000
// customers, on a real SQLite file (goal: under 5 ms).

#include "app/data/datasources/local/clientes_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/domain/services/claves_telefono.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

void BM_BuscarPorTelefonoEnDiezMilClientes(benchmark::State& state) {
    QTemporaryDir carpeta;
    const auto db = data::openLocalObjectStore(carpeta.filePath(QStringLiteral("default.sqlite")));
    data::ClientesLocalDataSource clientes(*db);
    db->write([&] {
        for (int i = 0; i < 10000; ++i) {
            domain::Cliente c;
            c.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
            c.nombreCompleto = QStringLiteral("Cliente %1").arg(i);
            c.telefono = QStringLiteral("55%1").arg(10000000 + i * 7);
            clientes.upsertCliente(c, i % 50 == 0, domain::normalizarTelefono(c.telefono));
        }
    });
    int i = 0;
    for (auto _ : state) {
        // Found and not found, spread over the whole copy.
        const int n = (i++ * 7919) % 12000;
        const auto cliente = clientes.buscarPorTelefono(QStringLiteral("55%1").arg(10000000 + n * 7));
        benchmark::DoNotOptimize(cliente.has_value());
    }
}
BENCHMARK(BM_BuscarPorTelefonoEnDiezMilClientes)->Unit(benchmark::kMillisecond);

} // namespace
