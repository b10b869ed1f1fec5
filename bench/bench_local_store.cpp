// The offline store's hot paths on a real SQLite file (WAL, synchronous=FULL): replacing a business's
// whole catalogue, reading today's sales from the day cache, queueing one offline sale durably, and
// purging old synchronised rows; opening the store a run left without closing it.

#include "app/core/utils/clock.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/platform/local_store/local_collection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

using namespace korvel;

// Runs the local store against database files in temporary directories, with each benchmark owning
// its own. Most of them prepare rows first and then time one data-source call per iteration,
// arranged so that every call has the same kind of work to do. The last two time opening a store:
// one a large file already folded into its main database, the other a database whose latest writes
// are still in the log, restored from copies before every round.
std::vector<domain::Producto> catalogo(int size, int version) {
    std::vector<domain::Producto> productos;
    productos.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        domain::Producto p;
        // Pads the index to 12 digits, so product 42 ends in 000000000042. The id does not depend
        // on version, so two versions of the catalogue share their ids and differ only in the
        // names.
        p.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
        p.idNegocio = QStringLiteral("negocio-1");
        p.idCategoria = QStringLiteral("cat-%1").arg(i % 40);
        p.nombre = QStringLiteral("Producto %1 v%2").arg(i).arg(version);
        p.precioBase = 10.0 + i % 100;
        for (const char* v : {"Chico", "Grande"}) {
            domain::ProductoVariante variante;
            variante.idVariante = p.id + QString::fromUtf8(v);
            variante.nombre = QString::fromUtf8(v);
            variante.precio = p.precioBase + 5;
            p.variantes.push_back(variante);
        }
        domain::GrupoPersonalizacion salsas;
        salsas.id = QStringLiteral("salsas");
        salsas.nombre = QStringLiteral("Salsas");
        for (const char* o : {"Verde", "Roja", "Habanero"}) {
            salsas.opciones.push_back({QString::fromUtf8(o), salsas.id, QString::fromUtf8(o), 0.0, true});
        }
        p.gruposPersonalizacion.push_back(salsas);
        productos.push_back(std::move(p));
    }
    return productos;
}

// A store file on the build disk (not a memory file system), so that commits really reach the disk.
struct BenchStore {
    // Declared before the store because members are destroyed in reverse order: the database
    // closes first and its directory is removed afterwards. The relative template places the
    // directory under the working directory.
    QTemporaryDir dir{QStringLiteral("bench-local-store-XXXXXX")};
    std::unique_ptr<platform::LocalStore> store = data::openLocalObjectStore(dir.filePath("default.sqlite"));
};

void BM_ReplaceCatalogue20000(benchmark::State& state) {
    BenchStore bench;
    data::CatalogoLocalDataSource catalogo(*bench.store);
    // The local variable catalogo hides the function of that name, hence the leading ::.
    const auto first = ::catalogo(20000, 1);
    const auto second = ::catalogo(20000, 2);
    // Saved outside the timing, so that even the first iteration replaces a full catalogue instead
    // of filling an empty store.
    catalogo.saveProductos(QStringLiteral("negocio-1"), first);
    bool flip = false;
    for (auto _ : state) {
        // Starts with the second version because the first is already stored. Alternating means
        // that no save writes back what is there.
        catalogo.saveProductos(QStringLiteral("negocio-1"), flip ? first : second);
        flip = !flip;
    }
}
BENCHMARK(BM_ReplaceCatalogue20000)->Unit(benchmark::kMillisecond);

// Today's sales among 5,000 cached rows of three days: half of them today's.
void BM_ReadTodaysSales(benchmark::State& state) {
    BenchStore bench;
    data::VentasLocalDataSource ventas(*bench.store);
    const QDateTime ahora = core::Clock::now();
    std::vector<domain::Venta> lista;
    for (int i = 0; i < 5000; ++i) {
        domain::Venta venta;
        venta.idVenta = QStringLiteral("venta-%1").arg(i);
        venta.idNegocio = QStringLiteral("negocio-1");
        venta.folio = QStringLiteral("A-%1").arg(i);
        venta.total = 120.0;
        // Even rows are at most 4,998 seconds old, about 83 minutes; odd rows go two days back.
        venta.creadoEn = i % 2 == 0 ? ahora.addSecs(-i) : ahora.addDays(-1 - i % 2);
        for (int l = 0; l < 3; ++l) {
            domain::DetalleVenta linea;
            linea.idDetalle = venta.idVenta + QStringLiteral("-%1").arg(l);
            linea.idVenta = venta.idVenta;
            linea.idProducto = QStringLiteral("producto-%1").arg(l);
            linea.cantidad = 1;
            linea.precioUnitario = 40.0;
            linea.subtotal = 40.0;
            venta.detalles.push_back(linea);
        }
        lista.push_back(std::move(venta));
    }
    ventas.saveHistorialDiaCache(QStringLiteral("negocio-1"), lista);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ventas.getHistorialDiaCache(QStringLiteral("negocio-1")));
    }
}
BENCHMARK(BM_ReadTodaysSales)->Unit(benchmark::kMillisecond);

void BM_EnqueueOfflineSale(benchmark::State& state) {
    BenchStore bench;
    data::VentasLocalDataSource ventas(*bench.store);
    const QString draft = QStringLiteral(R"({"idNegocio":"negocio-1","idUsuario":"u1","tipoEntrega":"local",)"
                                         R"("subtotal":120.0,"costoEnvio":0.0,"total":120.0,"detalles":[]})");
    int i = 0;
    for (auto _ : state) {
        // The index grows on every pass, so each call queues a sale with a new id and none repeats
        // an earlier one. The queue therefore gets longer as the run goes on.
        ventas.queueVentaNueva(draft, QStringLiteral("negocio-1"), QStringLiteral("venta-%1").arg(i++));
    }
}
BENCHMARK(BM_EnqueueOfflineSale)->Unit(benchmark::kMicrosecond);

// Today's and older synchronised rows; the purge deletes the old half, then the rows are put back.
void BM_PurgeOldSales(benchmark::State& state) {
    BenchStore bench;
    platform::LocalCollection<data::VentaCache> rows(*bench.store);
    data::VentasLocalDataSource ventas(*bench.store);
    std::vector<data::VentaCache> viejas;
    std::vector<data::VentaCache> nuevas;
    const QDateTime ahora = core::Clock::now();
    for (int i = 0; i < 5000; ++i) {
        data::VentaCache row;
        row.idVenta = QStringLiteral("venta-%1").arg(i);
        row.idNegocio = QStringLiteral("negocio-1");
        row.isSynced = true;
        row.draftJson = QStringLiteral("{}");
        // A single arg() replaces both %1 markers, so row 7 gets the id venta-7 and the folio A-7.
        row.ventaJson = QStringLiteral(R"({"id_venta":"venta-%1","folio":"A-%1","total":120.0})").arg(i);
        row.creadoEn = i % 2 == 0 ? ahora.addDays(-3) : ahora;
        (i % 2 == 0 ? viejas : nuevas).push_back(row);
    }
    // Stored once and never put back: the purge is expected to leave these 2,500 rows alone, so
    // each round also has rows to keep.
    rows.putAll(nuevas);
    for (auto _ : state) {
        state.PauseTiming();
        // The previous round's purge removed these 2,500 rows; without putting them back, every
        // later round would time a purge with nothing to delete. The timer is paused so that the
        // insertion is not counted.
        rows.putAll(viejas);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ventas.purgarCacheAntiguo());
    }
}
BENCHMARK(BM_PurgeOldSales)->Unit(benchmark::kMillisecond);

} // namespace

// Opening an existing 100 MB store, which runs the write checks and SQLite's quick integrity check before
// the first paint. The store is generated here, in a temporary folder of the build disk, never committed.
void BM_OpenWithQuickCheck100MB(benchmark::State& state) {
    QTemporaryDir dir{QStringLiteral("bench-quick-check-XXXXXX")};
    const QString path = dir.filePath(QStringLiteral("default.sqlite"));
    {
        auto store = data::openLocalObjectStore(path);
        store->execute("CREATE TABLE relleno (id INTEGER PRIMARY KEY, texto TEXT)");
        store->execute("CREATE INDEX relleno_texto ON relleno (texto)");
        // The filler makes each row about 900 bytes. The index on texto stores the same text
        // again, so the file grows by more than the rows alone.
        const QString row(900, u'x');
        for (int batch = 0; batch < 100; ++batch) {
            // One transaction per 1,000 rows: with a commit for each row, generating the 100,000
            // rows would wait for the disk that many times.
            store->write([&] {
                auto insert = store->prepare("INSERT INTO relleno (texto) VALUES (?)");
                for (int i = 0; i < 1000; ++i) {
                    insert.bind(1, QString::number(batch * 1000 + i) + row);
                    insert.step();
                    // SQLite refuses new bindings on a statement that has been stepped and not
                    // reset, so the next row depends on this.
                    insert.reset();
                }
            });
        }
        // Moves everything from the write-ahead log into the main file and empties the log. The
        // size read below then covers all the data, and the timed opens have no log to recover.
        store->execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    state.counters["store_mb"] = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
    for (auto _ : state) {
        // The store is destroyed at the end of the loop body with the timer running, so each
        // iteration includes closing it as well.
        auto store = data::openLocalObjectStore(path);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_OpenWithQuickCheck100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening the store as every start does: the previous run ended without closing it, so its write-ahead log
// still holds the schema and the day's sales (200 offline sales). Each round starts from those same files.
void BM_OpenAfterARunThatNeverClosed(benchmark::State& state) {
    QTemporaryDir dir{QStringLiteral("bench-open-XXXXXX")};
    const QString path = dir.filePath(QStringLiteral("default.sqlite"));
    const QString kept = dir.filePath(QStringLiteral("kept"));
    // The store is written in a child process because only the end of a process leaves it
    // unclosed. The child opens its own connection: a SQLite connection must not be carried across
    // a fork.
    const pid_t child = ::fork();
    if (child == 0) {
        auto store = data::openLocalObjectStore(path);
        data::VentasLocalDataSource ventas(*store);
        const QString draft = QStringLiteral(R"({"idNegocio":"negocio-1","idUsuario":"u1","tipoEntrega":"local",)"
                                             R"("subtotal":10.50,"costoEnvio":0.0,"total":10.50,"detalles":[]})");
        for (int i = 0; i < 200; ++i) {
            ventas.queueVentaNueva(draft, QStringLiteral("negocio-1"), QStringLiteral("venta-%1").arg(i));
        }
        ::_exit(0); // no close, no checkpoint
    }
    int status = 0;
    // A failed fork is tested first, since waitpid(-1) would wait for any child. The exit status
    // is only meaningful once WIFEXITED holds.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("the run that writes the store failed");
        return;
    }
    // Copied before this process opens the store, because closing the last connection folds the
    // log into the main file and removes it. The -shm file is left out: SQLite rebuilds it from
    // the log.
    for (const char* suffix : {"", "-wal"}) {
        QFile::copy(path + QLatin1String(suffix), kept + QLatin1String(suffix));
    }
    state.counters["wal_kb"] = static_cast<double>(QFileInfo(path + QStringLiteral("-wal")).size()) / 1024.0;
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so the last round's files have to go first. A leftover
        // -shm would describe a log that is no longer there.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(path + QLatin1String(suffix));
        }
        for (const char* suffix : {"", "-wal"}) {
            QFile::copy(kept + QLatin1String(suffix), path + QLatin1String(suffix));
        }
        state.ResumeTiming();
        auto store = data::openLocalObjectStore(path);
        benchmark::DoNotOptimize(store.get());
        // Closing writes the log back into the main file, which is not part of opening, so the
        // timer stops first.
        state.PauseTiming();
        store.reset();
        // The next round begins with PauseTiming, which requires a running timer.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAfterARunThatNeverClosed)->Unit(benchmark::kMillisecond)->Iterations(30);
