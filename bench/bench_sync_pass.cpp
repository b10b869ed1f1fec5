// One replay pass over 1,000 queued offline sales (each with a queued charge) against instant fakes of the
// backend: what the device itself spends reading the queue, rebuilding drafts, and finishing each sale in
// its own durable transaction (WAL, synchronous=FULL) on a real SQLite file.

#include "app/core/json/json_write.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/local/venta_draft_map.h"
#include "app/data/services/sync/sync_manager.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <mutex>

namespace {

using namespace korvel;

class VentasInstantaneas : public data::VentasSyncRemote {
public:
    domain::Venta crearPedido(const domain::VentaDraft& draft, const QString& idVenta, data::Limite) override {
        std::lock_guard lock(_mutex);
        auto& venta = _servidor[idVenta];
        venta.idVenta = idVenta;
        venta.idNegocio = draft.idNegocio;
        venta.total = draft.total;
        // operator[] has already inserted the entry when size() is read, so the first sale gets
        // F-1, not F-0.
        venta.folio = QStringLiteral("F-%1").arg(_servidor.size());
        return venta;
    }
    domain::Venta fetchVenta(const QString& idVenta, data::Limite) override {
        std::lock_guard lock(_mutex);
        return _servidor.at(idVenta);
    }
    void cobrarPedido(const QString& idVenta, const data::CobroEnCola&, data::Limite) override {
        std::lock_guard lock(_mutex);
        _servidor.at(idVenta).estadoVenta = domain::EstadoVenta::pagada;
    }
    void transferirPedidoMesa(const QString&, const QString&, const std::optional<QString>&,
                              const std::optional<QString>&, const std::optional<QString>&, data::Limite) override {}
    void marcarEntregado(const QString&, const std::optional<QString>&, data::Limite) override {}
    void marcarEnCamino(const QString&, data::Limite) override {}

private:
    std::mutex _mutex;
    std::map<QString, domain::Venta> _servidor;
};

QString draftJson(int lineas) {
    domain::VentaDraft draft;
    draft.idNegocio = QStringLiteral("n1");
    draft.idUsuario = QStringLiteral("u1");
    // Four lines give 35.0 * 4 = 140, which agrees with the queued charge: 200 received less 60
    // change.
    draft.subtotal = draft.total = 35.0 * lineas;
    for (int i = 0; i < lineas; ++i) {
        domain::DetalleVentaDraft linea;
        linea.idDetalle = QStringLiteral("l%1").arg(i);
        linea.idProducto = QStringLiteral("p%1").arg(i);
        linea.precioUnitario = 35;
        draft.detalles.push_back(linea);
    }
    return QString::fromStdString(core::json::dump(data::draftToMap(draft)));
}

void BM_SyncPass1000QueuedSales(benchmark::State& state) {
    const QString draft = draftJson(4);
    const QString cobro = QStringLiteral(R"({"metodoPago":"efectivo","montoRecibido":200,"redondeo":0,"cambio":60})");
    for (auto _ : state) {
        state.PauseTiming();
        // A new directory per iteration gives every pass an empty store to fill. It is declared
        // before the store, so it is destroyed after it and the database file is not removed
        // early.
        QTemporaryDir dir;
        auto store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
        auto ventasLocal = std::make_shared<data::VentasLocalDataSource>(*store);
        for (int i = 0; i < 1000; ++i) {
            // The index is zero-padded to twelve digits, so i = 7 ends in 000000000007. The sale
            // and its charge are queued under this same id.
            const QString id = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
            ventasLocal->queueVentaNueva(draft, QStringLiteral("n1"), id);
            ventasLocal->queueCobro(cobro, id);
        }
        data::SyncManager::Colaboradores c;
        c.ventasLocal = ventasLocal;
        c.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
        c.aparcados = std::make_shared<data::RegistrosAparcadosLocalDataSource>(*store);
        c.ventas = std::make_shared<VentasInstantaneas>();
        data::SyncManager sync(c);
        state.ResumeTiming();

        auto pase = sync.triggerSync();
        pase.waitForFinished();
        // A pass that synchronized fewer sales did less work, so its time is reported as an error
        // instead of a result.
        if (pase.result().ventasSincronizadas != 1000) {
            state.SkipWithError("no se sincronizaron todas las ventas");
        }

        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// Process CPU time includes work done on other threads, and real time covers the wait on the
// future. The fixed three iterations bound the costly setup, which queues 2,000 records each time.
BENCHMARK(BM_SyncPass1000QueuedSales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
