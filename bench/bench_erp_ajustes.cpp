// The ledger's CSV export: 50,000 entries written and encoded as UTF-8 on a worker thread, as the export sheet
// runs it (goal: under 300 ms). Every tenth entry carries a description with a separator and a quote, so the
// escaping path is measured too.

#include "app/data/services/erp/erp_reporte_service.h"

#include <benchmark/benchmark.h>

#include <QtConcurrent/QtConcurrentRun>

using korvel::data::EntradaCsvErp;
using korvel::data::ErpReporteService;
using korvel::domain::ErpCategoria;
using korvel::domain::ErpTransaccion;
using korvel::domain::GrupoNegocio;

// Builds one ledger in memory and times its conversion to CSV text and then to UTF-8 bytes on a
// pool thread, while the measuring thread waits on the future. The entries come from index
// arithmetic and the export time is a constant, so each pass gives the exporter the same input.
// The ledger is built before the timed loop and is only read inside it.
static EntradaCsvErp libroDe50MilAsientos() {
    EntradaCsvErp e;
    for (int i = 0; i < 25; ++i) {
        ErpCategoria c;
        c.idCategoriaErp = QStringLiteral("c%1").arg(i);
        c.nombre = QStringLiteral("Categoría %1").arg(i);
        e.categorias.push_back(c);
    }
    for (int i = 0; i < 4; ++i) {
        GrupoNegocio g;
        g.idGrupo = QStringLiteral("g%1").arg(i);
        g.nombre = QStringLiteral("Sucursal %1").arg(i);
        e.grupos.push_back(g);
    }
    e.nombreCuenta = QStringLiteral("Total");
    e.etiquetaPeriodo = QStringLiteral("2024 - 2025");
    const QDateTime inicio(QDate(2024, 1, 1), QTime(9, 0));
    const char* metodos[] = {"efectivo", "tarjeta", "transferencia"};
    for (int i = 0; i < 50000; ++i) {
        ErpTransaccion t;
        t.idTransaccion = QStringLiteral("7f3a9c1e-%1").arg(i, 8, 10, QLatin1Char('0'));
        // The test for 13 comes first, so an index divisible by both, such as 39, is a transfer
        // and not an income.
        t.tipo = i % 13 == 0  ? QStringLiteral("transferencia")
                 : i % 3 == 0 ? QStringLiteral("ingreso")
                              : QStringLiteral("gasto");
        t.monto = 10.50 + i % 997;
        // Steps of 21 minutes carry the last entry to 30 December 2025, which keeps the dates
        // inside the period label above.
        t.fecha = inicio.addSecs(static_cast<qint64>(i) * 1260);
        t.idGrupo = QStringLiteral("g%1").arg(i % 5);
        t.idCategoriaErp = QStringLiteral("c%1").arg(i % 26);
        t.metodoPago = QString::fromLatin1(metodos[i % 3]);
        t.etiquetas = {QStringLiteral("semana"), QStringLiteral("proveedor")};
        t.descripcion = i % 10 == 0 ? QStringLiteral("Pago \"urgente\"; factura\nA-%1").arg(i)
                                    : QStringLiteral("Compra de insumos %1").arg(i);
        e.transacciones.push_back(t);
    }
    return e;
}

static void BM_CsvDe50MilAsientosEnUnHilo(benchmark::State& state) {
    const EntradaCsvErp entrada = libroDe50MilAsientos();
    const QDateTime ahora(QDate(2025, 3, 5), QTime(18, 40));
    qsizetype bytes = 0;
    for (auto _ : state) {
        // The ledger is captured by reference without a copy, which holds because the result is
        // awaited before the pass ends.
        QFuture<QByteArray> f = QtConcurrent::run(
            [&entrada, ahora] { return ErpReporteService::generarCsvString(entrada, ahora).toUtf8(); });
        bytes = f.result().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
// Real time is needed because the work runs on another thread, whose CPU time the default clock
// would miss.
BENCHMARK(BM_CsvDe50MilAsientosEnUnHilo)->Unit(benchmark::kMillisecond)->UseRealTime();
